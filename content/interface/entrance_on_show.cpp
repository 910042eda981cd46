#include "content/interface/entrance_on_show.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"

namespace content::interface {

void EntranceOnShow::OnEnable() {
    if (!animator) return;
    // A trigger pulled twice while the last showing closed would otherwise close this one.
    if (const auto& controller = animator->controller())
        for (const auto& parameter : controller->parameters)
            if (parameter.type == engine::AnimatorParameterType::Trigger)
                animator->ResetTrigger(parameter.name);
    animator->Play(state, 0, 0.f);
}

} // namespace content::interface
