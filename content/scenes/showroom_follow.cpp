/*
 * Places its object near the target in LateUpdate, then aims it ahead; without a target it stays
 * put.
 */
#include "content/scenes/showroom_follow.h"

#include "engine/core/transform.h"

namespace content::scenes {

void ShowroomFollow::LateUpdate() {
    const engine::Transform* t = target.get();
    if (!t) return;
    const engine::Vector3 at = t->position();
    const engine::Vector3 eye{at.x * sideFollow + offset.x, at.y + offset.y, at.z + offset.z};
    // Moved first, so that LookAt aims from the new position.
    transform().setPosition(eye);
    transform().LookAt(engine::Vector3{at.x * (sideFollow + 0.3f) + lookAhead.x, at.y + lookAhead.y,
                                       at.z + lookAhead.z});
}

} // namespace content::scenes
