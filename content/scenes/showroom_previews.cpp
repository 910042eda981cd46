/*
 * Builds a short race scene for a theme and registers it in clear, rain and snow variants. Place
 * loads and positions the prefabs, and BuildPreview assembles road, bike, traffic, camera and
 * weather from them. The rig ties the scene together: ShowroomRide moves it, the bike and its
 * effects hang below it, and the chase camera and any weather take it as their target. A prefab
 * that does not load is left out and the rest is still built.
 */
#include "content/scenes/showroom_previews.h"

#include <array>
#include <string>

#include "content/models/prefab_paths.h"
#include "content/models/rider_pose.h"
#include "content/scenes/showroom_effect_loop.h"
#include "content/scenes/showroom_follow.h"
#include "content/scenes/showroom_ride.h"
#include "content/themes/backdrop_follow.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace content::scenes {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

enum class Weather { Clear, Rain, Snow };

GameObject* Place(Engine& e, std::string_view path, const Vector3& at,
                  engine::Transform* parent = nullptr) {
    const engine::Prefab* prefab = e.resources().Load(path);
    if (!prefab) return nullptr;
    GameObject& go = e.Instantiate(*prefab, parent);
    // `at` is added to the root position the prefab came with and does not replace it: a root at y
    // 0.5 placed at y 1 ends at 1.5. Under a parent the sum is in the parent's space.
    go.transform().setLocalPosition(glm::vec3(at) + glm::vec3(go.transform().localPosition()));
    return &go;
}

/// The bike each theme shows off.
std::string_view BikeFor(const themes::Theme& theme) {
    switch (theme.style) {
    case themes::SceneryStyle::Coast:
        return paths::kBikes[3];
    case themes::SceneryStyle::City:
        return paths::kBikes[7];
    case themes::SceneryStyle::Desert:
        return paths::kBikes[1];
    }
    // Styles without a case get the first bike.
    return paths::kBikes[0];
}

