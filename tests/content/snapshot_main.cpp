// motoway_snapshot: renders a content scene offscreen and writes a PNG, for reviewing the art
// without a display.
//   motoway_snapshot SCENE SECONDS OUT.png [WIDTH HEIGHT]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "tests/content/offscreen_window.h"

// Returns 0 on success, 2 for missing arguments or an unknown scene, and 1 when the context or the
// PNG fails.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SCENE SECONDS OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string scene = argv[1];
    const double seconds = std::atof(argv[2]);
    // The size is read only when both numbers are given; a width alone leaves 1280 by 720.
    const int width = argc > 5 ? std::atoi(argv[4]) : 1280;
    const int height = argc > 5 ? std::atoi(argv[5]) : 720;
    content_testing::OffscreenWindow window(width, height);
    if (!window.ok()) {
        std::fprintf(stderr, "no GL context: %s\n", window.error().c_str());
        return 1;
    }
    engine::Engine& engine = window.NewEngine();
    if (!engine.sceneManager().Has(scene)) {
        std::fprintf(stderr, "no scene named '%s'\n", scene.c_str());
        return 2;
    }
    engine.LoadSceneNow(scene);
    const double dt = 1.0 / 30.0;
    // Adding 0.5 rounds to the nearest frame, so 2 seconds gives 60. Zero, or text that atof
    // cannot read, still steps one frame.
    const int frames = std::max(1, static_cast<int>(seconds / dt + 0.5));
    window.Step(frames, dt);
    std::string error;
    if (!window.SavePng(argv[3], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
