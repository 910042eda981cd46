/*
 * Copies the save's money, name and rank into the header labels, through one instance made on
 * demand whose constructor does the first fill.
 */
#include "game/race/game_controller.h"

#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_head.h"

namespace motoway {

std::unique_ptr<game_controller> game_controller::game_controller_;

game_controller& game_controller::newcontroller() {
    // The new instance is built, and has filled the header, before the old one is destroyed;
    // references from earlier calls are then invalid.
    game_controller_ = std::make_unique<game_controller>();
    return *game_controller_;
}

game_controller& game_controller::Single() {
    if (!game_controller_) return newcontroller();
    return *game_controller_;
}

void game_controller::Release() {
    game_controller_.reset();
}

game_controller::game_controller() : gamedata(&game_data::Single()) {
    RefreshHead();
}

void game_controller::RefreshHead() {
    UI_core* core = UI_core::Single();
    // Root and header may both be absent, and each label is checked separately, so a partial
    // header still fills.
    UI_head* head = core ? core->head.get() : nullptr;
    if (!head) return;
    // The save may have been reloaded since this was made; the live record is the one to show.
    gamedata = &game_data::Single();
    const userdata& record = gamedata->userdata;
    if (head->money) head->money->setText(Int32Text(record.money()));
    if (head->playername) head->playername->setText(record.name);
    if (head->ranking) head->ranking->setText(Int32Text(record.ranking));
}

} // namespace motoway
