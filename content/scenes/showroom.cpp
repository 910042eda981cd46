/*
 * Stages the game's models and effects in a row of bays along x and points a camera tour at them.
 * MakeStudio creates the shared meshes once at registration, and the scene callbacks hold on to
 * them. BuildShowroom then sets the light and sky, fills the bays one after another and adds the
 * camera. Most bays work through Spawn, which places a prefab, and Turntable, which gives it a
 * turning stand. The scenes registered here all build the full set of bays and differ only in the
 * stops given to the tour.
 */
#include "content/scenes/showroom.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/models/models.h"
#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "content/models/rider_model.h"
#include "content/models/rider_pose.h"
#include "content/models/traffic_models.h"
#include "content/scenes/showroom_effect_loop.h"
#include "content/scenes/showroom_previews.h"
#include "content/scenes/showroom_sheets.h"
#include "content/scenes/showroom_tour.h"
#include "content/scenes/showroom_turntable.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"

namespace content::scenes {

namespace p = palette;
using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector3;

namespace {

/// Where each bay of the showroom stands; far enough apart that fog hides the others.
constexpr float kBayStep = 220.f;
// The value is used as a position along the row, as an index into kBayNames and as a scene number,
// so the order here, the names and kBayCount must change together.
enum Bay : int { kBikes, kWorld, kTraffic, kEffects, kTrophies, kCoast, kCity, kDesert };
constexpr int kBayCount = 8;
constexpr std::array<std::string_view, kBayCount> kBayNames = {
    "bikes", "world", "traffic", "effects", "trophies", "coast", "city", "desert"};

// Bay 2, for example, starts at x 440. The bays' builders add their own local offsets to this
// point.
Vector3 BayOrigin(int bay) {
    return {kBayStep * static_cast<float>(bay), 0.f, 0.f};
}

// Geometry shared by the stands of each load. It is handed out as const, so building a scene can't
// alter what the next one uses.
struct Studio {
    std::shared_ptr<engine::Mesh> turntable, turntableRim, floor, pedestal;
    std::shared_ptr<engine::Material> floorMaterial;
};

std::shared_ptr<const Studio> MakeStudio() {
    auto s = std::make_shared<Studio>();
    MeshBuilder t;
    t.color = p::kCharcoal;
    t.AddCylinder(1.6f, 1.65f, 0.14f, 32, Placement::At({0.f, 0.07f, 0.f}));
    t.color = p::kGraphite;
    // The base disc spans heights 0 to 0.14 and this one 0.14 to 0.16. Turntable puts its top at
    // 0.16, so a change in thickness here must be repeated there.
    t.AddCylinder(1.5f, 1.5f, 0.02f, 32, Placement::At({0.f, 0.15f, 0.f}));
    s->turntable = t.Build(true);
    MeshBuilder rim;
    rim.color = Color::Hex(0x4fd8ff);
    rim.AddTorus(1.64f, 0.022f, 48, 4, Placement::At({0.f, 0.1f, 0.f}));
    s->turntableRim = rim.Build();
    // The floor is 220 * 8 + 400 = 2160 wide, which covers the row of bays with room to spare at
    // both ends.
    s->floor = engine::meshes::Plane(kBayStep * static_cast<float>(kBayCount) + 400.f, 700.f, 40,
                                     20, engine::Vector2(360.f, 70.f));
    s->floorMaterial = engine::Material::Create(Color::White());
    s->floorMaterial->texture =
        engine::textures::Checker(256, 8, Color::Hex(0x262b35), Color::Hex(0x2d323d));
    MeshBuilder ped;
    ped.color = p::kCharcoal;
    // The pedestal stands on its origin and is 1.1 tall; the effect mounts are set at 1.4, just
    // above it.
    ped.AddCylinder(0.5f, 0.6f, 1.1f, 16, Placement::At({0.f, 0.55f, 0.f}));
    ped.color = Color::Hex(0x4fd8ff);
    ped.AddTorus(0.5f, 0.02f, 24, 4, Placement::At({0.f, 1.1f, 0.f}));
    s->pedestal = ped.Build(true);
    return s;
}

void SetStudioLook(Engine& e) {
    // Without a renderer the sky and fog are skipped, but the light is still created.
    if (auto* renderer = e.GetSystem<engine::Renderer>()) {
        engine::RenderSettings& s = renderer->settings();
        s.skyZenith = Color::Hex(0x0c1220);
        s.skyHorizon = Color::Hex(0x3a4660);
        s.skyGround = Color::Hex(0x161a22);
        s.sunSize = 0.f;
        s.ambientSky = Color(0.36f, 0.42f, 0.55f);
        s.ambientGround = Color(0.18f, 0.17f, 0.19f);
        s.fog = true;
        s.fogColor = Color::Hex(0x3a4660); // the horizon: far bays melt into the sky
        s.fogStart = 45.f;
        // Kept below the 220 between bays, so a neighbouring bay's centre lies wholly in fog.
        // Raising it past that distance would let it show through.
        s.fogEnd = 190.f;
    }
    GameObject& key = e.CreateGameObject("Key Light");
    key.transform().setEulerAngles({36.f, 28.f, 0.f});
    auto& light = key.AddComponent<engine::Light>();
    light.color = Color::Hex(0xfff0dc);
    light.intensity = 1.1f;
}

/// An instance of `path` at `at` (local to `parent` when given); the template's own offset and
/// turn are kept on top (effects come aimed backwards along the bike, rain comes from above).
GameObject* Spawn(Engine& e, std::string_view path, const Vector3& at, float yaw = 0.f,
                  engine::Transform* parent = nullptr) {
    const engine::Prefab* prefab = e.resources().Load(path);
    // A prefab that can't be loaded yields null, so callers that use the result have to test it.
    if (!prefab) return nullptr;
    GameObject& go = e.Instantiate(*prefab, parent);
    // The template's own rotation is applied first and the yaw on top of it, so the yaw turns the
    // already aimed object about its parent's vertical.
    const engine::Quaternion turned =
        engine::Quaternion::Euler(0.f, yaw, 0.f) * go.transform().localRotation();
    // The offset is added as it stands and isn't turned by the yaw. A template raised by 2 and
    // spawned at height 1 ends up at 3.
    go.transform().setLocalPosition(glm::vec3(at) + glm::vec3(go.transform().localPosition()));
    go.transform().setLocalRotation(turned);
    return &go;
}

/// A turntable at `at` turning at `speed` degrees a second; returns its top, to stand models on.
engine::Transform& Turntable(Engine& e, const Studio& studio, const Vector3& at, float speed,
                             float scale = 1.f, float startYaw = 0.f) {
    GameObject& base = e.CreateGameObject("Turntable");
    base.transform().setPosition(at);
    // Only the width and depth are scaled, so the stand keeps its height and the top stays level
    // with the surface at 0.16.
    base.transform().setLocalScale({scale, 1.f, scale});
    const auto surfaces = models::SharedSurfaces();
    base.AddComponent<engine::MeshRenderer>(studio.turntable, surfaces->solid);
    models::AddPart(base, "Rim", studio.turntableRim, surfaces->glow);
    // The top is a separate object and not a child of the base. Otherwise the base's scale would
    // stretch the models, and the base would have no reason to stay still while they turn.
    GameObject& top = e.CreateGameObject("Top");
    top.transform().setPosition(glm::vec3(at) + glm::vec3(0.f, 0.16f, 0.f));
    top.transform().setEulerAngles({0.f, startYaw, 0.f});
    top.AddComponent<ShowroomTurntable>().degreesPerSecond = speed;
    return top.transform();
}

/// A bike with its rider posed on it, and (optionally) its boost flame burning.
GameObject* RiddenBike(Engine& e, std::string_view bikePath, engine::Transform& parent,
                       bool boosting) {
    // Placed at the parent's origin without a turn, so the caller decides position and heading
    // through the parent.
    GameObject* bike = Spawn(e, bikePath, {}, 0.f, &parent);
    if (!bike) return nullptr;
    Spawn(e, paths::kBikeShadow, {}, 0.f, &bike->transform());
    // The seat's local position serves as the rider's, because the rider is made a child of the
    // bike. The rider must exist before he can be posed against the bike.
    if (const engine::Transform* seat = bike->transform().Find(paths::bike::kSeat)) {
        if (GameObject* rider =
                Spawn(e, paths::kRider, seat->localPosition(), 0.f, &bike->transform()))
            models::PoseRiderOnBike(rider->transform(), bike->transform());
    }
    if (boosting)
        if (const engine::Transform* flame = bike->transform().Find(paths::bike::kBoostFlame)) {
            // Flame and aura share the one anchor on the bike. The loop component goes on the
            // bike, their common parent, after both are in place.
            Spawn(e, paths::effect::kBoostFlame, flame->localPosition(), 0.f, &bike->transform());
            Spawn(e, paths::effect::kBoostAura, flame->localPosition(), 0.f, &bike->transform());
            bike->AddComponent<ShowroomEffectLoop>();
        }
    return bike;
}

void BuildBikesBay(Engine& e, const Studio& studio) {
    const Vector3 o = BayOrigin(kBikes);
    // Turned so that two seconds in (the review screenshot) the hero shows its front three-quarter.
    engine::Transform& hero = Turntable(e, studio, o, 14.f, 1.25f, -158.f);
    // The hero starts at -158 degrees and gains 28 in two seconds, which brings it to -130.
    RiddenBike(e, paths::kBikes[6], hero, true);
    // The rest of the garage in an arc behind.
    int slot = 0;
    for (std::size_t i = 0; i < paths::kBikes.size(); ++i) {
        // The hero is left out without using up a slot, so the arc has no gap where its index
        // falls.
        if (i == 6) continue;
        // Slots are 18 degrees apart starting at -72. Slot 4 is at 0, straight behind the hero at
        // z 8.5; slot 0 is at about x -7.1, z 5.4.
        const float a = (-72.f + 18.f * static_cast<float>(slot)) * engine::Mathf::Deg2Rad;
        const Vector3 at =
            glm::vec3(o) + glm::vec3(std::sin(a) * 7.5f, 0.f, 4.f + std::cos(a) * 4.5f);
        // Speeds cycle through 18, 21 and 24, and start angles step by 40, so neighbouring bikes
        // don't turn in step.
        engine::Transform& top =
            Turntable(e, studio, at, 18.f + 3.f * static_cast<float>(slot % 3), 1.f, 40.f * slot);
        if (GameObject* bike = Spawn(e, paths::kBikes[i], {}, 0.f, &top))
            Spawn(e, paths::kBikeShadow, {}, 0.f, &bike->transform());
        ++slot;
    }
    // The rider on his own, standing, at the end of the arc.
    engine::Transform& solo =
        Turntable(e, studio, glm::vec3(o) + glm::vec3(7.6f, 0.f, 3.4f), -20.f, 0.7f);
    // The rider's root is his seat point: stand him up on his legs.
    const models::RiderProportions& k = models::kRider;
    // The lift is how far the straight leg reaches below the root: thigh, shin and ankle together,
    // less the height of the hips above the root. This puts the soles on the stand.
    Spawn(e, paths::kRider,
          {0.f, k.upperLeg + k.lowerLeg + models::kAnkleHeight - k.hipHeight, 0.f}, 0.f, &solo);
}

void BuildTrafficBay(Engine& e, const Studio& studio) {
    const Vector3 o = BayOrigin(kTraffic);
    // Rows by size: cars in front, vans behind them, lorries and buses at the back.
    std::array<std::vector<std::string_view>, 4> rows;
    for (std::string_view path : paths::kTraffic) {
        const float length = models::VehicleSize(models::VehicleKindOf(path)).z;
        // A length equal to a limit falls into the next row: 4.2 goes to the second, 5.3 to the
        // third, and 5.5 or more to the last. Within a row the order of kTraffic is kept.
        rows[length < 4.2f ? 0 : (length < 5.2f ? 1 : (length < 5.5f ? 2 : 3))].push_back(path);
    }
    const std::array<float, 4> rowZ = {0.f, 10.f, 20.f, 32.f}, spacing = {6.5f, 7.f, 7.5f, 13.f};
    int n = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            // Centres the row on the bay: three vehicles at a spacing of 6.5 stand at -6.5, 0 and
            // 6.5. An empty row never gets here, so the unsigned size minus one can't wrap.
            const float x =
                (static_cast<float>(i) - 0.5f * static_cast<float>(rows[r].size() - 1)) *
                spacing[r];
            const Vector3 size = models::VehicleSize(models::VehicleKindOf(rows[r][i]));
            // The stand grows with the vehicle but not below 1.4: a length of 5 gives 2.1, and
            // lengths under about 3.3 get the minimum. The counter runs on across rows, turning
            // each start angle 30 degrees further.
            engine::Transform& top =
                Turntable(e, studio, glm::vec3(o) + glm::vec3(x, 0.f, rowZ[r]), 12.f,
                          std::max(1.4f, size.z * 0.42f), 30.f * static_cast<float>(n++));
            Spawn(e, rows[r][i], {}, 0.f, &top);
        }
}

void BuildWorldBay(Engine& e) {
    const Vector3 o = BayOrigin(kWorld);
    // The three road pieces follow each other at z 0, 58 and 116; the props below are placed along
    // that stretch by hand.
    for (int k = 0; k < 3; ++k)
        Spawn(e, paths::DressedPiecePath("coast", k), glm::vec3(o) + glm::vec3(0.f, 0.f, 58.f * k));
    Spawn(e, paths::kFinishArch, glm::vec3(o) + glm::vec3(0.f, 0.f, 72.f));
    Spawn(e, paths::kRamp, glm::vec3(o) + glm::vec3(1.5f, 0.f, 30.f));
    for (float z : {16.f, 19.f, 22.f})
        Spawn(e, paths::kFuelCan, glm::vec3(o) + glm::vec3(-4.5f, 1.f, z));
    // The cones form a slanting line, from x 5.6, z 9 to x 5.0, z 15.6, each turned 20 degrees
    // more than the last.
    for (int k = 0; k < 4; ++k)
        Spawn(e, paths::kCone, glm::vec3(o) + glm::vec3(5.6f - 0.2f * k, 0.f, 9.f + 2.2f * k),
              20.f * k);
    Spawn(e, paths::kBarrier, glm::vec3(o) + glm::vec3(-5.2f, 0.f, 44.f), 10.f);
    Spawn(e, paths::kWaterBarrier, glm::vec3(o) + glm::vec3(5.f, 0.f, 50.f), 90.f);
    Spawn(e, paths::kWaterBarrier, glm::vec3(o) + glm::vec3(5.f, 0.f, 52.f), 90.f);
    for (float z : {36.f, 56.f})
        Spawn(e, paths::kDistanceBoard, glm::vec3(o) + glm::vec3(9.8f, 0.f, z));
    Spawn(e, paths::kTraffic[4], glm::vec3(o) + glm::vec3(-1.5f, 0.f, 40.f));
    Spawn(e, paths::kTraffic[11], glm::vec3(o) + glm::vec3(4.5f, 0.f, 64.f));
    // RiddenBike puts the bike at its parent's origin, so this mount carries the position and the
    // slight turn.
    GameObject& mount = e.CreateGameObject("Bike");
    mount.transform().setPosition(glm::vec3(o) + glm::vec3(1.5f, 0.f, 6.f));
    mount.transform().setEulerAngles({0.f, -8.f, 0.f});
    RiddenBike(e, paths::kBikes[3], mount.transform(), true);
}

void BuildEffectsBay(Engine& e, const Studio& studio) {
    const Vector3 o = BayOrigin(kEffects);
    const auto surfaces = models::SharedSurfaces();
    const std::array<std::string_view, 12> row = {
        paths::effect::kBoostFlame,    paths::effect::kBoostAura,   paths::effect::kRunOutFlame,
        paths::effect::kExhaustSmoke,  paths::effect::kFire,        paths::effect::kSparks,
        paths::effect::kWallSparks,    paths::effect::kPickupBurst, paths::effect::kFuelGlow,
        paths::effect::kSprintStreaks, paths::effect::kSpeedTrail,  paths::effect::kCelebration};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Two rows, the second set back and between the first.
        const bool back = i >= 6;
        // The front row's columns run from -2.5 to 2.5 and the back row's from -2 to 3. The half
        // step puts the back pedestals in the gaps of the front ones.
        const float col = back ? static_cast<float>(i - 6) - 2.f : static_cast<float>(i) - 2.5f;
        const Vector3 at = glm::vec3(o) + glm::vec3(col * 2.8f, 0.f, back ? 4.5f : 0.f);
        GameObject& ped = e.CreateGameObject("Pedestal");
        ped.transform().setPosition(at);
        ped.AddComponent<engine::MeshRenderer>(studio.pedestal, surfaces->solid);
        // Bike effects shoot out along -z: the mount turns them to fly across the view.
        GameObject& mount = e.CreateGameObject("Mount");
        mount.transform().setPosition(glm::vec3(at) + glm::vec3(0.f, 1.4f, 0.f));
        mount.transform().setEulerAngles({0.f, 90.f, 0.f});
        // A trail needs movement to show. Set 0.9 off the axis of a mount turning at 240 degrees a
        // second, it draws a circle every 1.5 seconds.
        if (row[i] == paths::effect::kSpeedTrail) {
            mount.AddComponent<ShowroomTurntable>().degreesPerSecond = 240.f;
            Spawn(e, row[i], {0.9f, 0.3f, 0.f}, 0.f, &mount.transform());
        } else {
            Spawn(e, row[i], {}, 0.f, &mount.transform());
        }
        mount.AddComponent<ShowroomEffectLoop>();
    }
    // Rain goes 26 to the left and snow 26 to the right, so they fall clear of the pedestals,
    // whose columns reach 8.4 from the centre.
    for (float side : {-1.f, 1.f}) {
        GameObject& sky = e.CreateGameObject(side < 0.f ? "RainArea" : "SnowArea");
        sky.transform().setPosition(glm::vec3(o) + glm::vec3(side * 26.f, 0.f, 5.f));
        Spawn(e, side < 0.f ? paths::effect::kRain : paths::effect::kSnow, {}, 0.f,
              &sky.transform());
        sky.AddComponent<ShowroomEffectLoop>();
    }
}

