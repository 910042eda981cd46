#pragma once
// What the Renderer hands a backend: one pass per camera with its draw commands already culled,
// sorted and batched and the interface that camera shows, plus 2D overlay triangles for the
// overlay canvases. Backends: the OpenGL 3.3 core one
// (gl_backend.h) and a null one for headless runs (null_backend.h). Engine code and content talk
// to the Renderer, not to a backend.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

namespace engine {

/// Per-instance data of an instanced mesh draw (model matrix and its normal matrix).
struct InstanceData {
    glm::mat4 model{1.f};
    glm::vec4 normal[3]{}; ///< columns of the inverse-transpose of model's 3x3 part (w unused)
};

/// A vertex of camera-facing geometry built on the CPU each frame (particles, lines), world space.
struct DynamicVertex {
    glm::vec3 position{0.f};
    glm::vec2 uv{0.f};
    std::uint32_t color = 0xffffffffu; ///< RGBA8
};

/// A 2D vertex for the UI: pixels from the bottom-left of the window, y up.
struct OverlayVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    std::uint32_t color = 0xffffffffu; ///< RGBA8
};

enum class DrawKind : std::uint8_t {
    Mesh,   ///< `mesh` drawn `count` times with instances [first, first + count)
    Dynamic ///< `count` dynamic vertices (triangles) from vertex `first`
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// Interface triangles of a pass (world and camera canvases), drawn after its 3D commands in
/// order: depth-tested against them, writing no depth, alpha-blended, both faces.
struct InterfaceBatch {
    const Texture* texture = nullptr; ///< null: plain colour
    std::uint32_t first = 0;          ///< into RenderPass::interfaceVertices
    std::uint32_t count = 0;          ///< vertices (triangles times three)
};

struct RenderPass {
    const RenderTexture* target = nullptr; ///< nullptr: the window
    glm::ivec4 viewport{0};                ///< x, y, width, height in pixels from the bottom-left
    ClearFlags clear = ClearFlags::Skybox;
    Color clearColor;
    glm::mat4 view{1.f}; ///< OpenGL eye space (Camera::viewMatrix)
    glm::mat4 projection{1.f};
    Vector3 cameraPosition;
    Vector3 lightDirection; ///< unit, the direction light travels (world)
    Color lightColor;       ///< already multiplied by intensity
    const RenderSettings* settings = nullptr;
    std::span<const DrawCommand> commands;
    std::span<const InstanceData> instances;
    std::span<const DynamicVertex> dynamicVertices;
    std::span<const DynamicVertex> interfaceVertices; ///< world space
    std::span<const InterfaceBatch> interfaceBatches;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    /// False for a backend that throws every pass away: the renderer then culls, sorts and
    /// builds no geometry at all (the simulation behind it, particles included, runs as ever).
    virtual bool wantsDraws() const { return true; }
    /// The window's drawable size for this frame.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawPass(const RenderPass& pass) = 0;
    /// Triangles over everything drawn so far this frame (the UI). `texture` may be null
    /// (plain colour); `scissor` (x, y, w, h from the bottom-left) may be null.
    virtual void DrawOverlay(std::span<const OverlayVertex> triangles, const Texture* texture,
                             const glm::ivec4* scissor) = 0;
    virtual void EndFrame() = 0;
    /// The pixels of a render texture, or of the window's current frame for nullptr. False
    /// (with `error`) when this backend has no pixels.
    virtual bool ReadPixels(const RenderTexture* target, PixelImage& out, std::string& error) = 0;
};

/// A backend that draws nothing and keeps nothing on a GPU (headless runs, logic tests).
std::unique_ptr<RenderBackend> CreateNullBackend();

/// The OpenGL 3.3 core backend for the GL context current on this thread. Returns nullptr and
/// says why in `error` when there is no usable context. The backend must be destroyed while
/// the same context is still current.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error);

} // namespace engine
