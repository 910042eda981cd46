/*
 * Builds a Bullet sphere from the radius and the object's scale, handing the same final radius on
 * for ray tests.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_scene.h"

namespace engine {

void SphereCollider::setRadius(float r) {
    m_radius = r;
    ShapeChanged();
}

detail::ShapeHandle SphereCollider::BuildShape(const Vector3& scale, detail::PhysicsScene&) const {
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Mirrored scales count by size: 0.5 under (1,-3,2) gives 1.5.
    const float r = std::max(1e-4f, std::fabs(m_radius) * s);
    return {std::make_unique<btSphereShape>(r), nullptr, false, detail::RayShape::Sphere, btVector3(r, 0.f, 0.f)};
}

} // namespace engine
