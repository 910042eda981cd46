#pragma once
// The two time-out screens over the race HUD, hidden until the race times out: a panel over the
// dimmed road with the more-time offer and a give-up button. The first screen's offer is free
// and comes with a bike; the regular one's asks for a video.
#include "content/interface/interface_builder.h"
#include "content/interface/interface_parts.h"

namespace content::interface {

/// Both screens over the whole of `parent`, named as the interface root's fields.
TimeoutScreensParts BuildTimeoutScreens(InterfaceBuilder& ui, engine::Transform& parent);

} // namespace content::interface
