/*
 * Builds the objects of a race scene from its settings, without the controller, road builder or
 * spawner components, and records them in ThemedRaceParts for the wiring step. Theme and layer
 * matrix are applied first, then come templates, road, run-out, spawner and weather, and last the
 * riding parts. A template that cannot be spawned leaves a null or a missing list entry instead of
 * stopping the build.
 */
#include "content/race/themed_race.h"

#include <string>

#include "content/models/prefab_paths.h"
#include "content/race/race_layers.h"
#include "content/riding/riding_layers.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"

namespace content::race {

using engine::GameObject;
using engine::Vector3;

namespace {

namespace road = paths::road;

constexpr float kBlockerHeight = 4.f;

/// An active copy of a template under the inactive holder.
GameObject* Template(engine::Engine& e, std::string_view path, std::string name,
                     GameObject& holder) {
    GameObject* go = riding::SpawnTemplate(e, path, {}, &holder.transform());
    if (go) go->setName(std::move(name));
    return go;
}

// The holder is switched off before anything is put under it, so the templates sit in an inactive
// tree from the start.
void BuildTemplates(engine::Engine& e, const RaceSceneSettings& s, ThemedRaceParts& parts) {
    parts.templates = &e.CreateGameObject("Templates");
    parts.templates->SetActive(false);
    GameObject& holder = *parts.templates;
    if (GameObject* end = Template(e, templates::kFinishLine, "End", holder)) {
        parts.finish = FindFinishLineParts(*end);
        parts.riding.finishTemplate = end;
    }
    // The copy is named after the last part of the path: "Prefabs/Traffic/Van_White" gives
    // "Van_White", and a path without a slash is kept whole. A car that fails to spawn is left
    // out, so parts.traffic can be shorter than the model list.
    for (std::string_view model : s.trafficModels)
        if (GameObject* car = Template(e, TrafficCarPath(model),
                                       std::string(model.substr(model.rfind('/') + 1)), holder))
            parts.traffic.push_back(car);
    parts.fuelCan = Template(e, templates::kFuelCan, "FuelCan", holder);
    if (parts.fuelCan)
        if (engine::Transform* burst = parts.fuelCan->transform().Find(paths::kFuelCanBurst))
            parts.fuelBurst = burst->gameObject().GetComponent<engine::ParticleSystem>();
    // Its template builds nothing, so this is a bare object.
    parts.laneMarker = Template(e, templates::kLaneMarker, "cube", holder);
}

// A piece is recorded even when its template is missing, so parts.pieces[i] is always piece i;
// users must check its pointers.
void BuildRoad(engine::Engine& e, const RaceSceneSettings& s, ThemedRaceParts& parts) {
    engine::Transform& root = e.CreateGameObject("Road").transform();
    // Laid in order from the start line, piece 0 centred on it, as the road builder lays them.
    for (int i = 0; i < kRoadPieces; ++i)
        parts.pieces.push_back(BuildRoadPiece(e, *s.theme, s.variants[static_cast<std::size_t>(i)],
                                              i, road::kPieceLength * static_cast<float>(i),
                                              s.features, root));
    // Across the road at the near edge of the rearmost piece: whatever falls back is stopped
    // (a car meeting it removes itself).
    parts.wall = &riding::SolidBox(e, std::string(riding::tag::kWall),
                                   {2.f * (road::kWallX + 1.f), kBlockerHeight, 1.f},
                                   {0.f, kBlockerHeight * 0.5f, -0.5f});
    // The box is 1 deep and centred 0.5 behind this object, so its front face lies exactly on the
    // rear edge of piece 0 and does not reach into the road.
    parts.wall->transform().setPosition({0.f, 0.f, -road::kPieceLength * 0.5f});
    parts.wall->setTag(riding::tag::kWall);
    parts.roadBuilder = &e.CreateGameObject("dynamicMap");
}

void BuildRunOut(engine::Engine& e, const RaceSceneSettings& s, ThemedRaceParts& parts) {
    parts.runOut.object = &e.CreateGameObject("toend");
    parts.runOut.longs = road::kRunOutLength;
    // Beyond the road's far end: its component gathers the pieces and hides them at its start,
    // and until then they must not lie in the road (a body on two coincident static slabs sends
    // the physics world's contact search into endless recursion).
    const float first =
        road::kPieceLength * (static_cast<float>(kRoadPieces) - 0.5f) + road::kRunOutLength * 0.5f;
    // Piece i of the road is centred at length times i, so five pieces, for example, would end at
    // 4.5 lengths. Adding half a run-out length puts the first run-out piece's near edge exactly
    // there, and each further one starts where the last ends, so no two slabs overlap.
    for (int i = 0; i < kRunOutPieces; ++i)
        if (GameObject* piece =
                BuildRunOutPiece(e, *s.theme, first + road::kRunOutLength * static_cast<float>(i),
                                 parts.runOut.object->transform()))
            parts.runOut.pieces.push_back(piece);
}

// The points are children of the spawner, so they keep their spread across the road when it moves.
// Point i starts at x kSpawnPointX[i], kSpawnerAhead along z.
void BuildSpawner(engine::Engine& e, ThemedRaceParts& parts) {
    parts.spawner.object = &e.CreateGameObject("enemyfather");
    parts.spawner.object->transform().setPosition({0.f, 0.f, kSpawnerAhead});
    for (std::size_t i = 0; i < kSpawnPointX.size(); ++i) {
        GameObject& point =
            e.CreateGameObject("Point" + std::to_string(i), &parts.spawner.object->transform());
        point.transform().setLocalPosition({kSpawnPointX[i], 0.f, 0.f});
        parts.spawner.points.push_back(&point.transform());
    }
}

// The particle system is looked for on the copy's root only. Null means that the template is
// missing or that its root has none.
engine::ParticleSystem* Effect(engine::Engine& e, std::string_view path, std::string name,
                               GameObject& parent) {
    GameObject* go = riding::SpawnTemplate(e, path, {}, &parent.transform());
    if (!go) return nullptr;
    go->setName(std::move(name));
    return go->GetComponent<engine::ParticleSystem>();
}

void BuildWeather(engine::Engine& e, ThemedRaceParts& parts) {
    parts.weather.object = &e.CreateGameObject("weather");
    parts.weather.rain = Effect(e, paths::effect::kRain, "rain", *parts.weather.object);
    parts.weather.snow = Effect(e, paths::effect::kSnow, "snow", *parts.weather.object);
    parts.riding.weather = parts.weather.object;
}

} // namespace

// The theme pointer in the settings must not be null, as it is dereferenced unchecked. The
// settings are kept by address, not copied.
ThemedRaceParts BuildThemedRace(engine::Engine& e, const RaceSceneSettings& settings) {
    ThemedRaceParts parts;
    parts.settings = &settings;
    themes::ApplyTheme(e, *settings.theme);
    ApplyRaceLayerMatrix(e);
    BuildTemplates(e, settings, parts);
    BuildRoad(e, settings, parts);
    BuildRunOut(e, settings, parts);
    BuildSpawner(e, parts);
    BuildWeather(e, parts);
    // By now parts.riding already holds the finish template and the weather object, set by
    // BuildTemplates and BuildWeather; keep this call after both.
    riding::BuildRidingParts(e, *settings.theme, parts.riding);
    parts.modelList = &e.CreateGameObject("modelList_wishCamer");
    return parts;
}

} // namespace content::race
