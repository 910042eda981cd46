#pragma once
// One builder for the three race scenes: a theme's road of recycled pieces with its lane paths,
// knockables, ramps and hard blocks, the blocker behind the start, the run-out, the traffic
// spawner with its points, the templates the game copies (cars, fuel can, lane marker, finish
// line) under an inactive holder, the weather, the bike, rider, camera rig, sky and sounds of
// the riding work. Engine components only: the game's components go on in the wiring, which
// finds everything it references in ThemedRaceParts.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "content/race/race_road.h"
#include "content/race/race_templates.h"
#include "content/riding/race_scene.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace content::race {

/// Road pieces laid end to end; with 58 each the road ahead of the rider always reaches past
/// the traffic spawner, 125 units ahead, even just before the rearmost piece is recycled.
inline constexpr int kRoadPieces = 5;
inline constexpr int kRunOutPieces = 3;
/// The traffic spawner's points across the lanes (no more than there are lanes: the spawner's
/// point count also bounds the lane it picks for lane-following cars).
inline constexpr std::array<float, 4> kSpawnPointX = {4.5f, 1.5f, -1.5f, -4.5f};
inline constexpr float kSpawnerAhead = 125.f;

/// What differs between the scenes.
struct RaceSceneSettings {
    std::string_view sceneName;
    const themes::Theme* theme = nullptr;
    bool hasrow = false;                     ///< lane-following traffic
    std::array<int, kRoadPieces> variants{}; ///< dressed layout of each piece
    std::span<const RoadFeature> features;
    std::span<const std::string_view> trafficModels; ///< paths of paths::kTraffic
};

struct RunOutParts {
    engine::GameObject* object = nullptr; ///< `toendscene` goes here; active at the start
    std::vector<engine::GameObject*> pieces;
    float longs = 0.f;
};

struct SpawnerParts {
    engine::GameObject* object = nullptr; ///< `enemyfather` goes here
    std::vector<engine::Transform*> points;
};

struct WeatherParts {
    engine::GameObject* object = nullptr; ///< `weather` goes here; the race's `wether`
    engine::ParticleSystem* rain = nullptr;
    engine::ParticleSystem* snow = nullptr;
};

struct ThemedRaceParts {
    const RaceSceneSettings* settings = nullptr;
    /// The bike, rider, camera rig, sky, sounds, garage cameras, the finish-line template
    /// (`finishTemplate`) and the weather object (`weather`); `race` is set by the wiring.
    riding::RaceSceneParts riding;
    engine::GameObject* templates = nullptr;     ///< inactive; its children are copied active
    FinishLineParts finish;                      ///< the template `End`
    std::vector<engine::GameObject*> traffic;    ///< car templates: the race's `enemylist`
    engine::GameObject* fuelCan = nullptr;       ///< the spawner's `proplist`
    engine::ParticleSystem* fuelBurst = nullptr; ///< the can's "par"
    engine::GameObject* laneMarker = nullptr;    ///< the lane paths' `cube`
    engine::GameObject* roadBuilder = nullptr;   ///< `dynamicMap` goes here
    std::vector<RoadPieceParts> pieces;          ///< in road order: `mapObjList`
    engine::GameObject* wall = nullptr;          ///< the blocker behind the start
    RunOutParts runOut;
    SpawnerParts spawner;
    WeatherParts weather;
    engine::GameObject* modelList = nullptr; ///< `modelList_wishCamer` goes here
};

/// Builds the scene into the engine's scene being built.
ThemedRaceParts BuildThemedRace(engine::Engine& engine, const RaceSceneSettings& settings);

} // namespace content::race
