#pragma once
// A ribbon through a list of points, always turned to face the camera.
//     auto& line = go.AddComponent<LineRenderer>();
//     line.setMaterial(trailMaterial);    // usually unlit, transparent or additive
//     line.positions = {{0, 0, 0}, {0, 1, 5}};
//     line.startWidth = 0.2f; line.endWidth = 0.05f;
#include <vector>

#include "engine/render/render_component.h"

namespace engine {

class LineRenderer final : public RenderComponent {
public:
    LineRenderer() : RenderComponent(Kind::Line) {}

    std::vector<Vector3> positions;
    bool useWorldSpace = true; ///< false: positions are in the object's local space
    bool loop = false;         ///< joins the last point back to the first
    float startWidth = 0.1f;   ///< world units at the first point
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    Vector3 WorldPoint(std::size_t i) const;
    Bounds worldBounds() const override;
};

} // namespace engine
