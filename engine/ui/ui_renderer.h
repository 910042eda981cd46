#pragma once
// Draws the interface over the frame: every root canvas, lowest sortingOrder first, its graphics
// in hierarchy order (later siblings and children on top), each vertex placed on screen through
// its rect (and the canvas's camera for camera and world canvases), tinted by the canvas groups
// above. Neighbouring graphics that draw from the same texture go out as one batch, so a canvas
// of plain panels and one atlas of labels costs a handful of draws. Headless runs, whose backend
// wants no draws, build nothing.
//
// The app adds it after the renderer: the 3D pass has drawn by then, and the layout was settled
// by the UI system before it.
#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/render_backend.h"

namespace engine {

class Canvas;
class Engine;
class Texture;
class Transform;

class UiRenderer final : public EngineSystem {
public:
    explicit UiRenderer(Engine& engine) : m_engine(engine) {}

    void Render() override;

    /// Draw calls of the last frame, per canvas in drawing order.
    const std::vector<int>& drawCallsPerCanvas() const { return m_drawCalls; }

private:
    void DrawTree(const Transform& node, const Canvas& canvas);
    void Flush();

    Engine& m_engine;
    std::vector<OverlayVertex> m_batch;
    const Texture* m_batchTexture = nullptr;
    std::vector<int> m_drawCalls;
};

} // namespace engine