void BuildPreview(Engine& e, const themes::Theme& theme, Weather weather) {
    themes::ApplyTheme(e, theme);
    const float piece = paths::road::kPieceLength;
    // Nine pieces, from one behind the origin to seven ahead (i - 1 runs from -1 to 7), with the
    // variant number wrapping round at kDressedVariants.
    for (int i = 0; i < 9; ++i)
        Place(e, paths::DressedPiecePath(theme.name, (i + 1) % paths::theme::kDressedVariants),
              {0.f, 0.f, piece * (static_cast<float>(i) - 1.f)});

    // The rider, weaving gently in the second lane from the right.
    GameObject& rig = e.CreateGameObject("Player");
    // ShowroomRide takes this x as the middle of its weave when it starts, so with a weave of 1.4
    // the bike swings between 0.1 and 2.9.
    rig.transform().setPosition({1.5f, 0.f, 0.f});
    GameObject* bike = Place(e, BikeFor(theme), {}, &rig.transform());
    auto& ride = rig.AddComponent<ShowroomRide>();
    ride.speed = 34.f;
    ride.weave = 1.4f;
    ride.weavePeriod = 3.2f;
    if (bike) {
        ride.model = bike->transform();
        Place(e, paths::kBikeShadow, {}, &bike->transform());
        // The mount's local position is reused for a new child of the bike, which lines up only
        // while the mount is itself a direct child of the bike. The same holds for the exhaust and
        // flame below.
        if (const engine::Transform* seat = bike->transform().Find(paths::bike::kSeat))
            if (GameObject* rider =
                    Place(e, paths::kRider, seat->localPosition(), &bike->transform()))
                models::PoseRiderOnBike(rider->transform(), bike->transform());
        if (const engine::Transform* tail = bike->transform().Find(paths::bike::kExhaust))
            Place(e, paths::effect::kSpeedTrail, tail->localPosition(), &bike->transform());
        if (const engine::Transform* flame = bike->transform().Find(paths::bike::kBoostFlame)) {
            Place(e, paths::effect::kBoostFlame, flame->localPosition(), &bike->transform());
            Place(e, paths::effect::kBoostAura, flame->localPosition(), &bike->transform());
        }
        // Its search goes through the children, so the trail and flame effects have to be parented
        // under the bike to be played.
        bike->AddComponent<ShowroomEffectLoop>();
    }

    // Traffic ahead, six units a second, one car per slot in the four lanes.
    struct Car {
        // Index into kTraffic; the highest used here is 16, so that table needs at least 17
        // entries.
        int variant;
        float x, z;
    };
    const std::array<Car, 12> cars = {{{0, -1.5f, 32.f},
                                       {4, 4.5f, 55.f},
                                       {11, -4.5f, 78.f},
                                       {8, 1.5f, 110.f},
                                       {2, -1.5f, 140.f},
                                       {14, 4.5f, 170.f},
                                       {5, -4.5f, 200.f},
                                       {16, 1.5f, 228.f},
                                       {9, 4.5f, 260.f},
                                       {1, -1.5f, 290.f},
                                       {12, -4.5f, 330.f},
                                       {6, 1.5f, 370.f}}};
    // The bike does 34 and so closes at 28 units a second: it draws level with the car at z 110
    // after about 3.9 seconds.
    for (const Car& c : cars) {
        GameObject* car =
            Place(e, paths::kTraffic[static_cast<std::size_t>(c.variant)], {c.x, 0.f, c.z});
        if (car) car->AddComponent<ShowroomRide>().speed = 6.f;
    }
    for (const Vector3& at :
         {Vector3{-4.5f, 1.f, 60.f}, Vector3{-4.5f, 1.f, 63.f}, Vector3{1.5f, 1.f, 150.f}})
        Place(e, paths::kFuelCan, at);
    Place(e, paths::kRamp, {4.5f, 0.f, 120.f});
    Place(e, paths::kFinishArch, {0.f, 0.f, 240.f});
    for (float z : {180.f, 200.f, 220.f})
        Place(e, paths::kDistanceBoard, {10.f, 0.f, z});

    GameObject& cam = e.CreateGameObject("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 58.f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 950.f;
    auto& follow = cam.AddComponent<ShowroomFollow>();
    follow.target = rig.transform();
    // Called once by hand to place the camera while the scene is being built. The target has to be
    // set by then, or the call returns early. With the rig at x 1.5 the camera lands at (0.525,
    // 2.3, -5.6).
    follow.LateUpdate();

    if (GameObject* backdrop = Place(e, paths::ThemePath(theme.name, paths::theme::kBackdrop), {}))
        if (auto* f = backdrop->GetComponent<themes::BackdropFollow>()) f->target = cam.transform();
    if (weather != Weather::Clear) {
        GameObject& sky = e.CreateGameObject("weather");
        sky.AddComponent<themes::BackdropFollow>().target = rig.transform();
        Place(e, weather == Weather::Rain ? paths::effect::kRain : paths::effect::kSnow, {},
              &sky.transform());
        sky.AddComponent<ShowroomEffectLoop>();
    }
}

} // namespace

void RegisterShowroomPreviews(Engine& engine) {
    // The lambdas keep the Theme pointer and read it when a scene is built, so the themes must
    // outlive the registered scenes.
    for (const themes::Theme* theme : themes::AllThemes()) {
        const std::string base = "preview_" + std::string(theme->name);
        engine.sceneManager().Register(
            base, [theme](Engine& e) { BuildPreview(e, *theme, Weather::Clear); });
        engine.sceneManager().Register(
            base + "_rain", [theme](Engine& e) { BuildPreview(e, *theme, Weather::Rain); });
        engine.sceneManager().Register(
            base + "_snow", [theme](Engine& e) { BuildPreview(e, *theme, Weather::Snow); });
    }
}

} // namespace content::scenes
