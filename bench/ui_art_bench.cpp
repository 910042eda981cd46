// Drawing the whole interface art set, as a window does the first time it shows it. The art's
// textures draw their pixels when first read, so each case reads them.
#include <benchmark/benchmark.h>

#include "content/ui_art/flags.h"
#include "content/ui_art/ui_art.h"

namespace {

void BM_UiArtWholeSet(benchmark::State& state) {
    float pixelsPerUnit = static_cast<float>(state.range(0)) / 1080.f;
    for (auto _ : state) {
        for (const auto& sprite : content::ui_art::BuildUiArt(pixelsPerUnit))
            benchmark::DoNotOptimize(
                static_cast<const engine::Texture2D&>(*sprite->texture).pixels().data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(BM_UiArtWholeSet)->Arg(720)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);

void BM_UiArtFlags(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < content::ui_art::FlagCount(); ++i)
            benchmark::DoNotOptimize(content::ui_art::DrawFlag(i, 144, 96)->pixels().data());
}
BENCHMARK(BM_UiArtFlags)->Unit(benchmark::kMillisecond);

} // namespace
