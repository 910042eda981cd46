/*
 * Turns a radius, a full height and an axis into a Bullet capsule at the object's world scale.
 * Each setter that stores a value also reports the shape as changed.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"

namespace engine {

void CapsuleCollider::setRadius(float r) {
    m_radius = r;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    m_height = h;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider: direction {} is not an axis (0 = X, 1 = Y, 2 = Z)", axis);
        return;
    }
    m_direction = axis;
    ShapeChanged();
}

detail::ShapeHandle CapsuleCollider::BuildShape(const Vector3& scale, detail::PhysicsScene&) const {
    const glm::vec3 s = glm::abs(glm::vec3(scale));
    const int a = m_direction;
    const float along = s[a];
    // A capsule has one radius, so the larger of the two cross scales sets it.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(1e-4f, std::fabs(m_radius) * across);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 at scale 1 leave 1.
    // A height under twice the radius leaves 0, which is a sphere.
    const float straight = std::max(0.f, std::fabs(m_height) * along - 2.f * r);
    std::unique_ptr<btCollisionShape> shape;
    if (a == 0) shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (a == 1) shape = std::make_unique<btCapsuleShape>(r, straight);
    else shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    return {std::move(shape), nullptr, false, detail::RayShape::Capsule,
            btVector3(r, 0.5f * straight, static_cast<float>(a))};
}

} // namespace engine
