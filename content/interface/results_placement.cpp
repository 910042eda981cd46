#include "content/interface/results_placement.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/race/game.h"

namespace content::interface {

bool ResultsPlacement::Follow() {
    motoway::game* race = motoway::game::Single();
    if (!screen || !race || !race->player) return false;
    if (race != m_race.get()) {
        // A fresh race scene: its chase camera is looked up once.
        m_race = race;
        engine::GameObject* cameraObject = engine().FindWithTag("MainCamera");
        m_camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    }
    if (!m_camera) return false;
    if (screen->worldCamera() != m_camera.get()) screen->setWorldCamera(m_camera.get());

    const engine::Transform& camera = m_camera->transform();
    const glm::vec3 bike = race->player->position();
    transform().setPosition(bike);
    transform().setRotation(camera.rotation());
    // The bike in the camera's own axes: x right, y up, z the depth along its view.
    const glm::vec3 seen = glm::vec3(
        camera.InverseTransformDirection(engine::Vector3(bike - glm::vec3(camera.position()))));
    if (seen.z <= m_camera->nearClipPlane) return true;
    // The face stands faceLead * scale before the bike; at that distance the view is
    // 2 * distance * tan(fov / 2) high, which the canvas's height must fill.
    const float slope = std::tan(engine::Mathf::Deg2Rad * m_camera->fieldOfView * 0.5f);
    const float height = screen->rectTransform().rect().height;
    const float scale = 2.f * seen.z * slope / (height + 2.f * faceLead * slope);
    transform().setLocalScale(engine::Vector3(scale));
    if (face) face->setAnchoredPosition(engine::Vector2(-seen.x / scale, -seen.y / scale));
    return true;
}

void ResultsPlacement::LateUpdate() {
    if (screen && !screen->gameObject().activeSelf()) Follow();
}

} // namespace content::interface
