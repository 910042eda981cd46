// The step itself: catch up, push the bodies, run Bullet once, write back, hand out contacts.
#include <algorithm>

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
    for (auto& b : m_bodies) PreStep(*b, dt);
    for (auto& b : m_bodies) {
        if (b->wheels.empty()) continue;
        if (b->inWorld && !b->kinematic) {
            WheelSolver::Solve(*this, *b, dt, lines);
        } else {
            for (WheelCollider* w : b->wheels) w->m_grounded = false; // a kinematic body's wheels do nothing
        }
    }
    for (auto& b : m_bodies) {
        Damp(*b, dt);
        b->approachLinear = b->body->getLinearVelocity();
        b->approachAngular = b->body->getAngularVelocity();
    }

    m_world->stepSimulation(dt, 0, dt);
    m_retired.clear();

    for (auto& b : m_bodies) WriteBack(*b);
    m_contacts.Gather(*this, *m_dispatcher, lines);
    m_contacts.Deliver();
}

void PhysicsScene::PreStep(BodyProxy& p, float dt) {
    if (!p.inWorld) return;
    Rigidbody& rb = *p.rb;
    btRigidBody& b = *p.body;

    if (rb.m_movePosition || rb.m_moveRotation) {
        const Vector3 pos = rb.m_movePosition.value_or(ObjectPosition(p));
        const Quaternion rot = rb.m_moveRotation.value_or(FromBt(b.getWorldTransform().getRotation())).normalized();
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

    Rigidbody::Pending f = rb.m_pending;
    rb.m_pending = {};
    if (p.kinematic) return;
    if (f.any) b.activate(true);
    if (!b.isActive()) return;

    const float invMass = 1.f / rb.m_mass;
    btVector3 dv = ToBt(glm::vec3(f.force) * (invMass * dt) + glm::vec3(f.acceleration) * dt +
                        glm::vec3(f.impulse) * invMass + glm::vec3(f.velocityChange));
    if (rb.m_useGravity) dv += ToBt(m_settings.gravity) * dt;
    const btVector3 dw = b.getInvInertiaTensorWorld() * ToBt(glm::vec3(f.torque) * dt + glm::vec3(f.angularImpulse)) +
                         ToBt(glm::vec3(f.angularAcceleration) * dt + glm::vec3(f.angularVelocityChange));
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
    tr.SetPositionAndRotation(glm::vec3(FromBt(t.getOrigin())) - glm::vec3(rot * p.scaledCom()), rot);
    p.lastPosition = tr.position();
    p.lastRotation = tr.rotation();
    // Bullet refreshes bounds before it moves the bodies; queries until the next step need them
    // where the bodies are now.
    m_world->updateSingleAabb(p.body.get());
    PlaceTriggers(p);
}

} // namespace engine::detail
