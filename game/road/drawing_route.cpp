/*
 * Leaves a trail of markers, measuring each step from the last drop and not from the last frame.
 */
#include "game/road/drawing_route.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace motoway {

namespace {
constexpr float kDropSpacingSquared = 100.f; // 10 units on the ground plane
} // namespace

void DrawingRoute::Start() {
    routelist.clear();
    lastv3 = transform().position();
}

void DrawingRoute::Update() {
    const engine::Vector3 here = transform().position();
    v3 = lastv3 - here;
    // Squares are compared, which spares a root: an offset of 6 and 8 gives exactly 100 and drops
    // nothing yet.
    if (v3.x * v3.x + v3.z * v3.z <= kDropSpacingSquared) return;
    if (route)
        engine().Instantiate(*route, here, transform().rotation(),
                             map ? &map->transform() : nullptr);
    // The point is recorded even when there is no template to copy.
    routelist.push_back(here);
    lastv3 = here;
}

} // namespace motoway
