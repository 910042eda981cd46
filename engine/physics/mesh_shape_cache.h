#pragma once
// Internal: one bounding-volume tree per CollisionMesh, shared by every collider using the mesh
// (a scaled collider wraps it in a scaled shape of its own).
#include <memory>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/collision_mesh.h"

namespace engine::detail {

struct MeshTree {
    std::shared_ptr<const CollisionMesh> mesh; ///< the tree points into its arrays
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

class MeshShapeCache {
public:
    /// The tree for `mesh`, built on first use; nullptr (with an error log) when the mesh has no
    /// triangles or an index outside its vertices.
    std::shared_ptr<MeshTree> Get(const std::shared_ptr<const CollisionMesh>& mesh);

private:
    std::unordered_map<const CollisionMesh*, std::weak_ptr<MeshTree>> m_trees;
};

} // namespace engine::detail
