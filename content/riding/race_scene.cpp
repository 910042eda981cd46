/*
 * Assembles a complete race scene from prefabs, colliders and engine components, collecting
 * references in one RaceSceneParts as it goes. BuildRaceScene runs the steps in order: theme, road
 * and obstacles, finish template, riding parts, and last the race controller, which takes its
 * references from what the earlier steps stored. RegisterRaceSceneContent has to run before it,
 * since it registers the finish template that the scene loads. A prefab that fails to load leaves
 * its part out and the build goes on.
 */
#include "content/riding/race_scene.h"

#include <cmath>
#include <string>

#include "content/models/prefab_paths.h"
#include "content/models/road_models.h"
#include "content/riding/riding_layers.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "game/race/game.h"

namespace content::riding {

using engine::GameObject;
using engine::Vector3;

namespace {

namespace road = paths::road;

// The pieces are placed by their centres, so the second one is centred on the start at z 0 and the
// road begins one and a half pieces behind it.
constexpr float kFirstPieceZ = -road::kPieceLength; ///< one piece behind the start
// The obstacles come 150 units apart along the road: the car at 150, the ramp at 300, the block at
// 450.
constexpr float kRampZ = 300.f;
constexpr float kRampX = -4.5f; ///< the left lane
constexpr float kTrafficZ = 150.f;
constexpr float kTrafficX = 1.5f; ///< just right of the centre line
constexpr float kBlockZ = 450.f;
constexpr float kParkHeight = 0.1f; ///< where the race controller parks the bike over the road

/// Dressed pieces up to the finish, then run-out pieces; returns the far end's z.
float LayRoad(engine::Engine& e, const themes::Theme& theme, engine::Transform& parent) {
    const float half = road::kPieceLength * 0.5f;
    // z is the near edge of the next piece. With pieces of 58 it starts at -87, and the centres
    // fall at -58, 0, 58 and so on.
    float z = kFirstPieceZ - half;
    for (int i = 0; z < kTestRaceDistance; ++i) {
        SpawnTemplate(e, paths::DressedPiecePath(theme.name, i % paths::theme::kDressedVariants),
                      {0.f, 0.f, z + half}, &parent);
        // Advances even when the piece failed to load, so the later pieces and the returned end
        // stay in place.
        z += road::kPieceLength;
    }
    const std::string runOut = paths::ThemePath(theme.name, paths::theme::kRunOutPiece);
    // Starts where the last dressed piece ended, which can be up to a piece past the finish, and
    // may itself overshoot. The colliders are therefore sized from the returned z, not from the
    // race distance.
    while (z < kTestRaceDistance + kRunOut) {
        SpawnTemplate(e, runOut, {0.f, 0.f, z + road::kRunOutLength * 0.5f}, &parent);
        z += road::kRunOutLength;
    }
    return z;
}

void BuildRoadColliders(engine::Engine& e, RaceSceneParts& parts, float start, float end) {
    const float length = end - start, middle = (start + end) * 0.5f;
    // One slab from wall to wall, its top the road surface at y 0.
    parts.road =
        &SolidBox(e, "RoadSurface", {2.f * road::kWallX + 2.f, 1.f, length}, {0.f, -0.5f, 0.f});
    parts.road->transform().setPosition({0.f, 0.f, middle});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.f : 1.f;
        GameObject& wall = SolidBox(e, side == 0 ? "WallLeft" : "WallRight", {0.6f, 1.2f, length},
                                    {0.f, 0.6f, 0.f});
        // The wall is 0.6 thick, so shifting it out by 0.3 puts its inner face exactly at kWallX.
        // The road slab reaches 1 past that face and so runs under the whole wall.
        wall.transform().setPosition({s * (road::kWallX + 0.3f), 0.f, middle});
        wall.setTag(tag::kWall);
        parts.walls[side] = &wall;
    }
}

void BuildTraffic(engine::Engine& e, RaceSceneParts& parts) {
    GameObject* car = SpawnTemplate(e, paths::kTraffic[4], {kTrafficX, 0.f, kTrafficZ});
    if (!car) return;
    car->setTag(tag::kEnemy);
    auto& body = car->AddComponent<engine::Rigidbody>();
    // Kinematic, so a collision cannot push the car; it moves only when code moves it.
    body.setIsKinematic(true);
    auto& hull = car->AddComponent<engine::BoxCollider>();
    hull.setSize({1.8f, 1.45f, 4.4f});
    hull.setCenter({0.f, 0.75f, 0.f});
    parts.trafficCar = car;
    // Wide enough to catch a bike that squeezes past in the next lane.
    GameObject& zone = SolidBox(e, "PassZone", {road::kLaneWidth * 2.f + 1.8f, 3.f, 4.4f},
                                {0.f, 1.5f, 0.f}, &car->transform());
    // A trigger reports the bike without stopping it. The zone reaches one lane width beyond each
    // side of the hull and, as the car's child, travels with it. Both carry the same tag, so only
    // the trigger flag tells a near pass from a crash.
    zone.GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    zone.setTag(tag::kEnemy);
    parts.passZone = &zone;
}

// Only pairs an empty object with a clip name; no audio component is added here.
SoundObject Sound(engine::Engine& e, engine::Transform& parent, std::string_view clip) {
    GameObject& go = e.CreateGameObject("Sound " + std::string(clip), &parent);
    return {&go, clip};
}

} // namespace

