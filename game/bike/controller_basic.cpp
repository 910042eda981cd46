/*
 * Returns a vehicle to its route when too much time passes between waypoints. IsDerailment keeps
 * the count and calls the virtual goout, which a subclass may replace.
 */
#include "game/bike/controller_basic.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/road/map_basic.h"

namespace motoway {

void ControllerBasic::goout() {
    if (!map) return;
    // With nowSign 7 the vehicle goes to waypoint 4, with 2 to waypoint 0. An empty route fails
    // the bounds check below.
    const std::int32_t index = nowSign < 3 ? 0 : nowSign - 3;
    if (static_cast<std::size_t>(index) >= map->map_ailist.size()) return;
    engine::Transform* waypoint = map->map_ailist[static_cast<std::size_t>(index)].get();
    if (!waypoint) return;
    transform().SetPositionAndRotation(waypoint->position(), waypoint->rotation());
    if (auto* body = GetComponent<engine::Rigidbody>()) body->setVelocity(engine::Vector3());
}

void ControllerBasic::touchenemy(engine::GameObject& /*obj*/) {}

void ControllerBasic::remake() {}

void ControllerBasic::IsDerailment() {
    lastSignTime += time().deltaTime();
    // A DerailmentTime left at 0 triggers on each call in which time has passed.
    if (lastSignTime > DerailmentTime) {
        lastSignTime = 0.f;
        goout();
    }
}

} // namespace motoway
