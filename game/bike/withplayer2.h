#pragma once
// Keeps its object on the player's bike: copies the bike's position every frame.
#include "engine/core/component.h"

namespace motoway {

class withplayer2 : public engine::Component {
public:
    void Update() override;
};

} // namespace motoway