void BuildTrophiesBay(Engine& e) {
    const Vector3 o = BayOrigin(kTrophies);
    const auto surfaces = models::SharedSurfaces();
    MeshBuilder shelf;
    shelf.color = p::kCharcoal;
    // Each shelf is 1.25 higher and 0.5 further back than the one below, like steps, so the lower
    // trophies don't hide the upper ones.
    for (int r = 0; r < 6; ++r)
        shelf.AddBox({8.2f, 0.12f, 1.2f}, Placement::At({0.f, 0.3f + 1.25f * r, 0.5f * r}));
    shelf.color = p::kInk;
    shelf.AddBox({8.6f, 8.2f, 0.3f}, Placement::At({0.f, 4.f, 3.4f}));
    GameObject& wall = e.CreateGameObject("TrophyWall");
    wall.transform().setPosition(o);
    wall.AddComponent<engine::MeshRenderer>(shelf.Build(true), surfaces->solid);
    for (int i = 0; i < paths::kTrophyCount; ++i) {
        // Filling starts at the top shelf: trophy 0 is on shelf 5, trophy 7 on shelf 4 in the
        // second column. Six shelves of six hold 36; a larger count would go below the lowest
        // shelf.
        const int r = 5 - i / 6, c = i % 6;
        GameObject& spin = e.CreateGameObject("Spin");
        // The height 0.36 is the lowest shelf's centre at 0.3 plus half its thickness of 0.12. The
        // steps of 1.25 and 0.5 must match those of the shelves.
        spin.transform().setPosition(glm::vec3(o) + glm::vec3((static_cast<float>(c) - 2.5f) * 1.3f,
                                                              0.36f + 1.25f * r, 0.5f * r));
        // The start angle runs from -25 in the first column to 25 in the last, so a row doesn't
        // turn in unison.
        spin.transform().setEulerAngles({0.f, -25.f + 10.f * c, 0.f});
        spin.AddComponent<ShowroomTurntable>().degreesPerSecond = 25.f;
        Spawn(e, paths::TrophyPath(i), {}, 0.f, &spin.transform());
    }
}

