#pragma once
// The tips toast of the interface root: where the ad flow's reasons for not showing a video
// appear, above the pages and the HUD.
#include "content/interface/interface_parts.h"

namespace content::interface {

/// The toast near the top of `parent`, hidden; it takes no presses.
TipsParts BuildTips(InterfaceBuilder& ui, engine::Transform& parent);

} // namespace content::interface
