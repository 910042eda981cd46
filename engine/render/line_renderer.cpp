/*
 * Gives a line's points in world space and the box around them, which stays default-constructed
 * below two points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

Vector3 LineRenderer::WorldPoint(std::size_t i) const {
    return useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
}

Bounds LineRenderer::worldBounds() const {
    Bounds b;
    if (positions.size() < 2) return b;
    for (std::size_t i = 0; i < positions.size(); ++i)
        b.Encapsulate(WorldPoint(i));
    // The ribbon reaches half its width beyond its points: widths 0.2 and 0.05 pass 0.1.
    b.Expand(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

} // namespace engine
