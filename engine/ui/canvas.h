#pragma once
// The root of an interface tree. A screen canvas sizes and places its rect to cover the screen
// (through a CanvasScaler on the same object, if any); a world canvas is a rect standing in the
// world like any object. Canvases with a higher sortingOrder draw over, and are hit before, lower
// ones. A screen canvas stands at the root of the hierarchy. Canvases below another canvas are not
// separate: they draw and hit as part of the canvas above.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay, ///< over everything, world units are screen pixels
    ScreenSpaceCamera,  ///< on a plane in front of worldCamera, filling its view
    WorldSpace,         ///< a rect in the world, seen through worldCamera
};

/// The layer interface objects draw on; a screen-space camera canvas's camera also shows 3D
/// models on it.
inline constexpr int kUiLayer = 5;

class Canvas final : public Component {
public:
    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode);
    /// The camera a ScreenSpaceCamera canvas stands before, or the one a WorldSpace canvas is
    /// seen (and hit) through. Without one, a ScreenSpaceCamera canvas acts as an overlay.
    Camera* worldCamera() const { return m_camera.get(); }
    void setWorldCamera(Camera* camera);
    /// World units in front of the camera for ScreenSpaceCamera.
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float d);
    /// Higher draws on top.
    int sortingOrder = 0;

    /// Canvas units per screen pixel's worth (1 without a scaler).
    float scaleFactor() const;
    RectTransform& rectTransform() const;
    /// The camera raycasts and point conversions go through: none for an overlay.
    const Camera* eventCamera() const;
    /// Whether no canvas stands above this one.
    bool isRootCanvas() const;

    /// Follows the screen size, the scaler and the camera; changes nothing when they did not
    /// change. The UI system calls it each frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    /// Screen canvases: sets the root rect's size, pivot and pose from the screen and camera.
    void ApplyScreenPlacement();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_camera;
    float m_planeDistance = 100.f;
};

} // namespace engine
