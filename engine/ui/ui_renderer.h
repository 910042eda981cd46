#pragma once
// Draws the interface: every root canvas, lowest sortingOrder first, its graphics in hierarchy
// order (later siblings and children on top), tinted by the canvas groups above. Neighbouring
// graphics that draw from the same texture go out as one batch, so a canvas of plain panels and
// one atlas of labels costs a handful of draws. Headless runs, whose backend wants no draws,
// build nothing.
//
// Where each canvas draws:
// - overlay canvases (and camera canvases without a camera) go over the finished frame, in
//   screen pixels, after every camera;
// - a camera canvas is drawn by its own camera, in that camera's pass after its 3D draws, as a
//   plane at planeDistance: models the camera shows nearer than the plane cover its widgets, the
//   widgets cover models behind it. The camera draws the models its culling mask takes, usually
//   kUiLayer alone, and clears only depth so it draws over the cameras before it; the scene's
//   world cameras leave kUiLayer out of their masks so those models do not show in the world;
// - a world canvas is drawn by every camera whose culling mask takes the canvas's layer, in that
//   camera's pass, depth-tested against its scene.
// Widgets in a camera's pass test depth but write none, so among themselves they layer by order.
//
// The app adds it after the renderer: the layout is settled by the UI system before either.
#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/render/camera_interface_source.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Texture;
class Transform;

class UiRenderer final : public EngineSystem, public CameraInterfaceSource {
public:
    explicit UiRenderer(Engine& engine);

    void Render() override;

    /// Draw calls of the last frame, per canvas drawn in drawing order (a world canvas seen by
    /// two cameras counts once for each).
    const std::vector<int>& drawCallsPerCanvas() const { return m_drawCalls; }

    void BeginInterfaceFrame() override;
    void AppendInterface(const Camera& camera, InterfaceGeometry& out) override;

private:
    /// Root canvases to draw this frame, lowest sortingOrder first.
    void CollectCanvases();
    static bool DrawnBy(const Canvas& canvas, const Camera& camera);
    void DrawCanvas(const Canvas& canvas);
    /// `inherited`: the group alpha that applies at the node's parent.
    void DrawTree(const Transform& node, const Canvas& canvas, float inherited);
    void Flush();

    Engine& m_engine;
    std::vector<Canvas*> m_canvases;
    bool m_frameBegun = false; ///< the renderer began this frame's passes
    // The canvas being drawn: into the overlay (screen pixels) or a camera's pass (world).
    InterfaceGeometry* m_pass = nullptr;
    std::vector<OverlayVertex> m_batch;
    std::vector<DynamicVertex> m_worldBatch;
    const Texture* m_batchTexture = nullptr;
    std::vector<int> m_drawCalls;
};

} // namespace engine
