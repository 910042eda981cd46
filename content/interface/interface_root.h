#pragma once
// The interface root of the first scene: a root object to keep across scene loads, holding the
// interface camera, the canvas of the whole interface and the results screen's stage. The
// canvas's child 0 is the menu root (header, footer, backdrop and the five pages); beside it stand
// the race HUD, the countdown, the time-out screens, the flying-coin template, the message pop-up
// template and the refresh-trophy dialog. The trophy rig is built with it, as a root of its own.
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
