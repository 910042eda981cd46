#pragma once
// The race's end screens as the race needs them until the revive offer and the rewards are
// built: a panel over the road with a title and one button each, hidden.
#include "content/interface/interface_builder.h"
#include "content/interface/interface_parts.h"

namespace content::interface {

/// The three screens over the whole of `parent`, named as the interface root's fields.
EndScreensParts BuildEndScreens(InterfaceBuilder& ui, engine::Transform& parent);

} // namespace content::interface
