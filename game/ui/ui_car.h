#pragma once
// The garage page. For now only its layer helper, which the purchase pop-up shares; the page
// itself (cards, buy buttons, bars) comes with the menus.
#include "game/ui/page_basic.h"

namespace engine {
class GameObject;
}

namespace motoway {

class UI_car : public pageBasic {
public:
    /// Puts every object below `obj` (not `obj` itself) on layer `layid`, depth first. Bike
    /// models shown in the interface go on the layer the interface camera draws.
    static void changelayer(engine::GameObject& obj, int layid);
};

} // namespace motoway
