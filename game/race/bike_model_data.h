#pragma once
// Base of the component on a bike model's root that hands the model's anchor points to the
// bike drive and the rider when the model starts (the bike work's car_data derives from it).
// A display copy of a model (a garage card, a purchase pop-up) removes it, so the copy never
// takes over the anchors of the bike in the race.
#include "engine/core/component.h"

namespace motoway {

class BikeModelData : public engine::Component {};

} // namespace motoway
