#pragma once
// A render backend that takes every draw and throws it away, so a benchmark times our side of
// the frame and not the GPU's.
#include <span>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/render_backend.h"

namespace bench {

class TakingBackend final : public engine::RenderBackend {
public:
    const char* name() const override { return "taking"; }
    void BeginFrame(int, int) override {}
    void DrawPass(const engine::RenderPass&) override {}
    void DrawOverlay(std::span<const engine::OverlayVertex> t, const engine::Texture*,
                     const glm::ivec4*) override {
        benchmark::DoNotOptimize(t.data());
    }
    void EndFrame() override {}
    bool ReadPixels(const engine::RenderTexture*, engine::PixelImage&,
                    std::string& error) override {
        error = "none";
        return false;
    }
};

} // namespace bench
