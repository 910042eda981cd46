#include "content/interface/trophy_rig.h"

#include <string>

#include "content/riding/riding_layers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace content::interface {

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Far below the road and the garage, where no race camera looks.
constexpr Vector3 kRigPlace{0.f, -5000.f, 0.f};
/// Between two trophy cameras: wider than anything a camera sees, so each films its own trophy.
constexpr float kCameraSpacing = 10.f;
/// Where a trophy's display stands before its camera: far enough for the whole model.
constexpr Vector3 kDisplayPlace{0.f, 0.f, 2.6f};
/// Half the height of a trophy: the display turns it about its middle, not its foot.
constexpr float kTrophyMiddle = 0.5f;
/// The world orientation the trophy swing holds its display at, with no swing.
constexpr Vector3 kSwingRest{-125.f, 7.f, 90.f};

engine::Camera& TrophyCamera(engine::Engine& e, engine::Transform& rig, int index) {
    engine::GameObject& go = e.CreateGameObject("camera" + std::to_string(index), &rig);
    go.transform().setLocalPosition({kCameraSpacing * static_cast<float>(index), 0.f, 0.f});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 6.f;
    camera.cullingMask = 1 << kTrophyLayer;
    // Clear to nothing: the interface shows the trophy over its own panel.
    camera.clearFlags = engine::ClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0.f, 0.f, 0.f, 0.f);
    // Before every camera that draws to the window, so the interface shows this frame's picture.
    camera.depth = -50.f;
    camera.setTargetTexture(engine::RenderTexture::Create(kTrophyTextureSize, kTrophyTextureSize));
    return camera;
}

/// The display the swing turns, with trophy `index` standing upright in it: the model is turned
/// against the swing's resting orientation, so at rest the camera sees it as it was made.
engine::GameObject& TrophyDisplay(engine::Engine& e, engine::Transform& camera, int index) {
    engine::GameObject& display = e.CreateGameObject("trophy", &camera);
    display.transform().setLocalPosition(kDisplayPlace);
    const Quaternion upright = Quaternion::Inverse(Quaternion::Euler(kSwingRest));
    display.transform().setRotation(Quaternion::Euler(kSwingRest));
    engine::GameObject& model =
        e.Instantiate(*e.resources().Load(paths::TrophyPath(index)), &display.transform());
    model.transform().setLocalRotation(upright);
    model.transform().setLocalPosition(upright * Vector3(0.f, -kTrophyMiddle, 0.f));
    riding::SetLayerRecursively(display, kTrophyLayer);
    return display;
}

} // namespace

TrophyRigParts BuildTrophyRig(engine::Engine& engine) {
    TrophyRigParts parts;
    engine::GameObject& rig = engine.CreateGameObject("jiangbei_cube");
    rig.transform().setPosition(kRigPlace);
    engine.DontDestroyOnLoad(rig);
    parts.rig = &rig;
    for (int k = 0; k < paths::kTrophyCount; ++k) {
        engine::Camera& camera = TrophyCamera(engine, rig.transform(), k);
        parts.cameras[static_cast<std::size_t>(k)] = &camera;
        parts.displays[static_cast<std::size_t>(k)] = &TrophyDisplay(engine, camera.transform(), k);
        camera.gameObject().SetActive(false);
    }
    return parts;
}

} // namespace content::interface
