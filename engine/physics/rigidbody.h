#pragma once
// A body moved by the physics world. Its pose lives at the centre of mass inside the world; the
// transform is written after every step, and moving the transform by hand moves the body
// (velocity kept). Velocities are world space, angular velocity in rad/s.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

namespace detail {
class PhysicsScene;
struct BodyProxy;
} // namespace detail

/// How AddForce and AddTorque reach the velocity, with dt the fixed step.
enum class ForceMode {
    Force,          ///< Δv = F·dt/m
    Acceleration,   ///< Δv = F·dt
    Impulse,        ///< Δv = F/m
    VelocityChange, ///< Δv = F
};

/// Frozen position axes are world axes; frozen rotation axes stop rotation about world axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool Any(RigidbodyConstraints c) { return static_cast<int>(c) != 0; }

enum class CollisionDetectionMode {
    Discrete,
    Continuous, ///< swept tests so a fast body cannot pass through thin geometry in one step
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    /// rad/s, world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);

    /// kg, > 0; other values are refused with an error log.
    float mass() const { return m_mass; }
    void setMass(float kg);
    /// Per step v ← v·max(0, 1 − drag·dt); same for ω with angularDrag.
    float drag() const { return m_drag; }
    void setDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float d);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    /// A kinematic body follows its transform (and MovePosition/MoveRotation), pushes dynamic
    /// bodies and ignores forces and gravity.
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints c);
    /// Local to the object's origin (object space, scaled with the object).
    const Vector3& centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(const Vector3& c);
    Vector3 worldCenterOfMass() const;
    /// Mass-normalised kinetic energy (½v², m²/s²) below which the body may fall asleep;
    /// 0 keeps it awake for good.
    float sleepThreshold() const { return m_sleepThreshold; }
    void setSleepThreshold(float e);
    CollisionDetectionMode collisionDetectionMode() const { return m_detection; }
    void setCollisionDetectionMode(CollisionDetectionMode m);

    /// The object's pose as the world holds it (the transform's after the last step).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports at once; velocities are kept.
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    /// The body is at `p` at the next step: a kinematic body travels there (pushing what is in
    /// the way), a dynamic one is placed there before the step is simulated.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    /// Accumulates until the next step; world space. Wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force plus the torque it makes about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    /// Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsScene;

    struct Pending {
        Vector3 force, acceleration, impulse, velocityChange;
        Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
        bool any = false;
    };

    void Changed(); ///< a setting the world must push to the body

    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vector3 m_centerOfMass{0.f, 0.f, 0.f};
    float m_sleepThreshold = 0.005f;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;

    // Held here while the body is outside a world.
    Vector3 m_velocity, m_angularVelocity;
    Pending m_pending;
    std::optional<Vector3> m_movePosition;
    std::optional<Quaternion> m_moveRotation;

    PhysicsWorld* m_world = nullptr;      ///< set while registered
    detail::BodyProxy* m_proxy = nullptr; ///< owned by the world
};

} // namespace engine
