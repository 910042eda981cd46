#pragma once
// A race scene for trying the ride out: one theme's straight road long enough for the first
// level and its run-out, with side walls, a ramp, one traffic car with its pass zone, a hard
// roadside block, the finish-line template, the bike and rider parked at the start, the chase
// camera rig, the sky dome, a slot for the weather and the scene's sound objects. The game's
// components are attached by the caller; every object they reference is in RaceSceneParts.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"

#include "content/riding/bike_body.h"
#include "content/riding/camera_rig.h"
#include "content/riding/rider_rig.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace motoway {
class game;
}

namespace content::themes {
struct Theme;
}

namespace content::riding {

/// The first level's finish distance (Datas/LevelData, level 1) and the run-out after it.
inline constexpr float kTestRaceDistance = 800.f;
inline constexpr float kRunOut = 600.f;
/// The finish-line template the race controller copies to z = distance.
inline constexpr std::string_view kEndTemplate = "Prefabs/Race/End";

/// A scene object that owns one sound: the audio manager's registration component goes on it
/// with the identifier whose clip is `clip`.
struct SoundObject {
    engine::GameObject* object = nullptr;
    std::string_view clip; ///< the clip's name, which is its identifier's name
};

struct RaceSounds {
    SoundObject engine, brake, boost, takeOff, landing, wall, crash, shout, countdown, victory;
    SoundObject victorySprint, touch; ///< the run-out sprint and the tap on the start screen
    std::array<SoundObject, 4> backgroundTracks;
    std::array<const SoundObject*, 16> all() const {
        return {&engine,
                &brake,
                &boost,
                &takeOff,
                &landing,
                &wall,
                &crash,
                &shout,
                &countdown,
                &victory,
                &victorySprint,
                &touch,
                &backgroundTracks[0],
                &backgroundTracks[1],
                &backgroundTracks[2],
                &backgroundTracks[3]};
    }
};

struct RaceSceneParts {
    motoway::game* race = nullptr; ///< on the object "game"
    BikeBodyParts bike;
    engine::GameObject* bikeModel = nullptr; ///< the parked model, the race controller's `car`
    RiderParts rider;
    CameraRigParts camera;
    engine::GameObject* road = nullptr;           ///< the road surface's collider, layer 0
    std::array<engine::GameObject*, 2> walls{};   ///< left, right; tagged "wall"
    engine::GameObject* ramp = nullptr;           ///< tagged "jump"
    engine::GameObject* trafficCar = nullptr;     ///< tagged "enemy"
    engine::GameObject* passZone = nullptr;       ///< trigger over the car, tagged "enemy"
    engine::GameObject* roadsideBlock = nullptr;  ///< tagged "scene1"
    engine::GameObject* finishTemplate = nullptr; ///< "End", inactive
    engine::GameObject* skyDome = nullptr;
    engine::GameObject* weather = nullptr;       ///< empty slot for the weather object
    engine::GameObject* garageCameras = nullptr; ///< the race controller's `cameras`
    RaceSounds sounds;
    float roadStart = 0.f, roadEnd = 0.f; ///< z extent of the road surface
};

/// Registers the finish-line template and the riding tags and layers.
void RegisterRaceSceneContent(engine::Engine& engine);

/// Builds the scene in the theme's look into the engine's scene being built.
RaceSceneParts BuildRaceScene(engine::Engine& engine, const themes::Theme& theme);

// ---- Shared by every race scene ------------------------------------------------------------

/// The bike body with the first bike's model and the rider, parked at the start; the chase
/// camera rig; the theme's sky dome; the sound objects; the garage cameras' parent.
void BuildRidingParts(engine::Engine& engine, const themes::Theme& theme, RaceSceneParts& parts);
/// The race controller on an object "game", its scene references taken from `parts`.
motoway::game& AddRaceController(engine::Engine& engine, RaceSceneParts& parts);
/// The sound objects under "Sounds", one per identifier the race scene owns.
RaceSounds BuildRaceSounds(engine::Engine& engine);

/// An instance of the template at `path` placed at `at` (local to `parent`, which it goes
/// under); nullptr when no template is registered there.
engine::GameObject* SpawnTemplate(engine::Engine& engine, std::string_view path,
                                  const engine::Vector3& at, engine::Transform* parent = nullptr);
/// An object with one static box collider of `size` around `center` (local).
engine::GameObject& SolidBox(engine::Engine& engine, std::string name, const engine::Vector3& size,
                             const engine::Vector3& center, engine::Transform* parent = nullptr);
/// The ramp template at `at`, tagged "jump", with a thin slab along its slope (also "jump")
/// for the wheels' ground probe; nullptr when the ramp template is missing.
engine::GameObject* BuildRamp(engine::Engine& engine, const engine::Vector3& at,
                              engine::Transform* parent = nullptr);
/// A concrete block on the left verge at `z`, a hard obstacle tagged "scene1".
engine::GameObject& BuildRoadsideBlock(engine::Engine& engine, float z,
                                       engine::Transform* parent = nullptr);

} // namespace content::riding
