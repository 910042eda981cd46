/*
 * Builds a small scene in which a 3D bike and a camera-space canvas share one depth range. Two
 * cameras split the layers: the main one skips the interface layer, and the second draws nothing
 * else. The bike's parts are put on that layer and stand at the canvas plane's distance, so panel
 * and bike can cover each other. Build runs when the registered scene is loaded.
 */
#include "content/scenes/interface_camera_preview.h"

#include <memory>
#include <string>

#include "content/interface/interface_builder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace content::scenes {

namespace {

using engine::Vector2;
using engine::Vector3;

/// Turns its object slowly about the vertical, as the garage shows its bikes.
class Turn : public engine::Component {
public:
    float degreesPerSecond = 20.f;
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 20 degrees a
        // second a full turn takes 18 seconds.
        transform().Rotate(Vector3::up(), degreesPerSecond * time().deltaTime());
    }
};

void Part(engine::Engine& e, engine::Transform& bike, std::shared_ptr<engine::Mesh> mesh,
          const std::shared_ptr<engine::Material>& material, Vector3 at, Vector3 euler) {
    engine::GameObject& go = e.CreateGameObject("Part", &bike);
    // The layer is set on each part as well as on the bike, since the interface camera picks what
    // it draws by the layer of the object that holds the renderer.
    go.setLayer(engine::kUiLayer);
    go.transform().setLocalPosition(at);
    go.transform().setLocalRotation(engine::Quaternion::Euler(euler));
    go.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

/// A bike about 2 m long: frame, tank, seat and two wheels.
void StandInBike(engine::Engine& e, Vector3 at) {
    engine::GameObject& bike = e.CreateGameObject("Bike");
    bike.setLayer(engine::kUiLayer);
    bike.transform().setPosition(at);
    bike.transform().setRotation(engine::Quaternion::Euler(0.f, 60.f, 0.f));
    bike.AddComponent<Turn>();
    const auto red = engine::Material::Create(engine::Color::Hex(0xD8262E));
    const auto dark = engine::Material::Create(engine::Color::Hex(0x22252B));
    // One mesh serves both wheels. Its radius of 0.33 equals the height the wheels are mounted at,
    // so they just touch the bike's ground level.
    const auto wheel = engine::meshes::Cylinder(0.33f, 0.14f, 24);
    // The 90 degree roll lays the cylinder's upright axis across the bike. With the other wheel at
    // -0.72 the overall length is 2 * (0.72 + 0.33) = 2.1.
    Part(e, bike.transform(), wheel, dark, {0.f, 0.33f, 0.72f}, {0.f, 0.f, 90.f});
    Part(e, bike.transform(), wheel, dark, {0.f, 0.33f, -0.72f}, {0.f, 0.f, 90.f});
    Part(e, bike.transform(), engine::meshes::Box({0.22f, 0.3f, 1.3f}), red, {0.f, 0.62f, 0.f}, {});
    Part(e, bike.transform(), engine::meshes::Box({0.3f, 0.22f, 0.5f}), red, {0.f, 0.86f, 0.3f},
         {});
    Part(e, bike.transform(), engine::meshes::Box({0.26f, 0.08f, 0.6f}), dark, {0.f, 0.82f, -0.3f},
         {});
}

void Build(engine::Engine& e) {
    engine::GameObject& mainCamera = e.CreateGameObject("Main Camera");
    mainCamera.setTag("MainCamera");
    // The world's camera leaves the interface layer to the canvas camera.
    mainCamera.AddComponent<engine::Camera>().cullingMask = ~(1 << engine::kUiLayer);

    // The interface camera stands apart from the world and draws over it.
    engine::GameObject& uiCameraObject = e.CreateGameObject("UI Camera");
    uiCameraObject.transform().setPosition({0.f, 1000.f, 0.f});
    auto& uiCamera = uiCameraObject.AddComponent<engine::Camera>();
    uiCamera.cullingMask = 1 << engine::kUiLayer;
    // Clearing depth alone keeps the colours the world's camera has drawn, while the world's depth
    // values can't hide the interface.
    uiCamera.clearFlags = engine::ClearFlags::Depth;
    uiCamera.depth = 1.f;
    uiCamera.fieldOfView = 40.f;
    // Without the interface system the scene ends here, with its two cameras and no canvas or
    // bike.
    if (!e.GetSystem<engine::UiSystem>()) return;
    engine::CreateEventSystem(e);

    // Used for both the canvas distance and the bike's z. The interface camera stands at z 0, so
    // the two agree only while it stays there; moving the camera means moving the bike with it.
    constexpr float kPlane = 6.f;
    engine::GameObject& root = e.CreateGameObject<engine::RectTransform>("Garage");
    root.AddComponent<engine::CanvasScaler>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&uiCamera);
    canvas.setPlaneDistance(kPlane);
    engine::Transform& garage = root.transform();

    interface::InterfaceBuilder ui(e);
    const engine::Vector2 centre{0.5f, 0.5f};
    ui.Picture("Panel", garage, interface::Place::At(centre, {0.f, 0.f}, {900.f, 600.f}),
               "ui/popup", engine::ImageType::Sliced);
    // The button is kept because its label is parented to it, which makes the label's place
    // relative to the button's centre.
    engine::Button& buy =
        ui.Button("Buy", garage, interface::Place::At(centre, {0.f, -380.f}, {420.f, 110.f}),
                  "ui/button_primary");
    ui.Label("Label", buy.transform(), interface::Place::At(centre, {0.f, 4.f}, {400.f, 90.f}),
             "Buy", 44);

    // On the plane, a little below the panel's centre: half the bike is nearer than the panel.
    StandInBike(e, {0.f, 1000.f - 0.9f, kPlane});
}

} // namespace

void RegisterInterfaceCameraPreview(engine::Engine& engine) {
    engine.sceneManager().Register("interface_camera_preview", Build);
}

} // namespace content::scenes
