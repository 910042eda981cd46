#pragma once
// Every sound of the game: one recipe per identifier name of the audio manager's catalogue.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "content/sounds/synth.h"

namespace content::sounds {

struct SoundRecipe {
    enum class Kind {
        Effect, ///< a one-shot: starts and ends on silence
        Loop,   ///< loops without a seam (engine, music)
    };
    std::string_view name;
    Kind kind;
    double bpm; ///< music: the tempo it was written in; 0 for other sounds
    std::shared_ptr<const engine::AudioClip> (*make)();

    /// The music tracks (the menu theme and the race tracks): the only recipes with a tempo.
    bool isMusic() const { return bpm > 0; }
};

/// All 33 recipes, in the order of the audio manager's identifiers.
std::span<const SoundRecipe> SoundRecipes();
/// The recipe of that name, or nullptr.
const SoundRecipe* FindSoundRecipe(std::string_view name);

/// Frequency of the engine loop's firing at pitch 1 (the speed where the engine pitch is 1).
inline constexpr double kEngineFiringHz = 110.0;

/// An engine's firing note: pulses at `hz(t)` through an exhaust-like filter, with the cycle
/// to cycle unevenness of a twin and some mechanical rasp. `seconds` long.
Signal EngineTone(const std::function<double(double)>& hz, double seconds, std::uint32_t seed);

// One function per sound; each makes the clip under its identifier name.
std::shared_ptr<const engine::AudioClip> MakeEngineLoop();
std::shared_ptr<const engine::AudioClip> MakeBrakeSqueal();
std::shared_ptr<const engine::AudioClip> MakeStartRev();
std::shared_ptr<const engine::AudioClip> MakeDoubleRev();
std::shared_ptr<const engine::AudioClip> MakeLaunch();
std::shared_ptr<const engine::AudioClip> MakeStartLights();
std::shared_ptr<const engine::AudioClip> MakeCrash();
std::shared_ptr<const engine::AudioClip> MakeTakeOff();
std::shared_ptr<const engine::AudioClip> MakeLanding();
std::shared_ptr<const engine::AudioClip> MakeBoost();
std::shared_ptr<const engine::AudioClip> MakeWallScrape();
std::shared_ptr<const engine::AudioClip> MakeRailingHit();
std::shared_ptr<const engine::AudioClip> MakeShout();
std::shared_ptr<const engine::AudioClip> MakeCarPassing();
std::shared_ptr<const engine::AudioClip> MakeHornCar();
std::shared_ptr<const engine::AudioClip> MakeHornSmall();
std::shared_ptr<const engine::AudioClip> MakeHornTruck();
std::shared_ptr<const engine::AudioClip> MakePickup();
std::shared_ptr<const engine::AudioClip> MakeCoin();
std::shared_ptr<const engine::AudioClip> MakeStar();
std::shared_ptr<const engine::AudioClip> MakeCountdownTick();
std::shared_ptr<const engine::AudioClip> MakeRankingTick();
std::shared_ptr<const engine::AudioClip> MakeTouch();
std::shared_ptr<const engine::AudioClip> MakeFanfare();
std::shared_ptr<const engine::AudioClip> MakeFireworks();
std::shared_ptr<const engine::AudioClip> MakeVictorySprint();
std::shared_ptr<const engine::AudioClip> MakeGameEnd();
std::shared_ptr<const engine::AudioClip> MakeSilence();
std::shared_ptr<const engine::AudioClip> MakeBgm1();
std::shared_ptr<const engine::AudioClip> MakeBgm2();
std::shared_ptr<const engine::AudioClip> MakeBgm3();
std::shared_ptr<const engine::AudioClip> MakeBgm4();
std::shared_ptr<const engine::AudioClip> MakeMenuTheme();

} // namespace content::sounds
