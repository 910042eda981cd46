/*
 * Plays a whole game inside the benchmark process and turns it into figures. RunGame completes the
 * command line, hangs two hooks on app::Main and gathers timings, heap and draw statistics while
 * the run loop calls them. Report then turns the summed figures of several runs into benchmark
 * counters. The hooks write to locals of RunGame, which works because Main returns before those go
 * away.
 */
#include "bench/app_run.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/run.h"
#include "bench/interface_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/race/game.h"

namespace bench {

namespace {

// Decides which frames count as riding; frames in other states add to the frame total alone.
bool OnTheRoad(motoway::gamestate state) {
    return state == motoway::gamestate::start || state == motoway::gamestate::toend ||
           state == motoway::gamestate::notfuel;
}

std::uint64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks in use plus the big ones mapped apart
}

} // namespace

RunFigures RunGame(std::vector<std::string> args, bool freshDataFolder, Display display) {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetConsoleEnabled(false);
    RunFigures f;
    std::filesystem::path folder;
    // The folder made here is also deleted here after the run; a folder chosen by the caller is
    // left alone.
    if (freshDataFolder) {
        folder = MakeTempFolder("run-bench");
        args.insert(args.end(), {"--data-dir", folder.string()});
    }
    // Goes in front of the caller's words, and the headless switch is then slipped in behind the
    // program name: {"motoway", "--headless", "--assets", DIR, ...}.
    args.insert(args.begin(), {"motoway", "--assets", MOTOWAY_BENCH_ASSETS_DIR});
    if (display == Display::Headless)
        args.insert(args.begin() + 1, "--headless");
    else
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Holds the start of the frame being timed. afterBoot resets it, which keeps the boot out of
    // the first frame.
    Clock::time_point frameStart = Clock::now();
    app::RunHooks hooks;
    hooks.afterBoot = [&](engine::Engine&) { frameStart = Clock::now(); };
    hooks.afterFrame = [&](engine::Engine& engine) {
        // Read before anything else, so the bookkeeping below is not charged to the frame that
        // just ended.
        const Clock::time_point now = Clock::now();
        f.frames += 1;
        // With no race object the frame is still counted, and `lastState` keeps its earlier value.
        if (const motoway::game* race = motoway::game::Single()) {
            f.lastState = static_cast<int>(race->state());
            if (OnTheRoad(race->state())) {
                f.ridingFrames += 1;
                f.ridingSeconds += std::chrono::duration<double>(now - frameStart).count();
                f.peakHeapBytes = std::max(f.peakHeapBytes, HeapInUse());
                // Without a renderer the sums stay zero, and Report then leaves those counters
                // out.
                if (const auto* renderer = engine.GetSystem<engine::Renderer>()) {
                    f.ridingTriangles += renderer->stats().triangles;
                    f.ridingDrawCalls += renderer->stats().drawCalls;
                }
            }
        }
        frameStart = Clock::now(); // the heap sample is not the next frame's cost
    };
    std::ostringstream out, err;
    f.exitCode = app::Main(args, out, err, hooks);
    f.error = err.str();
    if (freshDataFolder) std::filesystem::remove_all(folder);
    return f;
}

// `dt` is the game time of one frame in seconds. 1000 riding frames of 0.02 s are 20 s of game;
// done in 0.5 s of wall time, they give a factor of 40 and 500 us a frame.
void Report(benchmark::State& state, const RunFigures& total, int runs, double dt) {
    // At least 1, so that zero runs do not divide by zero. Only the frame total is averaged over
    // runs; the peak and the last state are reported as they stand.
    const double n = std::max(runs, 1);
    state.counters["frames"] = total.frames / n;
    state.counters["riding_realtime_x"] = total.ridingFrames * dt / total.ridingSeconds;
    state.counters["riding_frame_us"] = total.ridingSeconds / total.ridingFrames * 1e6;
    state.counters["peak_heap_MiB"] = static_cast<double>(total.peakHeapBytes) / (1024.0 * 1024.0);
    state.counters["final_state"] = total.lastState;
    if (total.ridingDrawCalls > 0) {
        state.counters["triangles"] = total.ridingTriangles / total.ridingFrames;
        state.counters["draw_calls"] = total.ridingDrawCalls / total.ridingFrames;
    }
}

} // namespace bench
