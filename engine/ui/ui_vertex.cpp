/*
 * Appends quads to an interface mesh as two triangles over four shared vertices.
 */
#include "engine/ui/ui_vertex.h"

namespace engine {

void UiMesh::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const Color& color) {
    // Read before the pushes: a second quad starts at 4 and gets 4, 5, 6, 6, 7, 4.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({p0, uv0, color});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
    vertices.push_back({p1, uv1, color});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        indices.push_back(base + i);
}

} // namespace engine
