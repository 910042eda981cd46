/*
 * Copies the target's z to the backdrop in LateUpdate, keeping x and y; without a target nothing
 * moves.
 */
#include "content/themes/backdrop_follow.h"

#include "engine/core/transform.h"

namespace content::themes {

void BackdropFollow::LateUpdate() {
    const engine::Transform* t = target.get();
    if (!t) return;
    engine::Vector3 p = transform().position();
    p.z = t->position().z;
    transform().setPosition(p);
}

} // namespace content::themes
