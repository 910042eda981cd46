/*
 * Accepts the renderer's calls and discards them, so the engine runs without drawing. The false
 * from wantsDraws tells the renderer to build no geometry.
 */
#include "engine/render/render_backend.h"

namespace engine {

namespace {

class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool wantsDraws() const override { return false; }
    void BeginFrame(int, int) override {}
    void DrawPass(const RenderPass&) override {}
    void DrawOverlay(std::span<const OverlayVertex>, const Texture*, const glm::ivec4*) override {}
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture*, PixelImage& out, std::string& error) override {
        // Clears the caller's image first, so pixels from an earlier read can't pass for a result.
        out = {};
        error =
            "the null renderer draws no pixels (run with a window or SDL_VIDEODRIVER=offscreen)";
        return false;
    }
};

} // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() {
    return std::make_unique<NullBackend>();
}

} // namespace engine
