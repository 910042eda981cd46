/*
 * Shows one trophy in a UI image by way of the shared render rig. OnEnable activates the rig, then
 * the camera child chosen by id, and hands that camera's target texture to the image; OnDisable
 * looks the same camera up again and switches both off. id must therefore be set before showing
 * and stay unchanged until hidden.
 */
#include "game/road/jiangbei.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/raw_image.h"
#include "game/road/jiangbei_cube.h"

namespace motoway {

engine::GameObject* jiangbei::TrophyCamera() const {
    if (!jiangbei_cube::Single) return nullptr;
    const engine::Transform& rig = jiangbei_cube::Single->transform();
    // With five children, ids 0 to 4 pass and 5 gives null.
    if (id < 0 || id >= rig.childCount()) return nullptr;
    return &rig.GetChild(id)->gameObject();
}

void jiangbei::OnEnable() {
    if (par) par->Play();
    if (!jiangbei_cube::Single) {
        engine::Log::Warning("jiangbei: there is no trophy render rig to show trophy {}", id);
        return;
    }
    jiangbei_cube::Single->setactive(true);
    jiangbeicube = jiangbei_cube::Single->gameObject();
    engine::GameObject* camera = TrophyCamera();
    if (!camera) {
        engine::Log::Warning("jiangbei: the trophy render rig has no trophy {}", id);
        return;
    }
    camera->SetActive(true);
    const engine::Camera* filming = camera->GetComponent<engine::Camera>();
    if (jiangbei_img && filming) jiangbei_img->setTexture(filming->targetTexture());
}

void jiangbei::OnDisable() {
    // Left active, this camera would film again when the rig is next shown for another trophy.
    if (engine::GameObject* camera = TrophyCamera()) camera->SetActive(false);
    if (jiangbei_cube::Single) jiangbei_cube::Single->setactive(false);
    // Hidden with its parent (the results screen closing), it stays hidden when that comes back.
    gameObject().SetActive(false);
}

} // namespace motoway
