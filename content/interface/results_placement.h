#pragma once
// Keeps the results screen where it must open: at the bike, facing the race's chase camera and
// seen through it, so the screen's own world z is the bike's stopping point when it opens. It
// sits on the plain object above the screen's canvas and follows while the screen is hidden;
// once shown, the screen stays where it opened. Each race scene brings its own camera, which
// the screen takes as its world camera (draws and hits go through it).
//
// The screen's content stands on a face `faceLead` canvas units before the canvas, towards the
// camera, so the rider standing in the canvas's plane does not cut through it. The stage is
// scaled so that the face, at that distance, fills the camera's view, and the face is moved
// across the canvas onto the camera's axis (the bike itself is seen below the middle of the
// view), so the face covers the view as a screen interface would.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace motoway {
class game;
}

namespace content::interface {

class ResultsPlacement final : public engine::Component {
public:
    engine::Ref<engine::Canvas> screen;      ///< the results canvas, a child of this object
    engine::Ref<engine::RectTransform> face; ///< the canvas's child holding the content
    float faceLead = 0.f;                    ///< canvas units from the canvas to its face

    /// Places the stage at the bike before the camera now; false while the race scene has no
    /// bike or camera.
    bool Follow();

    void LateUpdate() override;

private:
    engine::Ref<motoway::game> m_race; ///< the race whose camera was found
    engine::Ref<engine::Camera> m_camera;
};

} // namespace content::interface
