#pragma once
// The geometry a graphic hands to the interface renderer: triangles in the graphic's rect space.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"

namespace engine {

struct UiVertex {
    /// Canvas units, relative to the graphic's pivot (the rect's local space); the renderer
    /// places it with the rect's transform, so moving a graphic rebuilds nothing.
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    Color color;
    bool operator==(const UiVertex&) const = default;
};

/// Vertices and the triangles between them (three indices each).
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// A quad from (x0, y0) to (x1, y1), with texture coordinates uv0 to uv1.
    void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const Color& color);
};

} // namespace engine
