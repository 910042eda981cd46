#pragma once
// Rides its object up the road at a steady speed for the previews: turns a bike model's wheels
// (children 1 and 2 of `model`), weaves gently across the lane and leans into the weave.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace content::scenes {

class ShowroomRide final : public engine::Component {
public:
    float speed = 30.f;      ///< units per second along +z
    float weave = 0.f;       ///< units either side of the start line
    float weavePeriod = 4.f; ///< seconds per weave
    float maxLean = 14.f;    ///< degrees at the fastest sideways drift
    float wheelRadius = 0.33f;
    engine::Ref<engine::Transform> model; ///< the bike model (its wheels turn); may be empty

    void Start() override;
    void Update() override;

private:
    float m_startX = 0.f;
    float m_elapsed = 0.f;
};

} // namespace content::scenes