// The position is local to the parent, or in the world when there is none. Returns null when the
// prefab does not load, so callers that use the result must check it.
GameObject* SpawnTemplate(engine::Engine& e, std::string_view path, const Vector3& at,
                          engine::Transform* parent) {
    const engine::Prefab* prefab = e.resources().Load(path);
    if (!prefab) return nullptr;
    GameObject& go = e.Instantiate(*prefab, parent);
    go.transform().setLocalPosition(at);
    return &go;
}

// Adds no rigid body, so the box is fixed scenery unless its parent has one. The centre is an
// offset within the object, which the caller then places.
GameObject& SolidBox(engine::Engine& e, std::string name, const Vector3& size,
                     const Vector3& center, engine::Transform* parent) {
    GameObject& go = e.CreateGameObject(std::move(name), parent);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter(center);
    return go;
}

GameObject* BuildRamp(engine::Engine& e, const Vector3& at, engine::Transform* parent) {
    GameObject* ramp = SpawnTemplate(e, paths::kRamp, at, parent);
    if (!ramp) return nullptr;
    ramp->setTag(tag::kJump);
    // A thin slab along the slope: the ground probe lands on its top face.
    const float slope = std::atan2(models::kRampHeight, models::kRampLength);
    const float along = std::hypot(models::kRampHeight, models::kRampLength);
    // The box is 0.2 thick and centred 0.1 down, so its top face passes through the object's
    // origin. Placing that origin at half the ramp's height and tilting it makes the top run from
    // the road to the full height. A rise of 3 over a run of 4, for example, would give a slab 5
    // long tilted by 36.9 degrees.
    GameObject& face = SolidBox(e, "Slope", {models::kRampWidth, 0.2f, along}, {0.f, -0.1f, 0.f},
                                &ramp->transform());
    face.transform().setLocalPosition({0.f, models::kRampHeight * 0.5f, 0.f});
    face.transform().setLocalEulerAngles({-slope * engine::Mathf::Rad2Deg, 0.f, 0.f});
    // The collider is on this child and not on the ramp's root, so it needs the tag as well.
    face.setTag(tag::kJump);
    return ramp;
}

GameObject& BuildRoadsideBlock(engine::Engine& e, float z, engine::Transform* parent) {
    const Vector3 size{1.f, 1.1f, 2.4f};
    GameObject& block = SolidBox(e, "RoadsideBlock", size, {0.f, size.y * 0.5f, 0.f}, parent);
    // Leaves a gap of 0.05 between the block and the left wall's inner face, so the block takes up
    // the outermost 1.05 of the road.
    block.transform().setLocalPosition({-(road::kWallX - size.x * 0.5f - 0.05f), 0.f, z});
    block.setTag(tag::kHardScenery);
    auto material = engine::Material::Create(engine::Color(0.62f, 0.6f, 0.56f));
    GameObject& look = e.CreateGameObject("Concrete", &block.transform());
    // The collider is raised by its centre and the mesh by this child's position, both by half the
    // height, so the two coincide.
    look.transform().setLocalPosition({0.f, size.y * 0.5f, 0.f});
    look.AddComponent<engine::MeshRenderer>(engine::meshes::Box(size), material);
    return block;
}

RaceSounds BuildRaceSounds(engine::Engine& e) {
    engine::Transform& parent = e.CreateGameObject("Sounds").transform();
    RaceSounds s;
    s.engine = Sound(e, parent, "kaichesheng");
    s.brake = Sound(e, parent, "shache");
    s.boost = Sound(e, parent, "jiasu");
    s.takeOff = Sound(e, parent, "qifei");
    s.landing = Sound(e, parent, "luodi");
    s.wall = Sound(e, parent, "touchwall");
    s.crash = Sound(e, parent, "zhuangche");
    s.shout = Sound(e, parent, "jiaosheng");
    s.countdown = Sound(e, parent, "daojishi");
    s.victory = Sound(e, parent, "shengli");
    s.victorySprint = Sound(e, parent, "shengLiChongCi");
    s.touch = Sound(e, parent, "touch");
    constexpr std::array<std::string_view, 4> kTracks = {"BGM1", "BGM2", "BGM3", "BGM4"};
    for (std::size_t i = 0; i < kTracks.size(); ++i)
        s.backgroundTracks[i] = Sound(e, parent, kTracks[i]);
    return s;
}

