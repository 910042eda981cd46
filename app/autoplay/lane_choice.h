#pragma once
// Where across the road the bot rides: the line that keeps the bike clear of everything ahead
// that it can still reach in time, through a fuel can when one lies on such a line.
#include "app/autoplay/road_ahead.h"

namespace app::autoplay {

/// How far ahead the bot looks at `speed` (units per second): a few seconds, some tens of
/// units at the least.
float LookAheadDistance(float speed);

/// The x the bike should make for. `held` is the line chosen last frame: the bot keeps to it
/// unless another is clearly better, so it does not weave between equal choices.
float ChooseLine(const RoadAhead& road, float held);

} // namespace app::autoplay
