#pragma once
// The base of the pick-ups on the road.
#include "engine/core/component.h"

namespace motoway {

class prop_basic : public engine::Component {};

} // namespace motoway
