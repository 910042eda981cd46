/*
 * Puts the game's components on the objects that BuildThemedRace has made and links them to one
 * another. The race controller comes first, since the car templates, the lane setting and the road
 * builder are stored in it. Optional parts that are null are skipped, so a scene lacking a
 * template still gets the rest of its components.
 */
#include "content/race/race_wiring.h"

#include "content/models/prefab_paths.h"
#include "content/riding/race_wiring.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/race/game.h"
#include "game/road/dynamic_map.h"
#include "game/road/impactor.h"
#include "game/road/line_list.h"
#include "game/road/toendscene.h"
#include "game/road/weather.h"
#include "game/traffic/enemyfather.h"

namespace content::race {

namespace {

namespace road = paths::road;
using riding::WhileAsleep;

// Returns null when there is no run-out object, and the road builder's toend is then null too.
motoway::toendscene* AttachRunOut(const RunOutParts& runOut) {
    if (!runOut.object) return nullptr;
    auto& toend = runOut.object->AddComponent<motoway::toendscene>();
    toend.longs = runOut.longs;
    return &toend;
}

// Each piece has its own line_list, while the marker is one template shared by them all.
void AttachLanePath(const RoadPieceParts& piece, engine::GameObject* marker) {
    if (!piece.lanePath) return;
    auto& lanes = piece.lanePath->AddComponent<motoway::line_list>();
    lanes.road_width = kLanePathHalfWidth;
    lanes.road_number = kLaneCount;
    lanes.cube = marker;
}

void AttachImpactors(const RoadPieceParts& piece) {
    for (const Knockable& k : piece.knockables) {
        if (!k.object) continue;
        // The creation step reads the kind (a lamp post is made heavy), so the kind goes in
        // before the object wakes.
        WhileAsleep(*k.object, [&k] { k.object->AddComponent<motoway::Impactor>().imp = k.kind; });
    }
}

// The caller checks that parts.roadBuilder is not null before coming here.
motoway::dynamicMap& AttachRoadBuilder(ThemedRaceParts& parts) {
    auto& map = parts.roadBuilder->AddComponent<motoway::dynamicMap>();
    for (const RoadPieceParts& piece : parts.pieces) {
        if (!piece.piece) continue;
        // The object and its length are pushed together, and a piece that failed to build adds
        // neither, so entry k of both lists is always the same piece. After a skipped piece the
        // later ones move up, and k is no longer the index in parts.pieces.
        map.mapObjList.emplace_back(piece.piece);
        map.mapintervallist.push_back(road::kPieceLength);
        AttachLanePath(piece, parts.laneMarker);
        AttachImpactors(piece);
    }
    map.mapinterval = road::kPieceLength;
    map.wall = parts.wall;
    map.toend = AttachRunOut(parts.runOut);
    map.changeEndScene = true;
    map.openDynamicMap = true;
    return map;
}

void AttachWeather(const WeatherParts& w) {
    if (!w.object) return;
    auto& weather = w.object->AddComponent<motoway::weather>();
    weather.rain = w.rain;
    weather.snow = w.snow;
}

// Without a fuel can the spawner is still attached, with nothing added to its proplist.
void AttachSpawner(const SpawnerParts& spawner, engine::GameObject* fuelCan) {
    if (!spawner.object) return;
    auto& father = spawner.object->AddComponent<motoway::enemyfather>();
    if (fuelCan) father.proplist.emplace_back(fuelCan->transform());
}

} // namespace

motoway::game& AttachThemedRaceComponents(engine::Engine& engine, ThemedRaceParts& parts) {
    motoway::game& race = riding::AddRaceController(engine, parts.riding);
    // With no settings this is false.
    race.hasrow = parts.settings && parts.settings->hasrow;
    for (engine::GameObject* car : parts.traffic)
        race.enemylist.emplace_back(car);
    riding::AttachRaceComponents(engine, parts.riding);
    if (parts.roadBuilder) race.map = AttachRoadBuilder(parts);
    // On the lane-following scenes the road builder hands the spawner its lane cursor at its
    // start, and the spawner puts the cars on the lanes itself.
    AttachSpawner(parts.spawner, parts.fuelCan);
    AttachWeather(parts.weather);
    return race;
}

// The returned parts keep a pointer to the settings, which must therefore outlive them.
ThemedRaceParts BuildWiredRace(engine::Engine& engine, const RaceSceneSettings& settings) {
    ThemedRaceParts parts = BuildThemedRace(engine, settings);
    AttachThemedRaceComponents(engine, parts);
    return parts;
}

} // namespace content::race
