// Cost of the interface's per-frame pass (UiSystem::UpdateLayout) on a screen of grids of images:
// an idle frame, where nothing changed and nothing is rebuilt, and a frame where one image's
// colour changed. The idle figure is what every frame pays for simply having the interface.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Engine;
using engine::RectTransform;

/// `grids` stretched grids of `perGrid` images each, on one scaled screen canvas.
engine::Image* BuildScreen(Engine& e, int grids, int perGrid) {
    auto& canvasObject = e.CreateGameObject<RectTransform>("Canvas");
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvasObject.AddComponent<engine::Canvas>();
    engine::Image* last = nullptr;
    for (int g = 0; g < grids; ++g) {
        auto& gridObject = e.CreateGameObject<RectTransform>("Grid", &canvasObject.transform());
        auto* rt = gridObject.GetComponent<RectTransform>();
        rt->setAnchorMin({0.f, 0.f});
        rt->setAnchorMax({1.f, 1.f});
        gridObject.AddComponent<engine::GridLayoutGroup>();
        for (int i = 0; i < perGrid; ++i)
            last = &e.CreateGameObject<RectTransform>("Cell", rt).AddComponent<engine::Image>();
    }
    return last;
}

void BM_UiIdleFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Engine e;
    auto& ui = e.AddSystem<engine::UiSystem>(e);
    const int grids = 10;
    const auto perGrid = static_cast<int>(state.range(0)) / grids;
    BuildScreen(e, grids, perGrid);
    ui.UpdateLayout();
    for (auto _ : state)
        ui.UpdateLayout();
    if (ui.lastRebuildCount() != 0 || ui.lastLayoutCount() != 0)
        state.SkipWithError("an idle frame rebuilt something");
    state.counters["rebuilds"] = static_cast<double>(ui.lastRebuildCount());
    state.counters["per_graphic"] = benchmark::Counter(
        static_cast<double>(grids * perGrid),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiIdleFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UiOneColourChange(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Engine e;
    auto& ui = e.AddSystem<engine::UiSystem>(e);
    engine::Image* image = BuildScreen(e, 10, static_cast<int>(state.range(0)) / 10);
    ui.UpdateLayout();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        image->setColor(red ? engine::Color::Red() : engine::Color::White());
        ui.UpdateLayout();
    }
    state.counters["rebuilds"] = static_cast<double>(ui.lastRebuildCount());
}
BENCHMARK(BM_UiOneColourChange)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
