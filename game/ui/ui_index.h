#pragma once
// The main menu page. Built so far: the showroom of owned bikes, filled from the save at
// creation, addcar for a bike just bought or given, and the play button (its direct child
// "play"), which shows the interstitial before a race. The last and next buttons and the level
// strip come with the menus.
#include <cstdint>

#include "game/ui/page_basic.h"
#include "game/ui/show_model.h"

namespace engine {
class GameObject;
}

namespace motoway {

class UI_index : public pageBasic {
public:
    show_model car_model;     ///< the showroom; made afresh at creation
    std::int32_t playnum = 0; ///< the play button's interstitial counter

    /// Fills the showroom with the owned bikes in table order; the last of them is selected.
    void loadmodel();
    /// Appends bike row `id` to the showroom and selects it.
    void addcar(std::int32_t id);
    /// The play button (`gb` is ignored). Unless the player turned adverts off it asks for an
    /// interstitial; when one is shown the sounds pause and the ad flow starts the race as it
    /// ends, otherwise the race starts at once.
    void touchplay(engine::GameObject& gb);
    /// Prepares the race, swaps the menus for the HUD and plays the start sound.
    void play();

    void Awake() override;
};

} // namespace motoway
