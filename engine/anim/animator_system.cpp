/*
 * Hands the registered Animators their time step on each call, choosing scaled or unscaled seconds
 * by the animator's own update mode.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

void AnimatorSystem::Animate(float dt) {
    const float unscaled = m_engine.time().unscaledDeltaTime();
    m_engine.componentRegistry<Animator>().ForEach([&](Animator& a) {
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    });
}

} // namespace engine
