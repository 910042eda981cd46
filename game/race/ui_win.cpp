#include "game/race/ui_win.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

void UI_win::Start() {
    if (next) UIEventClick::GET(*next, UIEventProxy(*this, &UI_win::next_function));
}

void UI_win::wakeup() {
    gameObject().SetActive(true);
}

void UI_win::next_function(engine::GameObject& /*button*/) {
    time().setTimeScale(1.f);
    if (UI_core* core = UI_core::Single()) core->gameend();
    gameObject().SetActive(false);
}

} // namespace motoway
