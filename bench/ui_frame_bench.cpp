// The interface's whole per-frame cost — layout, text, geometry, batching into draw lists — on a
// race HUD whose timer label changes every frame, and on an idle menu screen. The backend takes
// the draws and throws them away, so what is timed is our side of the frame (3D excluded).
#include <cstdio>
#include <span>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/taking_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_service.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::RectTransform;

// An engine with one canvas and the systems that lay out and draw it. The engine owns the systems
// and objects, so the pointers here only borrow; they are null until the constructor sets them and
// are valid as long as this struct lives.
struct Screen {
    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
    engine::UiRenderer* overlay = nullptr;
    engine::Transform* canvas = nullptr;
    std::shared_ptr<engine::Sprite> sprite =
        engine::SpriteOf(engine::Texture2D::Create(16, 16), "s");

    // The renderer gets a TakingBackend, so the draws end there and the frame needs no window. The
    // canvas is built last, and Rect hangs its nodes on it.
    Screen() {
        engine::Log::SetConsoleEnabled(false);
        engine.AddSystem<engine::TextService>();
        ui = &engine.AddSystem<engine::UiSystem>(engine);
        engine.AddSystem<engine::Renderer>(engine, std::make_unique<bench::TakingBackend>());
        overlay = &engine.AddSystem<engine::UiRenderer>(engine);
        auto& root = engine.CreateGameObject<RectTransform>("Canvas");
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::Canvas>();
        canvas = &root.transform();
    }
    RectTransform& Rect(engine::Vector2 at, engine::Vector2 size) {
        auto& rt =
            *engine.CreateGameObject<RectTransform>("Node", canvas).GetComponent<RectTransform>();
        rt.setAnchoredPosition(at);
        rt.setSizeDelta(size);
        return rt;
    }
    engine::Text& Label(engine::Vector2 at, const std::string& text) {
        auto& label = Rect(at, {300.f, 80.f}).gameObject().AddComponent<engine::Text>();
        label.setText(text);
        label.setFontSize(40);
        return label;
    }
    // Places n images of 50 units in one row, 60 apart: image 0 sits at x = -800, image 7 at -380
    // and image 29 at 940. They share one sprite, so the texture is the same for the whole row.
    void Images(int n) {
        for (int i = 0; i < n; ++i)
            Rect({-800.f + 60.f * i, 400.f}, {50.f, 50.f})
                .gameObject()
                .AddComponent<engine::Image>()
                .setSprite(sprite);
    }
    // Layout goes first, so that Render draws the text and sizes set since the last frame.
    void Frame() {
        ui->UpdateLayout();
        overlay->Render();
    }
};

void BM_UiHudFrameWithTheTimerChanging(benchmark::State& state) {
    Screen s;
    s.Images(8);
    engine::Text& timer = s.Label({0.f, 450.f}, "65:50");
    s.Label({-600.f, 450.f}, "1250M");
    s.Label({600.f, 450.f}, "3");
    // The first build of the labels and images happens here, outside the timed loop.
    s.Frame();
    int hundredths = 6550;
    char text[16];
    for (auto _ : state) {
        // Counts down from 6550 and wraps after 0, so the first timed text is 65:49 and 00:00 is
        // followed by 65:50. The text differs from the one before it in each iteration.
        hundredths = hundredths > 0 ? hundredths - 1 : 6550;
        std::snprintf(text, sizeof text, "%02d:%02d", hundredths / 100, hundredths % 100);
        timer.setText(text);
        s.Frame();
    }
    state.counters["rebuilds"] = static_cast<double>(s.ui->lastRebuildCount());
    state.counters["draws"] = static_cast<double>(s.overlay->drawCallsPerCanvas().at(0));
}
BENCHMARK(BM_UiHudFrameWithTheTimerChanging)->Unit(benchmark::kMicrosecond);

void BM_UiMenuIdleFrame(benchmark::State& state) {
    Screen s;
    s.Images(30);
    for (int i = 0; i < 12; ++i)
        s.Label({-700.f + 120.f * i, -300.f}, "Label " + std::to_string(i));
    // Takes the first build out of the timing; without it, a run of a single iteration would also
    // fail the check below.
    s.Frame();
    for (auto _ : state)
        s.Frame();
    // The count is read once, after the loop, and a rebuild there marks the run as failed, since
    // its time would not be that of an idle frame.
    if (s.ui->lastRebuildCount() != 0) state.SkipWithError("an idle frame rebuilt something");
    state.counters["rebuilds"] = static_cast<double>(s.ui->lastRebuildCount());
    state.counters["draws"] = static_cast<double>(s.overlay->drawCallsPerCanvas().at(0));
}
BENCHMARK(BM_UiMenuIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
