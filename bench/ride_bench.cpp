// A whole ride of the first level, headless at 1/60 s a frame, as the game runs it: the boot, the
// play button, the camera's intro and countdown, the race with one drag to pass the traffic car,
// the finish, the run-out and the results. Reported as simulated seconds per wall second, over
// the whole run and over the frames with the bike on the road (from the race start to the stop).
#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "app/run.h"
#include "engine/core/log.h"
#include "game/race/game.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ride-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

bool OnTheRoad(motoway::gamestate state) {
    return state == motoway::gamestate::start || state == motoway::gamestate::toend ||
           state == motoway::gamestate::notfuel;
}

void BM_HeadlessRideOfTheFirstLevel(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double frames = 0, ridingFrames = 0, ridingSeconds = 0;
    int lastState = 0;
    for (auto _ : state) {
        const std::filesystem::path folder = MakeFolder();
        Clock::time_point frameStart = Clock::now();
        app::RunHooks hooks;
        hooks.afterFrame = [&](engine::Engine&) {
            const Clock::time_point now = Clock::now();
            frames += 1;
            if (const motoway::game* race = motoway::game::Single()) {
                lastState = static_cast<int>(race->state());
                if (OnTheRoad(race->state())) {
                    ridingFrames += 1;
                    ridingSeconds += std::chrono::duration<double>(now - frameStart).count();
                }
            }
            frameStart = now;
        };
        hooks.afterBoot = [&](engine::Engine&) { frameStart = Clock::now(); };
        std::ostringstream out, err;
        const int rc =
            app::Main({"motoway", "--headless", "--no-telemetry", "--dt", std::to_string(kDt),
                       "--script", MOTOWAY_BENCH_RIDE_SCRIPT, "--data-dir", folder.string(),
                       "--assets", MOTOWAY_BENCH_ASSETS_DIR},
                      out, err, hooks);
        std::filesystem::remove_all(folder);
        if (rc != 0) {
            state.SkipWithError(("the ride failed: " + err.str()).c_str());
            return;
        }
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(frames * kDt, benchmark::Counter::kIsRate);
    state.counters["riding_realtime_x"] = ridingFrames * kDt / ridingSeconds;
    state.counters["riding_frame_us"] = ridingSeconds / ridingFrames * 1e6;
    state.counters["final_state"] = lastState;
}
BENCHMARK(BM_HeadlessRideOfTheFirstLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
