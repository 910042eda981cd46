// The step itself: catch up, push the bodies, run Bullet once, write back, hand out contacts.
#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/wheel_solver.h"

namespace engine::detail {

void PhysicsScene::Step(float dt) {
    if (!(dt > 0.f)) return;
    ++m_stepCount;
    m_debugLines.clear();
    std::vector<DebugLine>* lines = m_settings.debugLines ? &m_debugLines : nullptr;

    Sync(true);
    for (auto& b : m_bodies)
        PreStep(*b, dt);
    for (auto& b : m_bodies) {
        if (b->wheels.empty()) continue;
        if (b->inWorld && !b->kinematic) {
            m_wheelSolver.Solve(*this, *b, dt, lines);
        } else {
            for (WheelCollider* w : b->wheels)
                w->m_grounded = false; // a kinematic body's wheels do nothing
        }
    }
    for (auto& b : m_bodies) {
        Damp(*b, dt);
        b->approachLinear = b->body->getLinearVelocity();
        b->approachAngular = b->body->getAngularVelocity();
    }

    SetBreakThresholds(dt);
    m_world->stepSimulation(dt, 0, dt);
    m_retired.clear();
    NoteBrokenJoints();
    KeepFixedTreeBalanced();

    // Shallower objects first: a body's pose written to its object moves every object below
    // it, so a body below another's object (a ragdoll's bones) written before that one would be
    // carried off its pose and taken for moved by hand at the next step.
    m_writeOrder.clear();
    for (auto& b : m_bodies) {
        int depth = 0;
        for (const Transform* t = b->rb->transform().parent(); t; t = t->parent())
            ++depth;
        m_writeOrder.emplace_back(depth, b.get());
    }
    std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, b] : m_writeOrder)
        WriteBack(*b);
    m_contacts.Gather(*this, *m_dispatcher, lines);
    m_contacts.Deliver();
}

void PhysicsScene::KeepFixedTreeBalanced() {
    // Bullet moves what has not moved for a couple of steps (static pieces, sleeping bodies) into
    // a tree of its own, one insertion at a time. Pieces laid out in a line, as a road is, make
    // that tree a chain that every broadphase walk of a moving body or a ray goes down (23 deep
    // for the 50 static objects of the race benchmark). Rebuilt top-down once the set has settled
    // for a step, or after a while of steady change.
    constexpr int kMostStepsUnbalanced = 50;
    btDbvt& fixed = m_broadphase->m_sets[1];
    if (fixed.m_leaves != m_fixedLeaves) {
        m_fixedLeaves = fixed.m_leaves;
        if (++m_fixedUnbalancedSteps < kMostStepsUnbalanced) return;
    } else if (m_fixedUnbalancedSteps == 0) {
        return;
    }
    // Split down to groups of three, the fewest Bullet takes (its debug builds assert more than
    // two; the packaged library does not check). Below that, a pair whose bounds share a centre
    // (a run-out piece over a road piece) has no axis to split on, and Bullet's fallback split
    // hands the same pair back to itself until the stack runs out. Its bottom-up merge, which
    // makes long rows worse, is harmless on three leaves: they end two deep either way.
    constexpr int kFewestLeavesMergedBottomUp = 3;
    fixed.optimizeTopDown(kFewestLeavesMergedBottomUp);
    m_fixedUnbalancedSteps = 0;
}

