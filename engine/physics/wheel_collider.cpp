/*
 * Guards a wheel's settings, keeps it registered with the physics scene while it is enabled, and
 * reports the state the last step left behind. OnEnable looks up the world and registers;
 * OnDisable and the destructor undo that. The getters compute nothing physical themselves: they
 * read the spin, extension and hit that the solver wrote.
 */
#include "engine/physics/wheel_collider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider* WheelHit::collider() const { return m_collider.get(); }

// OnDisable clears m_world, so a wheel that was disabled first is not unregistered a second time
// here.
WheelCollider::~WheelCollider() {
    if (m_world) m_world->scene().Unregister(*this);
}

void WheelCollider::setRadius(float r) {
    // The negated comparison also catches NaN, for which r > 0 is false. A refused value leaves
    // the old radius in force.
    if (!(r > 0.f) || !std::isfinite(r)) {
        Log::Error("WheelCollider on '{}': radius {} refused, it must be above 0", gameObject().name(), r);
        return;
    }
    m_radius = r;
}

void WheelCollider::setMass(float kg) {
    if (!(kg > 0.f) || !std::isfinite(kg)) {
        Log::Error("WheelCollider on '{}': mass {} refused, it must be above 0", gameObject().name(), kg);
        return;
    }
    m_mass = kg;
}

void WheelCollider::setSuspensionDistance(float d) { m_suspensionDistance = std::max(0.f, d); }

void WheelCollider::setBrakeTorque(float t) { m_brakeTorque = std::max(0.f, t); }

float WheelCollider::rpm() const { return m_omega * 60.f / (2.f * Mathf::PI); }

// While the wheel is airborne, `hit` is left untouched.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!m_grounded) return false;
    hit = m_hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // Quaternions apply right to left: spin about the axle first, then steering, then the body's
    // rotation. An airborne wheel hangs at its full suspension distance.
    const Quaternion body = m_owner ? detail::FromBt(m_owner->body->getWorldTransform().getRotation()).normalized()
                                    : transform().rotation();
    const float extension = m_grounded ? m_extension : m_suspensionDistance;
    position = glm::vec3(transform().TransformPoint(m_center)) - glm::vec3(body * Vector3::up()) * extension;
    rotation = body * Quaternion::AngleAxis(m_steerAngle, Vector3::up()) * Quaternion::AngleAxis(m_spinAngle, Vector3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (!m_world) return nullptr;
    const detail::BodyProxy* owner = m_world->scene().FindOwner(transform());
    return owner ? owner->rb : nullptr;
}

void WheelCollider::OnEnable() {
    m_world = engine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        Log::Error("WheelCollider on '{}' does nothing: the engine has no PhysicsWorld", gameObject().name());
        return;
    }
    m_world->scene().Register(*this);
}

void WheelCollider::OnDisable() {
    if (m_world) m_world->scene().Unregister(*this);
    m_world = nullptr;
    m_grounded = false;
    // Without this reset, a wheel enabled again would start with the load from before it was
    // disabled.
    m_loadImpulse = 0.f;
    m_hit = WheelHit{};
}

} // namespace engine
