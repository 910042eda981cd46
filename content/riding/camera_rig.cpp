/*
 * Builds the chase camera and the state machine that moves it. IntroShot and Swung work out camera
 * places as plain positions and angles, Shot and Intro turn them into clips, and
 * CameraRigController links the clips into waiting, intro and chase. The clips move only the child
 * camera, so whatever moves the rig can follow the bike without fighting the animator.
 * BuildCameraRig creates both objects and attaches the shared controller.
 */
#include "content/riding/camera_rig.h"

#include <array>
#include <cmath>
#include <string>

#include "content/interface/trophy_rig.h"
#include "content/riding/clip_keys.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace content::riding {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::ClipProperty;
using engine::GameObject;
using engine::Vector3;

namespace {

// The clips find the camera by this path below the animator's object, so BuildCameraRig must give
// the child exactly this name.
const std::string kCameraName{kChaseCameraName};

/// Where the intro has the camera at normalised time s: round the bike from the front
/// (angle 180) by its left side to behind (angle 0), closing in height and distance on the
/// chase place.
ChaseShot IntroShot(float s) {
    // Smoothstep, so the swing starts and ends at rest. At s 0 the camera is at (0, 1.3, 4) with
    // yaw 180, facing the bike; at 0.5 it is at (-4.3, 1.7, 0) with yaw 90; at 1 it is exactly
    // kChaseSlow. The angle runs down from 180 to 0 without wrapping, so the yaw curve has no
    // jump.
    const float eased = s * s * (3.f - 2.f * s);
    const float angle = 180.f * (1.f - eased);
    const float a = angle * engine::Mathf::Deg2Rad;
    const float distance = engine::Mathf::Lerp(4.f, -kChaseSlow.position.z, eased);
    const float height = engine::Mathf::Lerp(1.3f, kChaseSlow.position.y, eased);
    const float pitch = engine::Mathf::Lerp(6.f, kChaseSlow.euler.x, eased);
    return {{-distance * std::sin(a), height, -distance * std::cos(a)}, {pitch, angle, 0.f}};
}

// Holds all six channels for clip.length, so a caller that wants its own length must set it first.
void KeyShot(AnimationClip& clip, const ChaseShot& shot) {
    HoldPosition(clip, kCameraName, shot.position);
    clip.Key(kCameraName, ClipProperty::LocalEulerX, Held(clip.length, shot.euler.x))
        .Key(kCameraName, ClipProperty::LocalEulerY, Held(clip.length, shot.euler.y))
        .Key(kCameraName, ClipProperty::LocalEulerZ, Held(clip.length, shot.euler.z));
}

std::shared_ptr<const AnimationClip> Shot(std::string name, const ChaseShot& shot) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = true;
    KeyShot(*clip, shot);
    return clip;
}

std::shared_ptr<const AnimationClip> Intro() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Intro";
    clip->length = kIntroLength;
    constexpr int kKeys = 9;
    const std::array<ClipProperty, 6> props = {
        ClipProperty::LocalPositionX, ClipProperty::LocalPositionY, ClipProperty::LocalPositionZ,
        ClipProperty::LocalEulerX,    ClipProperty::LocalEulerY,    ClipProperty::LocalEulerZ};
    // Nine keys over four seconds is one every half second. The first three properties read the
    // position's axes and the last three the angles, so the order of props must match the index
    // arithmetic here.
    for (int i = 0; i < 6; ++i)
        clip->Key(kCameraName, props[i], Sampled(kIntroLength, kKeys, [i](float t) {
                      const ChaseShot shot = IntroShot(t / kIntroLength);
                      return i < 3 ? shot.position[i] : shot.euler[i - 3];
                  }));
    // Halfway the bike drops out of its parked pose; at the end the countdown begins.
    clip->Event(kIntroLength * 0.5f, "turnhalf").Event(kIntroLength, "turnend");
    return clip;
}

