#pragma once
// Base of the shape components. A collider on an object, or on a child of an object, belongs to
// the nearest live Rigidbody above it (all of a body's solid colliders form one compound shape);
// without one it is static and follows its transform. A trigger detects overlaps and pushes
// nothing. Layer filtering uses the collider's own object layer for ray casts and static
// colliders; solid colliders under a rigid body collide with the rigid body's layer.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class PhysicsScene;
struct ColliderProxy;
struct ShapeHandle;
} // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    /// Offset of the shape from the object's origin, in the object's local (scaled) space.
    const Vector3& center() const { return m_center; }
    void setCenter(const Vector3& c);
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool on);

    /// The rigid body this collider moves with; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    /// A shape setting changed: the world rebuilds the shape before its next step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsScene;

    /// A new shape for the current settings at world scale `scale`, centred on the shape's own
    /// origin (the world places it at `center`).
    virtual detail::ShapeHandle BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const = 0;

    Vector3 m_center{0.f, 0.f, 0.f};
    bool m_isTrigger = false;
    PhysicsWorld* m_world = nullptr;          ///< set while registered
    detail::ColliderProxy* m_proxy = nullptr; ///< owned by the world
};

} // namespace engine