void BuildThemeBay(Engine& e, int bay, const themes::Theme& theme) {
    const Vector3 o = BayOrigin(bay);
    const auto surfaces = models::SharedSurfaces();
    const std::string_view name = theme.name;
    // The piece is placed by its middle, at z 20, and the finish below is worked out from that
    // same 20.
    Spawn(e, paths::ThemePath(name, paths::theme::kRoadPiece),
          glm::vec3(o) + glm::vec3(0.f, 0.f, 20.f));
    // The finish: the arch where the piece ends and the run-out beyond it.
    const float finish = 20.f + paths::road::kPieceLength * 0.5f;
    Spawn(e, paths::kFinishArch, glm::vec3(o) + glm::vec3(0.f, 0.f, finish));
    Spawn(e, paths::ThemePath(name, paths::theme::kRunOutPiece),
          glm::vec3(o) + glm::vec3(0.f, 0.f, finish + paths::road::kRunOutLength * 0.5f));
    namespace r = paths::theme;
    // Position within the bay and turn of one prop; the role is joined with the theme's name to
    // find its prefab, so one table dresses each theme.
    struct Item {
        std::string_view role;
        float x, z, yaw;
    };
    const std::array<Item, 12> items = {{{r::kLamp, 9.4f, 4.f, 0.f},
                                         {r::kLamp, -9.4f, 24.f, 180.f},
                                         {r::kTree, 13.f, 8.f, 0.f},
                                         {r::kTallTree, -14.f, 6.f, 0.f},
                                         {r::kBush, 11.f, 0.f, 0.f},
                                         {r::kBush, -11.f, 14.f, 0.f},
                                         {r::kBuilding, 24.f, 16.f, 0.f},
                                         {r::kBuildingB, -24.f, 22.f, 180.f},
                                         {r::kBuildingC, 26.f, 38.f, 0.f},
                                         {r::kTallBuilding, -34.f, 44.f, 180.f},
                                         {r::kSign, 10.6f, 30.f, 0.f},
                                         {r::kHill, 50.f, 60.f, 0.f}}};
    // A theme that has no prefab for a role simply leaves that place empty, because Spawn returns
    // without creating anything.
    for (const Item& it : items)
        Spawn(e, paths::ThemePath(name, it.role), glm::vec3(o) + glm::vec3(it.x, 0.f, it.z),
              it.yaw);
    // The bay number picks the vehicle, so each theme shows a different one: coast, bay 5, takes
    // index 5. The modulo keeps the index within the list.
    Spawn(e, paths::kTraffic[bay % paths::kTraffic.size()],
          glm::vec3(o) + glm::vec3(-1.5f, 0.f, 18.f));
}

