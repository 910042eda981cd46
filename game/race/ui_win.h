#pragma once
// The results screen as the race needs it until the rewards are built: woken when the bike has
// stopped after the finish, with one button that goes back to the menus through the interface
// root.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class UI_win : public engine::Component {
public:
    engine::Ref<engine::GameObject> next; ///< back to the menus

    /// Shows the screen.
    void wakeup();
    /// Time scale 1, the race ends through UI_core::gameend, the screen hides.
    void next_function(engine::GameObject& button);

    void Start() override;
};

} // namespace motoway
