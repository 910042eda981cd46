/*
 * Validates a collision mesh and builds the Bullet triangle tree that its colliders share. Get
 * looks for a live tree under the mesh's address and otherwise checks the mesh, points Bullet at
 * its arrays in place and builds a new one. The table holds weak references, so a tree lives only
 * while a caller keeps the pointer it was given.
 */
#include "engine/physics/mesh_shape_cache.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine::detail {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Bullet as packed floats");

namespace {

bool Valid(const CollisionMesh& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        Log::Error("MeshCollider: the mesh needs three indices per triangle (has {})", mesh.indices.size());
        return false;
    }
    // Bullet would read past the vertex array on a bad index: with 4 vertices, 3 is the last one
    // accepted.
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) {
            Log::Error("MeshCollider: index {} outside the mesh's {} vertices", i, mesh.vertices.size());
            return false;
        }
    for (const Vector3& v : mesh.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::Error("MeshCollider: the mesh has a vertex that is not a finite number");
            return false;
        }
    return true;
}

} // namespace

std::shared_ptr<MeshTree> MeshShapeCache::Get(const std::shared_ptr<const CollisionMesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = m_trees.find(mesh.get());
    if (it != m_trees.end()) {
        // The tree holds its mesh, so a live tree found under this address is this mesh's.
        if (auto tree = it->second.lock()) return tree;
        m_trees.erase(it);
    }
    // A refused mesh leaves no entry, so asking for it again repeats the check and the log.
    if (!Valid(*mesh)) return nullptr;

    auto tree = std::make_shared<MeshTree>();
    tree->mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    // The stride steps over a whole triangle, 12 bytes for three 32-bit indices; 36 indices make
    // 12 triangles.
    part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    tree->triangles = std::make_unique<btTriangleIndexVertexArray>();
    tree->triangles->addIndexedMesh(part, PHY_INTEGER);
    // The shape keeps a pointer to the triangle array, which MeshTree declares before it so that
    // the shape is destroyed first.
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->triangles.get(), true, true);

    // Forget trees nobody uses any more, so the table does not grow with every mesh ever seen.
    for (auto i = m_trees.begin(); i != m_trees.end();)
        i = i->second.expired() ? m_trees.erase(i) : std::next(i);
    m_trees[mesh.get()] = tree;
    return tree;
}

} // namespace engine::detail
