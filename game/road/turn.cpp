/*
 * Scales the spin by the frame time, so the turn per second does not depend on frame rate.
 */
#include "game/road/turn.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace motoway {

void turn::Update() {
    transform().Rotate(engine::Vector3(0.f, time().deltaTime() * speed, 0.f), engine::Space::Self);
}

} // namespace motoway
