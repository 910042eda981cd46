/*
 * Checks and stores a joint's settings and tells the physics scene, which makes the constraint
 * later, that they changed. Setters that alter the joint's frame or its connected body go through
 * Reconfigure, so the connected anchor is measured again; the break force goes straight to
 * LimitsChanged, which keeps it. Settings made while the joint is disabled are stored and take
 * effect once OnEnable registers it.
 */
#include "engine/physics/joint.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Covers a joint destroyed while still registered, because the scene's proxy points back at it;
// after OnDisable there is nothing left to undo.
Joint::~Joint() {
    if (m_world && m_proxy) m_world->scene().Unregister(*this);
}

Rigidbody* Joint::connectedBody() const {
    return m_connectedBody.get();
}

void Joint::setConnectedBody(Rigidbody* body) {
    if (m_connectedBody.get() == body) return;
    m_connectedBody = body;
    m_connectsBody = body != nullptr;
    Reconfigure();
}

void Joint::setAnchor(const Vector3& a) {
    if (!Finite(a)) return;
    m_anchor = a;
    Reconfigure();
}

void Joint::setAxis(const Vector3& a) {
    if (!Finite(a) || a.sqrMagnitude() <= 0.f) {
        Log::Error("Joint on '{}': the axis must be a finite, non-zero vector",
                   gameObject().name());
        return;
    }
    m_axis = a;
    Reconfigure();
}

void Joint::setSecondaryAxis(const Vector3& a) {
    if (!Finite(a)) return;
    m_secondaryAxis = a;
    Reconfigure();
}

void Joint::setBreakForce(float newtons) {
    // Negated so that NaN, which fails every comparison, is refused too; infinity passes and sets
    // no breaking threshold.
    if (!(newtons > 0.f)) {
        Log::Error("Joint on '{}': break force {} refused, it must be above 0", gameObject().name(),
                   newtons);
        return;
    }
    m_breakForce = newtons;
    LimitsChanged();
}

void Joint::Reconfigure() {
    m_configured = false;
    LimitsChanged();
}

void Joint::LimitsChanged() {
    // SyncJoints makes no constraint for a broken joint, so a changed setting has to clear this
    // first.
    m_broken = false;
    if (m_world) m_world->scene().JointChanged(*this);
}

void Joint::OnEnable() {
    m_world = engine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        Log::Error("Joint on '{}' does nothing: the engine has no PhysicsWorld",
                   gameObject().name());
        return;
    }
    m_broken = false;
    m_world->scene().Register(*this);
}

void Joint::OnDisable() {
    if (m_world) m_world->scene().Unregister(*this);
    m_world = nullptr;
}

} // namespace engine
