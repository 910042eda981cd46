#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    /// Local units; scaled by the largest axis of the object's scale.
    float radius() const { return m_radius; }
    void setRadius(float r);

private:
    detail::ShapeHandle BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const override;

    float m_radius = 0.5f;
};

} // namespace engine
