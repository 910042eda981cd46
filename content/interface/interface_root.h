#pragma once
// The interface root of the first scene: a root object to keep across scene loads, holding the
// interface camera and the canvas of the whole interface. The canvas's child 0 is the menu root
// (header, footer, backdrop and the five pages); beside it stand the race HUD, the countdown,
// the flying-coin template and the message pop-up template.
#include "content/interface/interface_parts.h"

namespace engine {
class Engine;
}

namespace content::interface {

/// Names of the pages under the menu root, in the footer's tab order.
inline constexpr std::array<const char*, kFooterTabs> kPageNames = {"shop", "achievement", "index",
                                                                    "car", "set"};

/// Builds the interface root in the scene being built; the main menu shows.
InterfaceRootParts BuildInterfaceRoot(engine::Engine& engine);

} // namespace content::interface
