// Whole races as the game runs them headless at 1/60 s a frame. The first level's ride script:
// the boot, the play button, the camera's intro and countdown, one drag to pass the traffic,
// the finish, the run-out and the results. And the bot playing a level of thin and of thick
// traffic. Each reports simulated seconds per wall second over the whole run and over the
// riding frames, and the heap our code held during the race; in a window, what a frame draws.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app_run.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

void Measure(benchmark::State& state, const std::vector<std::string>& args, bool fresh,
             bench::Display display = bench::Display::Headless) {
    bench::RunFigures total;
    int runs = 0;
    for (auto _ : state) {
        const bench::RunFigures f = bench::RunGame(args, fresh, display);
        if (f.exitCode != 0) {
            state.SkipWithError(("the run failed: " + f.error).c_str());
            return;
        }
        total.frames += f.frames;
        total.ridingFrames += f.ridingFrames;
        total.ridingSeconds += f.ridingSeconds;
        total.peakHeapBytes = std::max(total.peakHeapBytes, f.peakHeapBytes);
        total.lastState = f.lastState;
        total.ridingTriangles += f.ridingTriangles;
        total.ridingDrawCalls += f.ridingDrawCalls;
        ++runs;
    }
    bench::Report(state, total, runs, kDt);
    state.counters["realtime_x"] =
        benchmark::Counter(total.frames * kDt, benchmark::Counter::kIsRate);
}

void BM_HeadlessRideOfTheFirstLevel(benchmark::State& state) {
    Measure(state,
            {"--no-telemetry", "--dt", std::to_string(kDt), "--script", MOTOWAY_BENCH_RIDE_SCRIPT},
            true);
}
BENCHMARK(BM_HeadlessRideOfTheFirstLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The bot on level N (its own save in a folder of its own), seed 1.
void BM_BotPlaysLevel(benchmark::State& state) {
    Measure(state, {"--autoplay", "--level", std::to_string(state.range(0)), "--seed", "1"}, false);
}
BENCHMARK(BM_BotPlaysLevel)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

/// The same level in a window (offscreen), 1280 x 720, frames of 1/60 s as fast as they go: what
/// a frame costs with drawing, and what it draws.
void BM_BotPlaysLevelInAWindow(benchmark::State& state) {
    Measure(state,
            {"--autoplay", "--level", std::to_string(state.range(0)), "--seed", "1", "--dt",
             std::to_string(kDt), "--size", "1280x720"},
            false, bench::Display::Window);
}
BENCHMARK(BM_BotPlaysLevelInAWindow)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
