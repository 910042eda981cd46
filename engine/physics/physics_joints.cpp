// The scene's joints: a Bullet constraint for each joint whose bodies are both live, made and
// rebuilt while the scene catches up, taken out before either body leaves the world.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

/// Columns: the main axis, the secondary axis made perpendicular to it, and their cross product.
btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& secondary) {
    const btVector3 x = ToBt(glm::vec3(axis)).normalized();
    btVector3 y = ToBt(glm::vec3(secondary));
    y -= x * x.dot(y);
    if (y.length2() < 1e-12f) {
        // Along the main axis: any perpendicular does, as long as it is always the same one.
        y = std::abs(x.x()) < 0.9f ? btVector3(1.f, 0.f, 0.f).cross(x)
                                   : btVector3(0.f, 1.f, 0.f).cross(x);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

/// A point in the object's local space, seen from the body's frame at its centre of mass.
btVector3 InBodyFrame(const BodyProxy& p, const Vector3& local) {
    return ToBt(glm::vec3(p.scale) * (glm::vec3(local) - glm::vec3(p.com)));
}

} // namespace

void PhysicsScene::Register(Joint& j) {
    auto p = std::make_unique<JointProxy>();
    p->joint = &j;
    j.m_proxy = p.get();
    m_joints.push_back(std::move(p));
    m_jointsDirty = true;
}

void PhysicsScene::Unregister(Joint& j) {
    JointProxy* p = j.m_proxy;
    if (!p) return;
    RemoveConstraint(*p);
    j.m_proxy = nullptr;
    std::erase_if(m_joints, [p](const auto& x) { return x.get() == p; });
    m_jointsDirty = true;
}

void PhysicsScene::JointChanged(Joint& j) {
    if (!j.m_proxy) return;
    j.m_proxy->dirty = true;
    m_jointsDirty = true;
}

const btTypedConstraint* PhysicsScene::ConstraintOf(const Joint& j) {
    return j.m_proxy ? j.m_proxy->constraint.get() : nullptr;
}

int PhysicsScene::jointCount() const {
    return static_cast<int>(std::count_if(m_joints.begin(), m_joints.end(),
                                          [](const auto& j) { return j->constraint != nullptr; }));
}

void PhysicsScene::RemoveConstraint(JointProxy& j) {
    if (!j.constraint) return;
    m_world->removeConstraint(j.constraint.get());
    // The bodies may have rested on each other's support through the joint.
    if (j.a && j.a->inWorld) j.a->body->activate(true);
    if (j.b && j.b->inWorld) j.b->body->activate(true);
    j.constraint.reset();
    j.a = nullptr;
    j.b = nullptr;
}

void PhysicsScene::DropJointsOf(const BodyProxy& p) {
    for (auto& j : m_joints)
        if (j->a == &p || j->b == &p) RemoveConstraint(*j);
}

void PhysicsScene::SyncJoints() {
    m_jointsDirty = false;
    for (auto& jp : m_joints) {
        JointProxy& j = *jp;
        Joint& joint = *j.joint;
        auto found = m_bodyByObject.find(&joint.gameObject());
        BodyProxy* a = found != m_bodyByObject.end() ? found->second : nullptr;
        // A connected body that was destroyed leaves the joint unmade, not tied to the world.
        const Rigidbody* connected = joint.m_connectedBody.get();
        BodyProxy* b = connected ? connected->m_proxy : nullptr;
        const bool possible = a && (!joint.m_connectsBody || b) && a != b && !joint.m_broken;
        if (j.constraint) {
            const bool reframed = j.frameOfA[0] != a->com || j.frameOfA[1] != a->scale ||
                                  (b && (j.frameOfB[0] != b->com || j.frameOfB[1] != b->scale));
            if (!possible || j.dirty || a != j.a || b != j.b || reframed) RemoveConstraint(j);
        }
        j.dirty = false;
        if (!j.constraint && possible) MakeConstraint(j, *a, b);
    }
}

void PhysicsScene::MakeConstraint(JointProxy& j, BodyProxy& a, BodyProxy* b) {
    Joint& joint = *j.joint;
    const btTransform frameA(JointBasis(joint.m_axis, joint.m_secondaryAxis),
                             InBodyFrame(a, joint.m_anchor));
    if (!joint.m_configured) {
        // Where the joint's frame is now, seen from the connected object (or the world).
        const btTransform world = a.body->getWorldTransform() * frameA;
        const Vector3 point = FromBt(world.getOrigin());
        const Quaternion turn = FromBt(world.getRotation()).normalized();
        if (b) {
            const Quaternion q = FromBt(b->body->getWorldTransform().getRotation()).normalized();
            const glm::vec3 local =
                glm::inverse(glm::quat(q)) * (glm::vec3(point) - glm::vec3(ObjectPosition(*b)));
            joint.m_connectedAnchor = local / glm::vec3(b->scale);
            joint.m_connectedRotation = glm::inverse(glm::quat(q)) * glm::quat(turn);
        } else {
            joint.m_connectedAnchor = point;
            joint.m_connectedRotation = turn;
        }
        joint.m_configured = true;
    }
    btTransform frameB(ToBt(glm::quat(joint.m_connectedRotation)),
                       ToBt(glm::vec3(joint.m_connectedAnchor)));
    if (b) frameB.setOrigin(InBodyFrame(*b, joint.m_connectedAnchor));
    if (!m_worldAnchor) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, nullptr);
        m_worldAnchor = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& other = b ? *b->body : *m_worldAnchor;
    j.constraint = joint.Build(*a.body, other, frameA, frameB);
    if (std::isfinite(joint.m_breakForce) && m_breakDt > 0.f)
        j.constraint->setBreakingImpulseThreshold(joint.m_breakForce * m_breakDt);
    m_world->addConstraint(j.constraint.get(), true); // the joined bodies never collide
    j.a = &a;
    j.b = b;
    j.frameOfA[0] = a.com;
    j.frameOfA[1] = a.scale;
    if (b) {
        j.frameOfB[0] = b->com;
        j.frameOfB[1] = b->scale;
    }
    a.body->activate(true);
    if (b) b->body->activate(true);
}

void PhysicsScene::SetBreakThresholds(float dt) {
    if (dt == m_breakDt) return;
    m_breakDt = dt;
    for (auto& j : m_joints)
        if (j->constraint && std::isfinite(j->joint->m_breakForce))
            j->constraint->setBreakingImpulseThreshold(j->joint->m_breakForce * dt);
}

void PhysicsScene::NoteBrokenJoints() {
    for (auto& j : m_joints) {
        if (!j->constraint || j->constraint->isEnabled()) continue;
        Log::Debug("Joint on '{}' broke", j->joint->gameObject().name());
        j->joint->m_broken = true;
        RemoveConstraint(*j);
        m_jointsDirty = true;
    }
}

} // namespace engine::detail
