#pragma once
// The main menu page. Built so far: the showroom of owned bikes, filled from the save at
// creation, and addcar for a bike just bought or given. The play, last and next buttons and the
// level strip come with the menus.
#include <cstdint>

#include "game/ui/page_basic.h"
#include "game/ui/show_model.h"

namespace motoway {

class UI_index : public pageBasic {
public:
    show_model car_model; ///< the showroom; made afresh at creation

    /// Fills the showroom with the owned bikes in table order; the last of them is selected.
    void loadmodel();
    /// Appends bike row `id` to the showroom and selects it.
    void addcar(std::int32_t id);

    void Awake() override;
};

} // namespace motoway