/// The chase place swung by `swing` degrees round the bike (positive looks right).
ChaseShot Swung(const ChaseShot& base, float swing) {
    // Moves the camera along a circle round the bike and yaws it by the same angle, so the
    // distance stays the same and the bike stays centred. A swing of 7 from the slow place gives
    // about (-0.56, 2.1, -4.57), yaw 7 and a roll of -2.1 into the turn.
    const float a = swing * engine::Mathf::Deg2Rad;
    const float back = -base.position.z;
    return {{-back * std::sin(a), base.position.y, -back * std::cos(a)},
            {base.euler.x, swing, -swing * 0.3f}};
}

} // namespace

std::shared_ptr<const engine::AnimatorController> CameraRigController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto chase = std::make_shared<engine::BlendTree>();
        chase->type = engine::BlendTreeType::FreeformCartesian2D;
        chase->parameterX = "turn";
        chase->parameterY = "speed";
        for (float speed : {0.f, 1.f})
            for (float turn : {0.f, 0.5f, 1.f}) {
                const ChaseShot& base = speed > 0.f ? kChaseFast : kChaseSlow;
                // Here "turn" runs from 0 to 1 with 0.5 as straight ahead, unlike the bike's -1 to
                // 1: 0 swings by -7 degrees, 0.5 by none and 1 by 7.
                chase->children.push_back(
                    {Shot("Chase " + std::to_string(static_cast<int>(turn * 10)) + "-" +
                              std::to_string(static_cast<int>(speed * 10)),
                          Swung(base, (turn - 0.5f) * 2.f * kTurnSwing)),
                     0.f,
                     {turn, speed}});
            }
        auto c = std::make_shared<engine::AnimatorController>();
        // "turn" must start at 0.5, not 0, or the chase would open swung to the left. With "speed"
        // at 0 it opens on the very place where the intro ends.
        c->parameters = {{"start", AnimatorParameterType::Bool},
                         {"turn", AnimatorParameterType::Float, 0.5f},
                         {"speed", AnimatorParameterType::Float}};
        engine::AnimatorLayer base;
        base.name = "Base";
        base.states = {{"Wait", Shot("Wait", IntroShot(0.f)), nullptr},
                       {"Intro", Intro(), nullptr},
                       {"Chase", nullptr, chase}};
        base.defaultState = "Wait";
        // "Wait" holds the intro's first shot, so the change to "Intro" can also be a hard cut.
        // The chase follows with no condition, once the intro has played to its end.
        base.transitions = {
            {"Wait", "Intro", {{AnimatorConditionMode::If, "start"}}, false, 1.f, 0.f},
            // The intro ends on the slow chase place, so the hand-over needs no blend.
            {"Intro", "Chase", {}, true, 1.f, 0.f},
        };
        c->layers.push_back(std::move(base));
        return c;
    }();
    return controller;
}

CameraRigParts BuildCameraRig(engine::Engine& e, const Vector3& position) {
    CameraRigParts parts;
    GameObject& rig = e.CreateGameObject("CameraRig");
    rig.transform().setPosition(position);
    parts.rig = &rig;
    GameObject& cam = e.CreateGameObject(kCameraName, &rig.transform());
    cam.setTag("MainCamera");
    // Sets the waiting place directly as well, so the camera stands correctly before the animator
    // has first run.
    const ChaseShot wait = IntroShot(0.f);
    cam.transform().setLocalPosition(wait.position);
    cam.transform().setLocalEulerAngles(wait.euler);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.farClipPlane = 600.f;
    // The interface and the trophies have cameras of their own.
    camera.cullingMask = ~((1 << engine::kUiLayer) | (1 << interface::kTrophyLayer));
    parts.cameraObject = &cam;
    parts.camera = &camera;
    auto& animator = rig.AddComponent<engine::Animator>();
    animator.setController(CameraRigController());
    parts.animator = &animator;
    return parts;
}

} // namespace content::riding
