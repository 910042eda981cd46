// Cost of a label's text on a frame: the race timer, whose string changes every frame (shaping
// and layout of five characters whose glyphs are already in the atlas), and an unchanged
// 40-character label (a cache look-up).
#include <cstdio>

#include <benchmark/benchmark.h>

#include "engine/ui/text/text_engine.h"

namespace {

using engine::TextEngine;
using engine::TextRequest;

TextRequest TimerRequest(int seconds) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (seconds / 60) % 100, seconds % 60);
    TextRequest r;
    r.text = buffer;
    r.fontSize = 48;
    r.boxWidth = 240.f;
    r.boxHeight = 60.f;
    r.horizontal = engine::HorizontalAlign::Center;
    r.vertical = engine::VerticalAlign::Middle;
    return r;
}

void BM_TextHudTimerChangingEveryFrame(benchmark::State& state) {
    TextEngine text;
    if (text.fonts().Face(engine::FontRole::Latin) == nullptr) {
        state.SkipWithError("Noto Sans is not installed");
        return;
    }
    // Every digit and the colon rasterised once, as after the first second of a race.
    for (int s = 0; s < 10; ++s)
        text.Layout(TimerRequest(s * 61));
    // 6000 distinct strings cycle through a 256-entry cache, so every frame misses it.
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.Layout(TimerRequest(frame)));
        frame = (frame + 1) % 6000;
    }
    state.counters["atlas_glyphs"] = static_cast<double>(text.atlas().glyphCount());
}
BENCHMARK(BM_TextHudTimerChangingEveryFrame);

void BM_TextUnchangedLabel(benchmark::State& state) {
    TextEngine text;
    if (text.fonts().Face(engine::FontRole::Latin) == nullptr) {
        state.SkipWithError("Noto Sans is not installed");
        return;
    }
    TextRequest label;
    label.text = "Ride between the cars and beat the clock";
    label.fontSize = 32;
    label.boxWidth = 600.f;
    label.boxHeight = 80.f;
    text.Layout(label);
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Layout(label));
}
BENCHMARK(BM_TextUnchangedLabel);

} // namespace
