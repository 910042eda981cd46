#pragma once
// Drives the interface each frame: follows the screen on every canvas, places the children of the
// layout groups, resolves every rect and rebuilds the geometry of the graphics whose inputs
// changed, all before the interface is drawn. A frame where nothing changed rebuilds nothing.
// Also answers which graphics lie under a screen point, for pointer events.
//
// Geometry is only ever drawn (layout and hits read rects, never triangles), so under a renderer
// whose backend draws nothing (headless) the pass leaves it stale: no label is shaped, no glyph
// rasterised. Graphic::mesh() still builds it on demand for whoever asks.
//
// The app adds it before the renderer, so its Render step runs before the interface is drawn.
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Graphic;
class Transform;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : m_engine(engine) {}

    /// Brings every canvas's layout and geometry up to date (the frame's pass; callable any time).
    void UpdateLayout();
    void Render() override { UpdateLayout(); }

    /// The graphics under `screenPoint` (pixels, origin bottom-left), topmost first: canvases
    /// with a higher sortingOrder first, and within a canvas the ones drawn later (later
    /// siblings, deeper children) first. Only active, enabled raycast targets whose groups block
    /// raycasts count; world and camera canvases are hit through their camera.
    std::vector<Graphic*> Raycast(const Vector2& screenPoint);

    /// Geometry rebuilds and layout-group passes in the last UpdateLayout (no rebuilds headless).
    std::uint64_t lastRebuildCount() const { return m_lastRebuilds; }
    std::uint64_t lastLayoutCount() const { return m_lastLayouts; }

private:
    /// False under a renderer that draws nothing; an engine without a renderer (a layout test)
    /// keeps its geometry current.
    bool GeometryIsDrawn() const;

    Engine& m_engine;
    std::uint64_t m_lastRebuilds = 0;
    std::uint64_t m_lastLayouts = 0;
};

} // namespace engine
