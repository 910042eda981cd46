#pragma once
// The rider's hand and foot targets on a bike model; each may be empty.
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace motoway {

struct IKPointsClass {
    engine::Ref<engine::Transform> rightHand;      ///< handlebar grip
    engine::Ref<engine::Transform> leftHand;       ///< handlebar grip
    engine::Ref<engine::Transform> rightFoot;      ///< foot peg
    engine::Ref<engine::Transform> leftFoot;       ///< foot peg
    engine::Ref<engine::Transform> leftFoot_state; ///< left foot on the ground, bike standing
};

} // namespace motoway
