#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float r);
    /// Full length including both caps; never shorter than 2·radius.
    float height() const { return m_height; }
    void setHeight(float h);
    /// Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return m_direction; }
    void setDirection(int axis);

private:
    detail::ShapeHandle BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const override;

    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = 1;
};

} // namespace engine
