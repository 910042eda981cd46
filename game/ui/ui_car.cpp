/*
 * Relayers an object's descendants by recursion, setting each child before its own children and
 * ending at childless objects.
 */
#include "game/ui/ui_car.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace motoway {

void UI_car::changelayer(engine::GameObject& obj, int layid) {
    for (engine::Transform* child : obj.transform().children()) {
        child->gameObject().setLayer(layid);
        changelayer(child->gameObject(), layid);
    }
}

} // namespace motoway
