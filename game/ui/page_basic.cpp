/*
 * Shows or hides a page by switching its whole object's active state.
 */
#include "game/ui/page_basic.h"

#include "engine/core/game_object.h"

namespace motoway {

void pageBasic::hide() {
    gameObject().SetActive(false);
}

void pageBasic::show() {
    gameObject().SetActive(true);
}

} // namespace motoway
