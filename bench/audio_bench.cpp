// Start-up cost of the game's sounds: synthesizing every clip now, reading the WAV files baked
// at build time whole, and what RegisterSounds really reads headless and for a device (the
// latter includes opening the device). The files are read from the page cache (a warm start).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "content/sounds/recipes.h"
#include "content/sounds/register_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_audio_backend.h"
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

/// Bytes of samples the clips of an AudioSystem hold in memory.
double HeldMegabytes(const engine::AudioSystem& audio) {
    std::size_t bytes = 0;
    for (const std::string& name : audio.clipNames())
        bytes += audio.clip(name)->samples().size() * 2;
    return static_cast<double>(bytes) / 1e6;
}

// What a headless game pays: RegisterSounds on a fresh headless engine (the null backend wants
// no samples, so only the baked files' headers are read).
void BM_RegisterSoundsHeadless(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    double held = 0;
    for (auto _ : state) {
        engine::Engine e;
        content::RegisterSounds(e);
        held = HeldMegabytes(*e.GetSystem<engine::AudioSystem>());
    }
    state.counters["MB"] = held;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RegisterSoundsHeadless)->Unit(benchmark::kMillisecond);

// What a game with a sound device pays: effects read into memory, music left in its files to
// stream. ALSOFT_DRIVERS=null runs it without a sound card.
void BM_RegisterSoundsForADevice(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    double held = 0;
    for (auto _ : state) {
        engine::Engine e;
        auto device = engine::OpenAlAudioBackend::Open();
        if (!device) {
            state.SkipWithError("no OpenAL device (try ALSOFT_DRIVERS=null)");
            break;
        }
        e.AddSystem<engine::AudioSystem>(std::move(device));
        content::RegisterSounds(e);
        held = HeldMegabytes(*e.GetSystem<engine::AudioSystem>());
    }
    state.counters["MB"] = held;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RegisterSoundsForADevice)->Unit(benchmark::kMillisecond);

} // namespace
