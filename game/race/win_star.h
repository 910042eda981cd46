#pragma once
// Put on every star of the results screen at its creation. The star's entrance animation calls
// `next` (an animation event) when it ends: the following star comes in and the star sound plays.
#include "engine/core/component.h"

namespace motoway {

class win_star : public engine::Component {
public:
    /// The star's entrance is over: the results screen shows its next star; the sound plays.
    void next();

    void Awake() override;
};

} // namespace motoway