void PhysicsScene::PreStep(BodyProxy& p, float dt) {
    if (!p.inWorld) return;
    Rigidbody& rb = *p.rb;
    btRigidBody& b = *p.body;

    if (rb.m_movePosition || rb.m_moveRotation) {
        const Vector3 pos = rb.m_movePosition.value_or(ObjectPosition(p));
        const Quaternion rot =
            rb.m_moveRotation.value_or(FromBt(b.getWorldTransform().getRotation())).normalized();
        rb.m_movePosition.reset();
        rb.m_moveRotation.reset();
        if (p.kinematic) {
            p.motion->setWorldTransform(ToBt(rot, glm::vec3(pos) + glm::vec3(rot * p.scaledCom())));
        } else {
            Transform& tr = rb.transform();
            tr.SetPositionAndRotation(pos, rot);
            Teleport(p, tr.position(), tr.rotation());
        }
    }

    if (p.kinematic) {
        rb.m_pending = {};
        return;
    }
    if (rb.m_pending.any) b.activate(true);
    if (!b.isActive()) {
        rb.m_pending = {};
        return;
    }

    btVector3 dv(0.f, 0.f, 0.f);
    btVector3 dw(0.f, 0.f, 0.f);
    // Most bodies are pushed by nothing but gravity in a step: leave the sums of nothing out.
    if (rb.m_pending.any) {
        const Rigidbody::Pending& f = rb.m_pending;
        const float invMass = 1.f / rb.m_mass;
        dv = ToBt(glm::vec3(f.force) * (invMass * dt) + glm::vec3(f.acceleration) * dt +
                  glm::vec3(f.impulse) * invMass + glm::vec3(f.velocityChange));
        dw = b.getInvInertiaTensorWorld() *
                 ToBt(glm::vec3(f.torque) * dt + glm::vec3(f.angularImpulse)) +
             ToBt(glm::vec3(f.angularAcceleration) * dt + glm::vec3(f.angularVelocityChange));
        rb.m_pending = {};
    }
    if (rb.m_useGravity) dv += ToBt(m_settings.gravity) * dt;
    // Frozen axes also hold against velocities set by hand.
    b.setLinearVelocity((b.getLinearVelocity() + dv) * b.getLinearFactor());
    b.setAngularVelocity((b.getAngularVelocity() + dw) * b.getAngularFactor());
}

void PhysicsScene::Damp(BodyProxy& p, float dt) {
    if (!p.inWorld || p.kinematic || !p.body->isActive()) return;
    btRigidBody& b = *p.body;
    b.setLinearVelocity(b.getLinearVelocity() * std::max(0.f, 1.f - p.rb->m_drag * dt));
    b.setAngularVelocity(b.getAngularVelocity() * std::max(0.f, 1.f - p.rb->m_angularDrag * dt));
}

void PhysicsScene::WriteBack(BodyProxy& p) {
    if (!p.inWorld) return;
    const btTransform& t = p.body->getWorldTransform();
    if (t == p.lastPose) return;
    p.lastPose = t;
    const Quaternion rot = FromBt(t.getRotation()).normalized();
    Transform& tr = p.rb->transform();
    m_writingBack = &tr;
    tr.SetPositionAndRotation(glm::vec3(FromBt(t.getOrigin())) - glm::vec3(rot * p.scaledCom()),
                              rot);
    m_writingBack = nullptr;
    p.lastPosition = tr.position();
    p.lastRotation = tr.rotation();
    // Bullet refreshes bounds before it moves the bodies; queries until the next step need them
    // where the bodies are now.
    RefreshBoundsAfterStep(*p.body);
    PlaceTriggers(p);
}

void PhysicsScene::RefreshBoundsAfterStep(btRigidBody& b) {
    btBroadphaseProxy* h = b.getBroadphaseHandle();
    // A body that fell asleep keeps these bounds until it wakes, and one the step did not move
    // sweeps them from its interpolation pose: let Bullet store those its way.
    if (!h || !b.isActive() || !(b.getInterpolationWorldTransform() == b.getWorldTransform())) {
        m_world->updateSingleAabb(&b);
        return;
    }
    // Its pose and interpolation pose are one, so Bullet's bounds would be the shape's at this
    // pose, widened by the contact threshold.
    btVector3 lo, hi;
    b.getCollisionShape()->getAabb(b.getWorldTransform(), lo, hi);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                           gContactBreakingThreshold);
    lo -= margin;
    hi += margin;
    // The broadphase's tree keeps a leaf a little larger than the bounds; while the new bounds
    // fit in it (the usual case) Bullet would only store the numbers, and the step's own refresh
    // renews the rest before the broadphase uses it again.
    if (static_cast<const btDbvtProxy*>(h)->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
        h->m_aabbMin = lo;
        h->m_aabbMax = hi;
        return;
    }
    m_world->updateSingleAabb(&b);
}

} // namespace engine::detail
