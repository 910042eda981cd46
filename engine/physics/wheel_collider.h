#pragma once
// A ray-cast wheel on the nearest rigid body above it. Each step it casts a ray from the wheel's
// mount point (the object's position plus `center`) along the body's down axis, holds the body
// up with a spring and damper along the contact normal, spins under motor and brake torque and
// grips the ground through two friction curves combined in a friction ellipse. It has no shape
// of its own and never appears in ray casts or contacts.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/wheel_friction_curve.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

namespace detail {
class PhysicsScene;
class WheelSolver;
struct BodyProxy;
} // namespace detail

/// Suspension settings. Target 0 = fully extended, 1 = fully compressed.
struct JointSpring {
    float spring = 35000.f;      ///< N/m
    float damper = 4500.f;       ///< N·s/m
    float targetPosition = 0.5f; ///< fraction of the suspension distance
};

/// The contact of a grounded wheel, as of the last step.
struct WheelHit {
    Vector3 point;       ///< world contact point
    Vector3 normal;      ///< ground normal
    Vector3 forwardDir;  ///< rolling direction on the ground plane
    Vector3 sidewaysDir; ///< to the wheel's right on the ground plane
    float force = 0.f;   ///< suspension force, N (the load the tyre grips with)
    /// (v_forward − ω·r) / max(|v_forward|, small): negative while driving, positive while braking.
    float forwardSlip = 0.f;
    /// atan(v_side / max(|v_forward|, small)), radians.
    float sidewaysSlip = 0.f;

    Collider* collider() const;

private:
    friend class detail::WheelSolver;
    Ref<Collider> m_collider;
};

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    /// Mount point offset in the object's local space.
    const Vector3& center() const { return m_center; }
    void setCenter(const Vector3& c) { m_center = c; }
    float radius() const { return m_radius; }
    void setRadius(float r);
    /// kg; the wheel's spin inertia is ½·m·r².
    float mass() const { return m_mass; }
    void setMass(float kg);
    /// Travel of the suspension in metres.
    float suspensionDistance() const { return m_suspensionDistance; }
    void setSuspensionDistance(float d);
    const JointSpring& suspensionSpring() const { return m_spring; }
    void setSuspensionSpring(const JointSpring& s) { m_spring = s; }
    /// N·m·s: the torque −rate·ω that slows a free-spinning wheel.
    float wheelDampingRate() const { return m_dampingRate; }
    void setWheelDampingRate(float r) { m_dampingRate = r; }

    /// N·m; positive drives forward.
    float motorTorque() const { return m_motorTorque; }
    void setMotorTorque(float t) { m_motorTorque = t; }
    /// N·m, ≥ 0; slows the wheel's spin towards zero and never reverses it.
    float brakeTorque() const { return m_brakeTorque; }
    void setBrakeTorque(float t);
    /// Degrees about the body's up axis; positive turns right.
    float steerAngle() const { return m_steerAngle; }
    void setSteerAngle(float deg) { m_steerAngle = deg; }

    const WheelFrictionCurve& forwardFriction() const { return m_forward; }
    void setForwardFriction(const WheelFrictionCurve& c) { m_forward = c; }
    const WheelFrictionCurve& sidewaysFriction() const { return m_sideways; }
    void setSidewaysFriction(const WheelFrictionCurve& c) { m_sideways = c; }

    /// The last step found ground under the wheel.
    bool isGrounded() const { return m_grounded; }
    /// Spin in revolutions per minute: ω·60/2π.
    float rpm() const;
    /// rad/s about the axle; positive rolls forward.
    float angularVelocity() const { return m_omega; }
    /// Fills `hit` and returns true while grounded.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the wheel's centre and rotation are for drawing (suspension, steering and spin).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsScene;
    friend class detail::WheelSolver;

    Vector3 m_center{0.f, 0.f, 0.f};
    float m_radius = 0.5f;
    float m_mass = 20.f;
    float m_suspensionDistance = 0.3f;
    JointSpring m_spring;
    float m_dampingRate = 0.25f;
    float m_motorTorque = 0.f;
    float m_brakeTorque = 0.f;
    float m_steerAngle = 0.f;
    WheelFrictionCurve m_forward = WheelFrictionCurve::Forward();
    WheelFrictionCurve m_sideways = WheelFrictionCurve::Sideways();

    // Simulation state.
    bool m_grounded = false;
    float m_omega = 0.f;      ///< rad/s
    float m_spinAngle = 0.f;  ///< degrees, for GetWorldPose
    float m_extension = 0.f;  ///< mount to wheel centre, m
    float m_loadImpulse = 0.f; ///< last step's suspension impulse (warm start), N·s
    WheelHit m_hit;

    PhysicsWorld* m_world = nullptr;
    detail::BodyProxy* m_owner = nullptr; ///< the body it pushes; set by the world
};

} // namespace engine
