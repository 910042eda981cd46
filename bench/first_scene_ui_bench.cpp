// The interface's per-frame cost on the game's own first scene, 3D excluded: the layout pass and
// the world-space geometry the interface camera's pass takes (the root is a camera canvas), on
// the menu root left idle and on the race HUD with its GUI pass writing a new time every frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/interface_engine.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_interface_source.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_running.h"
#include "game/services/event_center.h"

namespace {

/// The first scene as the app starts it, on a save in a folder of its own.
class FirstScene {
public:
    FirstScene()
        : m_base("ui-bench",
                 [](engine::Engine& e) {
                     e.resources().setAssetsDir(MOTOWAY_BENCH_ASSETS_DIR);
                     content::RegisterContent(e);
                 }),
          m_engine(&m_base.engine()) {
        m_engine->LoadSceneNow(content::kFirstScene);
        Step(3);
        ui = m_engine->GetSystem<engine::UiSystem>();
        interface = m_engine->GetSystem<engine::UiRenderer>();
        camera =
            motoway::UI_core::Single()->gameObject().GetComponent<engine::Canvas>()->worldCamera();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            m_engine->Step(1.0 / 60.0);
    }
    /// What the interface costs the frame: layout, then the geometry of the camera's pass.
    void Frame() {
        ui->UpdateLayout();
        interface->BeginInterfaceFrame();
        geometry.Clear();
        interface->AppendInterface(*camera, geometry);
        benchmark::DoNotOptimize(geometry.vertices().data());
    }
    void Report(benchmark::State& state) const {
        state.counters["rebuilds"] = static_cast<double>(ui->lastRebuildCount());
        state.counters["batches"] = static_cast<double>(geometry.batches().size());
        state.counters["vertices"] = static_cast<double>(geometry.vertices().size());
    }

    engine::UiSystem* ui = nullptr;
    engine::UiRenderer* interface = nullptr;
    engine::Camera* camera = nullptr;
    engine::InterfaceGeometry geometry;

private:
    bench::InterfaceEngine m_base;
    engine::Engine* m_engine;
};

void BM_FirstSceneMenuRootIdle(benchmark::State& state) {
    FirstScene s;
    s.Frame();
    for (auto _ : state)
        s.Frame();
    if (s.ui->lastRebuildCount() != 0) state.SkipWithError("an idle frame rebuilt something");
    s.Report(state);
}
BENCHMARK(BM_FirstSceneMenuRootIdle)->Unit(benchmark::kMicrosecond);

void BM_FirstSceneHudWithTheTimeRunning(benchmark::State& state) {
    FirstScene s;
    motoway::UI_core& core = *motoway::UI_core::Single();
    motoway::game& race = *motoway::game::Single();
    core.gamestart();
    race.maxdistance = 1500.f;
    race.fuel = 200.f;
    s.Step(1);
    float left = 60.f;
    for (auto _ : state) {
        left = left > 0.f ? left - 1.f / 60.f : 60.f;
        race.nowlasttime = left;
        race.nowdistance += 0.5f;
        core.run->OnGUI();
        core.run->updateendlongs();
        s.Frame();
    }
    s.Report(state);
}
BENCHMARK(BM_FirstSceneHudWithTheTimeRunning)->Unit(benchmark::kMicrosecond);

} // namespace
