#pragma once
// The race's own screens on the interface root: the HUD and the start countdown.
#include <memory>

#include "content/interface/interface_parts.h"

namespace engine {
struct AnimatorController;
}

namespace content::interface {

/// The race HUD over the whole of `parent`, hidden.
HudParts BuildHud(InterfaceBuilder& ui, engine::Transform& parent);
/// The countdown over the whole of `parent`, hidden, its images hidden too (the countdown shows
/// them one at a time).
CountdownParts BuildCountdown(InterfaceBuilder& ui, engine::Transform& parent);

/// The boost box's animator set-up: the trigger "setdata" makes the box pop (a quick swell and
/// settle) from whatever it was doing.
std::shared_ptr<const engine::AnimatorController> BoostBoxController();

} // namespace content::interface
