#include "content/race/race_templates.h"

#include <iterator>
#include <string>

#include "content/models/prefab_paths.h"
#include "content/models/traffic_models.h"
#include "content/race/race_layers.h"
#include "content/riding/riding_layers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/audio/musicclass.h"
#include "game/road/end.h"
#include "game/road/fuel.h"
#include "game/traffic/ai_npc.h"

namespace content::race {

using engine::GameObject;
using engine::Vector3;

namespace {

namespace road = paths::road;

constexpr float kCarMass = 1200.f;
/// Above the road, so the pass zone never counts the road it drives on as touching.
constexpr float kPassZoneLift = 0.1f;
constexpr float kPassZoneHeight = 3.f;
/// The hanging boards of the run-out's two start objects stand this high; their arches reach
/// down to the road.
constexpr float kStartObjectHeight = 7.f;
constexpr float kStartSpacing = 100.f; ///< where the run-out puts them: 100 and 200 ahead

/// Fills `root` with what the template at `path` builds; false when there is none.
bool BuildInto(GameObject& root, std::string_view path) {
    const engine::Prefab* prefab = root.engine().resources().Load(path);
    if (!prefab) return false;
    prefab->Build(root);
    return true;
}

GameObject* Child(GameObject& parent, std::string name, std::string_view path = {}) {
    engine::Engine& e = parent.engine();
    if (path.empty()) return &e.CreateGameObject(std::move(name), &parent.transform());
    const engine::Prefab* prefab = e.resources().Load(path);
    if (!prefab) return nullptr;
    GameObject& go = e.Instantiate(*prefab, &parent.transform());
    go.setName(std::move(name));
    return &go;
}

/// The three horns taken in turn down the model list, so every scene hears all of them.
motoway::musicclass HornOf(std::string_view modelPath) {
    constexpr motoway::musicclass kHorns[] = {
        motoway::musicclass::after1, motoway::musicclass::after2, motoway::musicclass::after3};
    std::size_t index = 0;
    while (index < paths::kTraffic.size() && paths::kTraffic[index] != modelPath)
        ++index;
    return kHorns[index % std::size(kHorns)];
}

void BuildTrafficCar(GameObject& root, std::string_view modelPath) {
    BuildInto(root, modelPath);
    const Vector3 size = models::VehicleSize(models::VehicleKindOf(modelPath));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setMass(kCarMass);
    body.setCenterOfMass({0.f, size.y * 0.35f, 0.f});
    // The controller sets the heading; a knock from the bike must not tip the car over.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    auto& zone = root.AddComponent<engine::BoxCollider>();
    zone.setIsTrigger(true);
    zone.setSize({size.x + 2.f * kPassZoneReach, kPassZoneHeight, size.z});
    zone.setCenter({0.f, kPassZoneLift + kPassZoneHeight * 0.5f, 0.f});
    GameObject& hull = root.engine().CreateGameObject(std::string(kCarHull), &root.transform());
    auto& box = hull.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter({0.f, size.y * 0.5f, 0.f});
    riding::SetLayerRecursively(root, kTrafficLayer);
    root.setTag(riding::tag::kEnemy);
    hull.setTag(riding::tag::kEnemy);
    // On the template itself: a copy is rebuilt from here, and the spawner swaps this for the
    // lane follower on roads whose traffic keeps to the lanes.
    root.AddComponent<motoway::AI_NPC>().afterhorn_music = HornOf(modelPath);
}

void BuildFuelCan(GameObject& root) {
    BuildInto(root, paths::kFuelCan);
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setSize(kFuelTrigger);
    riding::SetLayerRecursively(root, kPickupLayer);
    auto& can = root.AddComponent<motoway::fuel>();
    if (engine::Transform* burst = root.transform().Find(paths::kFuelCanBurst))
        can.par = burst->gameObject().GetComponent<engine::ParticleSystem>();
}

void BuildLanePath(GameObject& root) {
    root.setTag(riding::tag::kLaneList);
    const float spacing = road::kPieceLength / static_cast<float>(kLanePoints);
    for (int k = 0; k < kLanePoints; ++k) {
        GameObject& point =
            root.engine().CreateGameObject("Point" + std::to_string(k), &root.transform());
        point.transform().setLocalPosition(
            {0.f, 0.f, -road::kPieceLength * 0.5f + spacing * (static_cast<float>(k) + 0.5f)});
    }
}

void BuildFinishLine(GameObject& root) {
    Child(root, "Arch", paths::kFinishArch);
    // The board is a template of its own: the run-out copies it, and a copy of an object kept
    // under an inactive holder comes out active.
    GameObject* holder = Child(root, "Templates");
    Child(*holder, "plane", paths::kDistanceBoard);
    holder->SetActive(false);
    float ahead = 0.f;
    for (std::string_view name : {kFinishStart1, kFinishStart2}) {
        GameObject* start = Child(root, std::string(name));
        ahead += kStartSpacing;
        start->transform().setLocalPosition({0.f, kStartObjectHeight, ahead});
        if (GameObject* arch = Child(*start, "Arch", paths::kFinishArch))
            arch->transform().setLocalPosition({0.f, -kStartObjectHeight, 0.f});
    }
    // The race places a copy of this template at the finish, so the run-out's markers go on
    // the template.
    const FinishLineParts found = FindFinishLineParts(root);
    auto& markers = root.AddComponent<motoway::end>();
    markers.plane = found.plane;
    markers.start1 = found.start1;
    markers.start2 = found.start2;
}

} // namespace

std::string TrafficCarPath(std::string_view modelPath) {
    return std::string(templates::kTrafficPrefix) +
           std::string(modelPath.substr(modelPath.rfind('/') + 1));
}

FinishLineParts FindFinishLineParts(GameObject& root) {
    auto find = [&root](std::string_view path) -> GameObject* {
        engine::Transform* t = root.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    return {&root, find(kFinishBoard), find(kFinishStart1), find(kFinishStart2)};
}

void RegisterRaceTemplates(engine::Engine& engine) {
    RegisterRaceLayers(engine);
    engine::Resources& r = engine.resources();
    for (std::string_view model : paths::kTraffic)
        r.Register(TrafficCarPath(model),
                   [model](GameObject& root) { BuildTrafficCar(root, model); });
    r.Register(std::string(templates::kFuelCan), BuildFuelCan);
    r.Register(std::string(templates::kLanePath), BuildLanePath);
    r.Register(std::string(templates::kLaneMarker), [](GameObject&) {});
    r.Register(std::string(templates::kFinishLine), BuildFinishLine);
}

} // namespace content::race
