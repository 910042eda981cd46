#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"

namespace engine {

void BoxCollider::setSize(const Vector3& s) {
    m_size = s;
    ShapeChanged();
}

detail::ShapeHandle BoxCollider::BuildShape(const Vector3& scale, detail::PhysicsScene&) const {
    btVector3 half = detail::ToBt(glm::abs(glm::vec3(m_size) * glm::vec3(scale)) * 0.5f);
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
    return {std::move(box), nullptr, false, detail::RayShape::Box, half};
}

} // namespace engine
