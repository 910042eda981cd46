#pragma once
// Swings a trophy display slowly to and fro: its world orientation follows an animation curve
// whose value scales a 20-degree swing about the display's z axis.
#include "engine/core/animation_curve.h"
#include "engine/core/component.h"

namespace motoway {

class jiangbei_turn : public engine::Component {
public:
    float index = 0.f;          ///< time along the curve
    engine::AnimationCurve cur; ///< the swing; 1 turns the display 20 degrees

    void Update() override;
};

} // namespace motoway
