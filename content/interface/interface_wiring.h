#pragma once
// The game's interface components put onto the first scene's hierarchy: the root, the HUD and
// countdown, the end screens, the header, the main menu page and every fixed label; and onto
// each message
// pop-up made from its template.
#include "content/interface/interface_parts.h"

namespace engine {
class Engine;
}

namespace content::interface {

/// Attaches the components to `parts` and then wakes the root, whose creation keeps the
/// interface across scene loads and loads the current level's race scene.
void AttachInterfaceComponents(engine::Engine& engine, const InterfaceRootParts& parts);

/// Attaches the flying coin's component to a coin built by BuildShowMoney.
void AttachShowMoney(const ShowMoneyParts& parts);

/// Attaches the pop-up component and its labels to a pop-up built by BuildBullerframe.
void AttachBullerframe(const BullerframeParts& parts);

} // namespace content::interface
