#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    /// Edge lengths in local units (scaled with the object).
    const Vector3& size() const { return m_size; }
    void setSize(const Vector3& s);

private:
    detail::ShapeHandle BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const override;

    Vector3 m_size{1.f, 1.f, 1.f};
};

} // namespace engine
