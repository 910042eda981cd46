/*
 * Binds the animation event name "next" to a method that forwards to the results screen, whose own
 * next() decides whether another star is due.
 */
#include "game/race/win_star.h"

#include "engine/core/message_handlers.h"
#include "game/audio/music.h"
#include "game/race/ui_core.h"
#include "game/race/ui_win.h"

namespace motoway {

void win_star::Awake() {
    engine::RegisterHandler(*this, "next", &win_star::next);
}

void win_star::next() {
    if (UI_core* core = UI_core::Single(); core && core->win) core->win->next();
    music::PlayIfAny(musicclass::sanxing, true);
}

} // namespace motoway
