/*
 * Keeps one constant table that ties a sound's name to its kind, tempo and maker function.
 * RegisterSounds walks the table and calls `make` only when it gets no clip from a file, while
 * FindSoundRecipe scans it for one name. The span and the pointer handed out refer to static
 * storage, so they stay valid while the program runs.
 */
#include "content/sounds/recipes.h"

#include <algorithm>
#include <array>

namespace content::sounds {

namespace {
using K = SoundRecipe::Kind;
// A tempo above 0 marks a row as music, which RegisterSounds leaves in its file; the engine loop
// has 0 and is treated like an effect there. Fewer rows than the array size would still compile
// and leave entries with a null `make`.
constexpr std::array<SoundRecipe, 33> kRecipes = {{
    {"shache", K::Effect, 0, MakeBrakeSqueal},
    {"kaishi", K::Effect, 0, MakeStartRev},
    {"kaishihou1", K::Effect, 0, MakeDoubleRev},
    {"kaishihou2", K::Effect, 0, MakeLaunch},
    {"kaishideng", K::Effect, 0, MakeStartLights},
    {"kaichesheng", K::Loop, 0, MakeEngineLoop},
    {"zhuangche", K::Effect, 0, MakeCrash},
    {"zhujiemian", K::Loop, 96, MakeMenuTheme},
    {"shengliyanhua", K::Effect, 0, MakeFireworks},
    {"shengli", K::Effect, 0, MakeFanfare},
    {"touch", K::Effect, 0, MakeTouch},
    {"getprop", K::Effect, 0, MakePickup},
    {"getmoney", K::Effect, 0, MakeCoin},
    {"jiasu", K::Effect, 0, MakeBoost},
    {"sanxing", K::Effect, 0, MakeStar},
    {"qifei", K::Effect, 0, MakeTakeOff},
    {"luodi", K::Effect, 0, MakeLanding},
    {"gameend", K::Effect, 0, MakeGameEnd},
    {"jiaosheng", K::Effect, 0, MakeShout},
    {"BGM1", K::Loop, 120, MakeBgm1},
    {"BGM2", K::Loop, 150, MakeBgm2},
    {"BGM3", K::Loop, 112, MakeBgm3},
    {"BGM4", K::Loop, 128, MakeBgm4},
    {"touchwall", K::Effect, 0, MakeWallScrape},
    {"zhuangjilangan", K::Effect, 0, MakeRailingHit},
    {"mingci", K::Effect, 0, MakeRankingTick},
    {"shengLiChongCi", K::Effect, 0, MakeVictorySprint},
    {"jingGuoChe", K::Effect, 0, MakeCarPassing},
    {"after1", K::Effect, 0, MakeHornCar},
    {"after2", K::Effect, 0, MakeHornSmall},
    {"after3", K::Effect, 0, MakeHornTruck},
    {"daojishi", K::Effect, 0, MakeCountdownTick},
    {"null_", K::Effect, 0, MakeSilence},
}};
} // namespace

std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

const SoundRecipe* FindSoundRecipe(std::string_view name) {
    // The match is exact, including upper and lower case.
    auto it = std::find_if(kRecipes.begin(), kRecipes.end(),
                           [&](const SoundRecipe& r) { return r.name == name; });
    return it == kRecipes.end() ? nullptr : &*it;
}

} // namespace content::sounds
