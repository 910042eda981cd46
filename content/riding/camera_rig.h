#pragma once
// The chase camera rig: the rig object follows the bike (the chase camera component goes on
// it), and its animator places the camera, its child. Before the start the camera stands in
// front of the bike; "start" plays the intro swing round the bike's left side to behind it,
// calling `turnhalf` halfway and `turnend` at its end; then the camera rides behind, lower and
// further back as "speed" rises and swung a little into the turn by "turn".
#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class Camera;
class Engine;
class GameObject;
} // namespace engine

namespace content::riding {

inline constexpr float kIntroLength = 4.f; ///< seconds of the intro swing
/// The name of the chase camera's object, the rig's child.
inline constexpr std::string_view kChaseCameraName = "Main Camera";

/// The camera's place relative to the rig (the bike's position) at one blend point.
struct ChaseShot {
    engine::Vector3 position;
    engine::Vector3 euler; ///< degrees
};

/// Standing behind the bike at rest, where the intro ends.
inline constexpr ChaseShot kChaseSlow{{0.f, 2.1f, -4.6f}, {12.f, 0.f, 0.f}};
/// At top speed: lower and further back.
inline constexpr ChaseShot kChaseFast{{0.f, 1.55f, -6.4f}, {7.f, 0.f, 0.f}};
/// Degrees the camera swings round the bike at full steering, looking into the turn.
inline constexpr float kTurnSwing = 7.f;

struct CameraRigParts {
    engine::GameObject* rig = nullptr; ///< the chase camera component goes here
    engine::Animator* animator = nullptr;
    engine::GameObject* cameraObject = nullptr; ///< the animated child
    engine::Camera* camera = nullptr;
};

std::shared_ptr<const engine::AnimatorController> CameraRigController();

/// The rig at `position` (the bike's), with the camera in its waiting place.
CameraRigParts BuildCameraRig(engine::Engine& engine, const engine::Vector3& position);

} // namespace content::riding
