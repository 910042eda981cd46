#pragma once
// The time-out screen as the race needs it until its revive offer is built: shown when the race
// times out, with one button that gives up the race (back to the menus through the interface
// root, time running again).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class UI_timeout : public engine::Component {
public:
    bool farst = false;                   ///< the first time-out screen (timeout_nodieed)
    engine::Ref<engine::GameObject> bike; ///< give up

    /// Shows the screen.
    void show();
    /// Give-up button: time scale 1, the race ends through UI_core::gameend, the screen hides.
    void bike_function(engine::GameObject& button);

    void Start() override;
};

} // namespace motoway
