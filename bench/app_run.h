#pragma once
// Runs the game in-process as its command line would, headless, and measures it frame by frame:
// the frames with the bike on the road (from the race start to the stop) timed apart from the
// boot, the menu and the intro, and the heap our code holds (the allocator's in-use bytes,
// sampled after every frame), so the benchmarks read what a player's race costs.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct RunFigures {
    int exitCode = 0;
    std::string error;
    double frames = 0;
    double ridingFrames = 0;
    double ridingSeconds = 0; ///< wall seconds of the riding frames
    int lastState = 0;        ///< the race state after the last frame
    std::uint64_t peakHeapBytes = 0;
    double ridingTriangles = 0; ///< summed over the riding frames (a window run only)
    double ridingDrawCalls = 0;
};

enum class Display { Headless, Window };

/// `args` without the program name; a fresh data folder is added unless `args` picks one itself
/// (`--level` makes its own).
/// In a window the video driver is SDL's offscreen one unless SDL_VIDEODRIVER says otherwise.
RunFigures RunGame(std::vector<std::string> args, bool freshDataFolder = true,
                   Display display = Display::Headless);

/// Adds the figures of `runs` runs to `state`: frames, riding real-time factor and frame cost,
/// peak heap in MiB, the final race state; triangles and draw calls a frame from a window run.
void Report(benchmark::State& state, const RunFigures& total, int runs, double dt);

} // namespace bench
