/*
 * Collects the child transforms once, so children added later are not included.
 */
#include "game/road/map_basic.h"

#include "engine/core/transform.h"

namespace motoway {

void MapBasic::Awake() {
    for (engine::Transform* child : transform().children())
        map_ailist.emplace_back(child);
}

} // namespace motoway
