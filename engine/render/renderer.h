#pragma once
// The render system. The app installs it once, with a backend:
//     std::string why;
//     auto backend = headless ? CreateNullBackend() : CreateGlBackend(why);   // GL context current
//     if (!backend) { Log::Warning("no OpenGL: {}", why); backend = CreateNullBackend(); }
//     auto& renderer = engine.AddSystem<Renderer>(engine, std::move(backend));
// and tells it the drawable size when the window changes (setDrawableSize; the engine's screen
// size is used until then). Each frame, Engine::Render draws every enabled Camera in order (see
// camera.h) with the MeshRenderers, ParticleSystems and LineRenderers whose layer the camera's
// mask takes and whose bounds meet its view, then the interface that camera shows (world canvases
// on a layer it takes, the camera canvas before it; see CameraInterfaceSource), depth-tested
// against its scene; after that the UI may add overlay triangles. On a
// backend that wants no draws (the null one of a headless run) it prepares nothing at all.
// SaveScreenshot (screenshot.h) reads the finished frame back before the app swaps buffers.
//
// Components register themselves while enabled; the renderer holds them by pointer only while
// they are registered (OnDisable takes them out), so it never outlives what it draws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_settings.h"

namespace engine {

class Camera;
class CameraInterfaceSource;
class Engine;
class Light;
class RenderComponent;

/// What the last frame drew; all zero on a backend that wants no draws (headless).
struct RenderStats {
    int cameras = 0;
    int visible = 0;   ///< renderers drawn (summed over cameras)
    int culled = 0;    ///< renderers skipped by layer or frustum (summed over cameras)
    int drawCalls = 0; ///< draw commands handed to the backend (instanced calls count once)
    int instances = 0; ///< mesh instances drawn
    int particles = 0; ///< particles drawn
    int triangles = 0;
    double cpuMs = 0.0;     ///< our own work this frame: culling, sorting, batching, geometry
    double backendMs = 0.0; ///< time spent inside the backend (for GL: the driver's calls)
};

class Renderer final : public EngineSystem {
public:
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& backend() { return *m_backend; }
    RenderSettings& settings() { return m_settings; }
    const RenderSettings& settings() const { return m_settings; }

    /// Pixels of the window's drawable area (0 = follow the engine's screen size).
    void setDrawableSize(int width, int height);
    glm::ivec2 drawableSize() const;

    /// The enabled camera tagged "MainCamera", else the window camera with the lowest depth.
    Camera* mainCamera() const;
    /// The light the scene is lit by: the first enabled Light, or nullptr.
    Light* sun() const;

    void Render() override;
    /// Ends the backend's frame (after the UI drew) and lets it free what nobody uses any more.
    void EndFrame() override;

    /// What `camera` would draw now (layer mask and frustum applied), in registration order.
    std::vector<RenderComponent*> VisibleFor(const Camera& camera) const;
    const RenderStats& stats() const { return m_stats; }

    /// Who adds the interface to each camera's pass (the UI renderer); null for none. It must
    /// outlive the frames it is set for.
    void setInterfaceSource(CameraInterfaceSource* source) { m_interfaceSource = source; }

    /// Adds UI triangles over the frame; only valid during the Render phase, after this system.
    void DrawOverlay(std::span<const OverlayVertex> triangles, const Texture* texture = nullptr,
                     const glm::ivec4* scissor = nullptr);
    /// The pixels of `target`, or of the window's frame for nullptr (after Render, before the
    /// swap). PixelImage rows are top first.
    bool ReadPixels(const RenderTexture* target, PixelImage& out, std::string& error);

    // Registration, called by the components themselves.
    void Register(RenderComponent& c);
    void Unregister(RenderComponent& c);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);

private:
    struct Frame; // per-camera scratch lists, kept between frames to avoid allocations
    void DrawCamera(const Camera& camera, Frame& frame);
    glm::ivec2 TargetSize(const Camera& camera) const;

    Engine& m_engine;
    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    glm::ivec2 m_drawableSize{0, 0};
    std::vector<RenderComponent*> m_renderers;
    std::uint64_t m_registrations = 0;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::unique_ptr<Frame> m_frame;
    CameraInterfaceSource* m_interfaceSource = nullptr;
    RenderStats m_stats;
};

} // namespace engine
