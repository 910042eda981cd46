#include "game/race/ui_timeout.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

void UI_timeout::Start() {
    if (bike) UIEventClick::GET(*bike, UIEventProxy(*this, &UI_timeout::bike_function));
}

void UI_timeout::show() {
    gameObject().SetActive(true);
}

void UI_timeout::bike_function(engine::GameObject& /*button*/) {
    time().setTimeScale(1.f);
    if (UI_core* core = UI_core::Single()) core->gameend();
    gameObject().SetActive(false);
}

} // namespace motoway
