/*
 * Defines what sets the three race scenes apart and registers a builder for each under its scene
 * name. Each settings object is a function-local static, made on first call and kept for the whole
 * run, so the registered builders can hold plain pointers to it. Nothing is built at registration;
 * a scene is assembled by BuildWiredRace when its builder is called.
 */
#include "content/race/race_scenes.h"

#include <string>

#include "content/models/prefab_paths.h"
#include "content/race/race_wiring.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"

namespace content::race {

namespace {

using Kind = RoadFeature::Kind;
using paths::kTraffic;

// Ramps sit on a lane, blocks and lamp posts on the verge; piece 0, where the bike waits, is
// kept clear. Lamp posts are placed clear of the layouts' own cones and barriers.
constexpr RoadFeature kCoastFeatures[] = {
    {1, Kind::LampPost, 1.f, 8.f},
    {2, Kind::Ramp, -4.5f, 0.f},
    {3, Kind::Block, 0.f, -10.f},
    {4, Kind::LampPost, -1.f, -8.f},
};
constexpr RoadFeature kCityFeatures[] = {
    {1, Kind::Block, 0.f, 10.f},
    {2, Kind::LampPost, -1.f, 0.f},
    {3, Kind::Ramp, 4.5f, 5.f},
    {4, Kind::LampPost, 1.f, -5.f},
};
// A lamp post uses only the sign of x: the one on piece 0 has x -1 and so stands at x -7.1, off
// the lanes.
constexpr RoadFeature kDesertFeatures[] = {
    {0, Kind::LampPost, -1.f, -10.f}, {1, Kind::Ramp, 1.5f, 10.f}, {2, Kind::Block, 0.f, 15.f},
    {3, Kind::LampPost, 1.f, 10.f},   {4, Kind::Ramp, -4.5f, 0.f},
};

// The three sets share out kTraffic indexes 0 to 17 with no model in two scenes. A car's horn is
// its index modulo 3, so these six (0, 1, 4, 5, 9, 16) give horns 0, 1, 1, 2, 0, 1; keep all three
// remainders present when swapping models.
const std::array<std::string_view, 6> kCoastTraffic = {kTraffic[0], kTraffic[1], kTraffic[4],
                                                       kTraffic[5], kTraffic[9], kTraffic[16]};
const std::array<std::string_view, 6> kCityTraffic = {kTraffic[2], kTraffic[6],  kTraffic[7],
                                                      kTraffic[8], kTraffic[14], kTraffic[15]};
const std::array<std::string_view, 6> kDesertTraffic = {kTraffic[3],  kTraffic[10], kTraffic[11],
                                                        kTraffic[12], kTraffic[13], kTraffic[17]};

} // namespace

const RaceSceneSettings& CoastRace() {
    static const RaceSceneSettings s{kRaceSceneNames[0], &themes::Coast(), true,
                                     {0, 1, 2, 3, 0},    kCoastFeatures,   kCoastTraffic};
    return s;
}

const RaceSceneSettings& CityRace() {
    static const RaceSceneSettings s{kRaceSceneNames[1], &themes::City(), false,
                                     {1, 0, 3, 2, 1},    kCityFeatures,   kCityTraffic};
    return s;
}

const RaceSceneSettings& DesertRace() {
    static const RaceSceneSettings s{kRaceSceneNames[2], &themes::Desert(), true,
                                     {2, 3, 0, 1, 2},    kDesertFeatures,   kDesertTraffic};
    return s;
}

const std::array<const RaceSceneSettings*, 3>& AllRaceScenes() {
    static const std::array<const RaceSceneSettings*, 3> all = {&CoastRace(), &CityRace(),
                                                                &DesertRace()};
    return all;
}

// The templates are registered first because the scene builders load them by path.
void RegisterRaceContent(engine::Engine& engine) {
    RegisterRaceTemplates(engine);
    for (const RaceSceneSettings* settings : AllRaceScenes())
        engine.sceneManager().Register(
            std::string(settings->sceneName),
            [settings](engine::Engine& e) { BuildWiredRace(e, *settings); });
}

} // namespace content::race
