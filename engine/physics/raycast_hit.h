#pragma once
// The nearest hit of a ray cast. Values are copied; the object accessors read nullptr once the
// object that was hit is gone.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace detail {
class PhysicsScene;
}

struct RaycastHit {
    Vector3 point;          ///< world
    Vector3 normal;         ///< world, unit, facing the ray's origin
    float distance = 0.f;   ///< from the ray's origin, metres
    int triangleIndex = -1; ///< for mesh colliders, else -1

    Collider* collider() const;
    /// The collider's rigid body, if it has one.
    Rigidbody* rigidbody() const;
    /// The rigid body's transform, else the collider's.
    Transform* transform() const;

private:
    friend class detail::PhysicsScene;
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
};

} // namespace engine
