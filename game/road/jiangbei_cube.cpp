/*
 * Publishes the rig through a static pointer for as long as it exists.
 */
#include "game/road/jiangbei_cube.h"

#include "engine/core/game_object.h"

namespace motoway {

jiangbei_cube* jiangbei_cube::Single = nullptr;

void jiangbei_cube::Awake() {
    Single = this;
    gameObject().SetActive(false);
}

void jiangbei_cube::OnDestroy() {
    // A newer rig may have replaced this one, and its registration must survive.
    if (Single == this) Single = nullptr;
}

void jiangbei_cube::setactive(bool active) {
    gameObject().SetActive(active);
}

} // namespace motoway
