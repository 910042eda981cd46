// Frame cost of the trophy rig on the OpenGL backend offscreen: the rig's cameras each film
// their trophy into a 256 x 256 texture, with one camera on (the new-trophy popup) and all 36
// on (the achievements page), against a frame with the rig hidden. `ours` is the renderer's CPU
// work, `driverFinish` the wait until the rasteriser is done.
//   SDL_VIDEODRIVER=offscreen motoway_bench --benchmark_filter=TrophyRig
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "content/interface/trophy_rig.h"
#include "content/models/models.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "tests/support/offscreen_gl.h"

namespace {

void BM_TrophyRigGlOffscreen(benchmark::State& state) {
    const int camerasOn = static_cast<int>(state.range(0));
    testing_support::OffscreenGl gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e;
    e.setScreenSize(1280, 720);
    std::string why;
    auto backend = engine::CreateGlBackend(why);
    if (!backend) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto& r = e.AddSystem<engine::Renderer>(e, std::move(backend));
    content::models::RegisterModels(e);
    e.CreateGameObject("sun").AddComponent<engine::Light>();
    // The window's own camera, which draws nothing of the rig.
    auto& main = e.CreateGameObject("main").AddComponent<engine::Camera>();
    main.cullingMask = ~(1 << content::interface::kTrophyLayer);
    const content::interface::TrophyRigParts rig = content::interface::BuildTrophyRig(e);
    rig.rig->SetActive(camerasOn > 0);
    for (int k = 0; k < camerasOn; ++k)
        rig.cameras[static_cast<std::size_t>(k)]->gameObject().SetActive(true);
    for (int i = 0; i < 30; ++i) {
        r.Render();
        r.EndFrame();
    }
    gl.Finish();
    double ours = 0, finish = 0;
    for (auto _ : state) {
        r.Render();
        r.EndFrame();
        const auto t0 = std::chrono::steady_clock::now();
        gl.Finish();
        gl.Swap();
        finish += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count();
        ours += r.stats().cpuMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cameras"] = camerasOn;
    state.counters["ours_ms"] = ours / n;
    state.counters["driverFinish_ms"] = finish / n;
}
BENCHMARK(BM_TrophyRigGlOffscreen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(36)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
