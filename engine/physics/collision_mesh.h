#pragma once
// Triangle data for a MeshCollider, shared between every collider that uses it (a road piece's
// copies share one). The world builds one bounding-volume tree per mesh and keeps it while any
// collider still uses the mesh; do not change a mesh once a collider holds it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;      ///< local space of the collider's object
    std::vector<std::uint32_t> indices; ///< three per triangle, counter-clockwise seen from the front
};

} // namespace engine
