/*
 * Rotates by rate times frame time, so the speed does not depend on the frame rate.
 */
#include "content/scenes/showroom_turntable.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace content::scenes {

void ShowroomTurntable::Update() {
    transform().Rotate(engine::Vector3::up(), degreesPerSecond * time().deltaTime(),
                       engine::Space::World);
}

} // namespace content::scenes
