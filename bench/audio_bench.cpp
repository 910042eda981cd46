// Start-up cost of the game's sounds, both ways: synthesizing every clip now, or reading the
// WAV files baked at build time. The files are read from the page cache (a warm start).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "content/sounds/recipes.h"
#include "content/sounds/register_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

void BM_SoundsSynthesizedAtStartUp(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& recipe : content::sounds::SoundRecipes()) {
            auto clip = recipe.make();
            bytes += clip->samples().size() * 2;
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SoundsSynthesizedAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SoundsReadFromBakedWav(benchmark::State& state) {
    engine::Engine probe;
    const std::filesystem::path dir = content::SoundsDir(probe);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& recipe : content::sounds::SoundRecipes()) {
            const std::string name(recipe.name);
            auto clip = engine::AudioClip::LoadWav(name, dir / (name + ".wav"));
            if (!clip) {
                state.SkipWithError("baked sounds missing: build the motoway_sounds target");
                return;
            }
            bytes += clip->samples().size() * 2;
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SoundsReadFromBakedWav)->Unit(benchmark::kMillisecond);

// What the game pays: RegisterSounds on a fresh headless engine (reading the baked files).
void BM_RegisterSounds(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::Engine e;
        content::RegisterSounds(e);
        benchmark::DoNotOptimize(e.GetSystem<engine::AudioSystem>()->clip("BGM1"));
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RegisterSounds)->Unit(benchmark::kMillisecond);

} // namespace