void RegisterRaceSceneContent(engine::Engine& engine) {
    RegisterRidingTagsAndLayers(engine);
    engine.resources().Register(std::string(kEndTemplate), [](GameObject& root) {
        // If the arch does not load, the template still exists, only with nothing under it.
        if (const engine::Prefab* arch = root.engine().resources().Load(paths::kFinishArch))
            root.engine().Instantiate(*arch, &root.transform());
    });
}

RaceSceneParts BuildRaceScene(engine::Engine& e, const themes::Theme& theme) {
    RaceSceneParts parts;
    themes::ApplyTheme(e, theme);
    if (auto* world = e.GetSystem<engine::PhysicsWorld>())
        // A thrown rider must not tangle with the bike he fell off.
        world->IgnoreLayerCollision(kBikeLayer, kRiderLayer);

    engine::Transform& roadRoot = e.CreateGameObject("Road").transform();
    // Must match the z at which LayRoad begins, or the colliders and the visible road part ways.
    parts.roadStart = kFirstPieceZ - road::kPieceLength * 0.5f;
    parts.roadEnd = LayRoad(e, theme, roadRoot);
    BuildRoadColliders(e, parts, parts.roadStart, parts.roadEnd);
    parts.ramp = BuildRamp(e, {kRampX, 0.f, kRampZ});
    BuildTraffic(e, parts);
    parts.roadsideBlock = &BuildRoadsideBlock(e, kBlockZ);

    if (const engine::Prefab* end = e.resources().Load(kEndTemplate)) {
        parts.finishTemplate = &e.Instantiate(*end);
        parts.finishTemplate->setName("End");
        // Kept inactive because it is a template to copy, not the finish line itself.
        parts.finishTemplate->SetActive(false);
    }

    BuildRidingParts(e, theme, parts);
    parts.weather = &e.CreateGameObject("Weather");
    // Has to come last: it copies references out of parts once, so anything stored there later
    // would not reach the race.
    AddRaceController(e, parts);
    return parts;
}

void BuildRidingParts(engine::Engine& e, const themes::Theme& theme, RaceSceneParts& parts) {
    const Vector3 start{0.f, kParkHeight, 0.f};
    parts.bike = BuildBikeBody(e, start);
    parts.bikeModel = SpawnTemplate(e, paths::kBikes[0], start, parts.bike.mainbody);
    if (parts.bikeModel) {
        // SpawnTemplate put the model at the start position relative to mainbody, but the body
        // already stands there; without this reset the parking height of 0.1 would count twice.
        parts.bikeModel->transform().setLocalPosition({});
        // The rider is fitted to the bike model, so without a model there is no rider either.
        parts.rider = BuildRiderRig(e, *parts.bike.mainbody, parts.bikeModel->transform());
    }
    parts.camera = BuildCameraRig(e, start);

    // The dome object exists even if the backdrop fails to load, so its reference is always set.
    parts.skyDome = &e.CreateGameObject("SkyDome");
    SpawnTemplate(e, paths::ThemePath(theme.name, paths::theme::kBackdrop), {},
                  &parts.skyDome->transform());
    parts.sounds = BuildRaceSounds(e);
    parts.garageCameras = &e.CreateGameObject("cameras");
    parts.garageCameras->transform().setPosition(start);
}

motoway::game& AddRaceController(engine::Engine& e, RaceSceneParts& parts) {
    auto& race = e.CreateGameObject("game").AddComponent<motoway::game>();
    // Each reference is set only if its part was built, so a partly filled RaceSceneParts is
    // accepted and the other fields keep their defaults.
    if (parts.bike.body) race.player = parts.bike.body->transform();
    // Both fields refer to the bike body, so this must follow the line that sets player.
    race.game_core = race.player;
    if (parts.bikeModel) race.car = *parts.bikeModel;
    if (parts.finishTemplate) race.End = parts.finishTemplate->transform();
    if (parts.garageCameras) race.cameras = parts.garageCameras->transform();
    if (parts.weather) race.wether = *parts.weather;
    parts.race = &race;
    return race;
}

} // namespace content::riding
