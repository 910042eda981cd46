// Drawing the whole interface art set, as the game does once at start-up.
#include <benchmark/benchmark.h>

#include "content/ui_art/flags.h"
#include "content/ui_art/ui_art.h"

namespace {

void BM_UiArtWholeSet(benchmark::State& state) {
    float pixelsPerUnit = static_cast<float>(state.range(0)) / 1080.f;
    for (auto _ : state) {
        auto art = content::ui_art::BuildUiArt(pixelsPerUnit);
        benchmark::DoNotOptimize(art.data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(BM_UiArtWholeSet)->Arg(720)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);

void BM_UiArtFlags(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < content::ui_art::FlagCount(); ++i)
            benchmark::DoNotOptimize(content::ui_art::DrawFlag(i, 144, 96));
}
BENCHMARK(BM_UiArtFlags)->Unit(benchmark::kMillisecond);

} // namespace
