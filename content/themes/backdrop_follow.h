#pragma once
// Keeps a theme's far backdrop level with whatever it follows (the camera or the rider) along
// the road, so the horizon never runs out however far the race goes.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace content::themes {

class BackdropFollow final : public engine::Component {
public:
    /// What the backdrop keeps level with; it stays put while this is empty.
    engine::Ref<engine::Transform> target;

    void LateUpdate() override;
};

} // namespace content::themes
