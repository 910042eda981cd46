#pragma once
// A chase camera for the previews: keeps `offset` behind and above its target (x eased, so the
// camera does not copy the bike's weave) and looks `lookAhead` in front of it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace content::scenes {

class ShowroomFollow final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0.f, 2.3f, -5.6f};
    engine::Vector3 lookAhead{0.f, 1.f, 6.f};
    float sideFollow = 0.35f; ///< share of the target's sideways motion the camera takes

    void LateUpdate() override;
};

} // namespace content::scenes
