/*
 * Gives a mesh one of three Bullet shapes: a convex hull of the collider's own, the shared
 * triangle tree as it stands, or a scaled wrapper round that tree. The setters store their value
 * and report the change; BuildShape does the work and returns an empty handle when there is no
 * usable mesh.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"

namespace engine {

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::setConvex(bool on) {
    m_convex = on;
    ShapeChanged();
}

detail::ShapeHandle MeshCollider::BuildShape(const Vector3& scale, detail::PhysicsScene& scene) const {
    if (!m_mesh) return {};
    if (m_convex) {
        if (m_mesh->vertices.empty()) {
            Log::Error("MeshCollider on '{}': a convex mesh needs vertices", gameObject().name());
            return {};
        }
        // The hull copies the points, so its handle need not keep the mesh alive.
        auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(m_mesh->vertices.data()),
                                                        static_cast<int>(m_mesh->vertices.size()),
                                                        static_cast<int>(sizeof(Vector3)));
        hull->setLocalScaling(detail::ToBt(scale));
        return {std::move(hull), nullptr, false};
    }
    std::shared_ptr<detail::MeshTree> tree = scene.meshes().Get(m_mesh);
    if (!tree) return {};
    // Unscaled, the shared tree serves as it is: a scaled wrapper would scale every triangle met.
    if (scale == Vector3::one())
        return {std::shared_ptr<btCollisionShape>(tree, tree->shape.get()), tree, true};
    // The wrapper holds a bare pointer to the tree's shape, so the handle carries the tree as well
    // to keep it alive.
    auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(tree->shape.get(), detail::ToBt(scale));
    return {std::move(scaled), std::move(tree), true};
}

} // namespace engine