// Both points of a stop are given from the bay's origin, the first in front of it at negative z
// and the second among the exhibits. The theme bays share the default, since they have the same
// layout.
ShowroomStop StopFor(int bay) {
    const glm::vec3 o = BayOrigin(bay);
    switch (bay) {
    case kBikes:
        return {o + glm::vec3(-1.9f, 1.2f, -3.6f), o + glm::vec3(0.35f, 0.78f, 1.2f)};
    case kWorld:
        return {o + glm::vec3(3.2f, 3.f, -7.5f), o + glm::vec3(-0.5f, 1.2f, 22.f)};
    case kTraffic:
        return {o + glm::vec3(-3.f, 12.f, -19.f), o + glm::vec3(0.f, 1.f, 15.f)};
    case kEffects:
        return {o + glm::vec3(0.f, 3.2f, -8.5f), o + glm::vec3(0.f, 1.6f, 2.5f)};
    case kTrophies:
        return {o + glm::vec3(0.f, 3.9f, -8.6f), o + glm::vec3(0.f, 3.6f, 1.f)};
    default:
        return {o + glm::vec3(-12.f, 6.f, -20.f), o + glm::vec3(0.f, 3.f, 22.f)};
    }
}

// `fixedBay` affects only the tour: a bay's number gives a single stop, and a negative value gives
// one for each bay in order.
void BuildShowroom(Engine& e, const std::shared_ptr<const Studio>& studio, int fixedBay) {
    SetStudioLook(e);
    GameObject& floor = e.CreateGameObject("Floor");
    // Centred on the row at x 770, and a hundredth below zero so that road pieces and stands at
    // height 0 don't flicker against it.
    floor.transform().setPosition(
        {kBayStep * static_cast<float>(kBayCount - 1) * 0.5f, -0.01f, 100.f});
    floor.AddComponent<engine::MeshRenderer>(studio->floor, studio->floorMaterial);
    BuildBikesBay(e, *studio);
    BuildWorldBay(e);
    BuildTrafficBay(e, *studio);
    BuildEffectsBay(e, *studio);
    BuildTrophiesBay(e);
    BuildThemeBay(e, kCoast, themes::Coast());
    BuildThemeBay(e, kCity, themes::City());
    BuildThemeBay(e, kDesert, themes::Desert());

    GameObject& cam = e.CreateGameObject("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.f;
    camera.nearClipPlane = 0.2f;
    // Well beyond the fog's end at 190, so objects fade out before they could be cut off by the
    // plane.
    camera.farClipPlane = 600.f;
    ShowroomTour& tour = cam.AddComponent<ShowroomTour>();
    if (fixedBay >= 0) {
        tour.stops = {StopFor(fixedBay)};
    } else {
        for (int b = 0; b < kBayCount; ++b)
            tour.stops.push_back(StopFor(b));
    }
}

} // namespace

void RegisterShowroom(Engine& engine) {
    const std::shared_ptr<const Studio> studio = MakeStudio();
    // Makes the ridden bike available as a prefab of its own: the callback fills the given root,
    // without boost effects.
    engine.resources().Register(std::string(kRiddenBike), [](GameObject& root) {
        RiddenBike(root.engine(), paths::kBikes[6], root.transform(), false);
    });
    engine.sceneManager().Register("showroom",
                                   [studio](Engine& e) { BuildShowroom(e, studio, -1); });
    // Adds one scene for each bay, such as "showroom_traffic". The bay number is captured by
    // value, because the callback runs long after the loop has ended; the captured pointer keeps
    // the studio alive.
    for (int b = 0; b < kBayCount; ++b)
        engine.sceneManager().Register("showroom_" +
                                           std::string(kBayNames[static_cast<std::size_t>(b)]),
                                       [studio, b](Engine& e) { BuildShowroom(e, studio, b); });
    RegisterShowroomSheets(engine);
    RegisterShowroomPreviews(engine);
}

} // namespace content::scenes
