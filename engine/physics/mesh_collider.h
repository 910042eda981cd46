#pragma once
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace engine {

/// A triangle mesh for road pieces, ramps and walls (static or kinematic), or its convex hull
/// when `convex` is set, which a dynamic body can also carry.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return m_convex; }
    void setConvex(bool on);

private:
    detail::ShapeHandle BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const override;

    std::shared_ptr<const CollisionMesh> m_mesh;
    bool m_convex = false;
};

} // namespace engine
