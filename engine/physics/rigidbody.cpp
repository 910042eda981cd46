/*
 * Keeps a body's settings and passes them to the physics scene, with its live state held in one of
 * two places. While m_proxy is set, velocity and pose are read from the Bullet body; without it,
 * from m_velocity, m_angularVelocity and the transform. Forces and Move targets are only stored
 * here, and the scene's PreStep uses them up. OnEnable must find the world before any of this
 * reaches a simulation.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

using detail::FromBt;
using detail::ToBt;

// OnDisable clears m_world, so this acts only on a body destroyed while still registered.
Rigidbody::~Rigidbody() {
    if (m_world && m_proxy) m_world->scene().Unregister(*this);
}

// Outside a world the fields alone hold the setting.
void Rigidbody::Changed() {
    if (m_world) m_world->scene().BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const { return m_proxy ? FromBt(m_proxy->body->getLinearVelocity()) : m_velocity; }

void Rigidbody::setVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody on '{}': velocity is not a finite vector", gameObject().name());
        return;
    }
    if (!m_proxy) {
        m_velocity = v;
        return;
    }
    // A kinematic body's motion comes from its transform, so a velocity set by hand is dropped.
    if (m_proxy->kinematic) return;
    m_proxy->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a real velocity must wake it; writing zero lets it
    // sleep on.
    if (v.sqrMagnitude() > 0.f) m_proxy->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return m_proxy ? FromBt(m_proxy->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        Log::Error("Rigidbody on '{}': angular velocity is not a finite vector", gameObject().name());
        return;
    }
    if (!m_proxy) {
        m_angularVelocity = w;
        return;
    }
    if (m_proxy->kinematic) return;
    m_proxy->body->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0.f) m_proxy->body->activate(true);
}

void Rigidbody::setMass(float kg) {
    // Written as a negation so that NaN fails too. PreStep divides by the mass.
    if (!(kg > 0.f) || !std::isfinite(kg)) {
        Log::Error("Rigidbody on '{}': mass {} refused, it must be above 0", gameObject().name(), kg);
        return;
    }
    m_mass = kg;
    Changed();
}

// With 0 as the first argument, std::max also turns NaN into 0. Damp reads both drags afresh, so
// Changed() is not needed: drag 0.5 at dt 0.02 keeps 0.99 of the velocity.
void Rigidbody::setDrag(float d) { m_drag = std::max(0.f, d); }
void Rigidbody::setAngularDrag(float d) { m_angularDrag = std::max(0.f, d); }

void Rigidbody::setUseGravity(bool on) {
    m_useGravity = on;
    // PreStep skips sleeping bodies before it adds gravity, so without this a resting body would
    // keep hanging.
    if (on) WakeUp();
}

void Rigidbody::setIsKinematic(bool on) {
    if (m_isKinematic == on) return;
    m_isKinematic = on;
    Changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    m_constraints = c;
    Changed();
}

void Rigidbody::setCenterOfMass(const Vector3& c) {
    if (!Finite(c)) return;
    m_centerOfMass = c;
    if (m_world) m_world->scene().BodyMoved(*this); // picked up by the next step or query
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet's body origin is the centre of mass itself.
    if (m_proxy) return FromBt(m_proxy->body->getCenterOfMassPosition());
    return transform().TransformPoint(m_centerOfMass);
}

void Rigidbody::setSleepThreshold(float e) {
    m_sleepThreshold = std::max(0.f, e);
    Changed();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    m_detection = m;
    Changed();
}

Vector3 Rigidbody::position() const {
    // The world's pose sits at the centre of mass, so the object's origin has to be worked out
    // from it.
    return m_proxy ? m_world->scene().ObjectPosition(*m_proxy) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return m_proxy ? FromBt(m_proxy->body->getWorldTransform().getRotation()).normalized() : transform().rotation();
}

void Rigidbody::setPosition(const Vector3& p) {
    if (!Finite(p)) return;
    Transform& t = transform();
    t.setPosition(p);
    if (m_proxy) m_world->scene().Teleport(*m_proxy, t.position(), t.rotation());
}

// Turns the object about its own origin, so an off-centre centre of mass swings round with it.
void Rigidbody::setRotation(const Quaternion& q) {
    Transform& t = transform();
    t.setRotation(q);
    if (m_proxy) m_world->scene().Teleport(*m_proxy, t.position(), t.rotation());
}

// The last call before a step wins. PreStep takes whichever half of the pose was not given from
// the current one.
void Rigidbody::MovePosition(const Vector3& p) {
    if (Finite(p)) m_movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) { m_moveRotation = q.normalized(); }

// Sums are kept per mode because mass and dt enter only in PreStep. With mass 2 and dt 0.02, 10 as
// Force adds 0.1 to the velocity, as Impulse 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody on '{}': force is not a finite vector", gameObject().name());
        return;
    }
    Vector3* slot = nullptr;
    switch (mode) {
    case ForceMode::Force: slot = &m_pending.force; break;
    case ForceMode::Acceleration: slot = &m_pending.acceleration; break;
    case ForceMode::Impulse: slot = &m_pending.impulse; break;
    case ForceMode::VelocityChange: slot = &m_pending.velocityChange; break;
    }
    *slot = glm::vec3(*slot) + glm::vec3(force);
    // Set even for a zero force, and PreStep wakes the body on it.
    m_pending.any = true;
}

// PreStep sends Force and Impulse through the inverse world inertia tensor; the other two modes
// skip it.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Error("Rigidbody on '{}': torque is not a finite vector", gameObject().name());
        return;
    }
    Vector3* slot = nullptr;
    switch (mode) {
    case ForceMode::Force: slot = &m_pending.torque; break;
    case ForceMode::Acceleration: slot = &m_pending.angularAcceleration; break;
    case ForceMode::Impulse: slot = &m_pending.angularImpulse; break;
    case ForceMode::VelocityChange: slot = &m_pending.angularVelocityChange; break;
    }
    *slot = glm::vec3(*slot) + glm::vec3(torque);
    m_pending.any = true;
}

// The arm is measured now, not at the step. A force (0,0,10) applied 2 along x from the centre
// gives the torque (0,-20,0).
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(Vector3::Cross(glm::vec3(position) - glm::vec3(worldCenterOfMass()), force), mode);
}

// Adds spin to travel: turning at (0,0,2), a point 1 along x gains (0,2,0).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const Vector3 arm = glm::vec3(worldPoint) - glm::vec3(worldCenterOfMass());
    return glm::vec3(velocity()) + glm::vec3(Vector3::Cross(angularVelocity(), arm));
}

bool Rigidbody::IsSleeping() const {
    return m_proxy && m_proxy->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!m_proxy) return;
    btRigidBody& b = *m_proxy->body;
    // Bullet would refuse the state change, so leave before the velocities are wiped.
    if (b.getActivationState() == DISABLE_DEACTIVATION) return;
    // Cleared so that waking does not resume the old motion.
    b.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_proxy) m_proxy->body->activate(true);
}

void Rigidbody::OnEnable() {
    m_world = engine().GetSystem<PhysicsWorld>();
    // m_world stays null here, which turns the later scene calls into no-ops.
    if (!m_world) {
        Log::Error("Rigidbody on '{}' does nothing: the engine has no PhysicsWorld", gameObject().name());
        return;
    }
    m_world->scene().Register(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->scene().Unregister(*this);
    m_world = nullptr;
}

} // namespace engine
