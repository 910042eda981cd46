/*
 * Finds or creates the listener component on an object and optionally hooks a click handler to it.
 */
#include "game/ui/ui_event_listener.h"

#include "engine/core/game_object.h"

namespace motoway {

namespace {

// Reusing an existing listener lets handlers wired from several places share one list. The search
// is by type, so an object can carry both kinds.
template <class L> L& Listener(engine::GameObject& gb) {
    if (L* found = gb.GetComponent<L>()) return *found;
    return gb.AddComponent<L>();
}

} // namespace

UIEventListener& UIEventListener::GET(engine::GameObject& gb) {
    return Listener<UIEventListener>(gb);
}

UIEventListener& UIEventListener::GET(engine::GameObject& gb, const UIEventProxy& up) {
    UIEventListener& listener = GET(gb);
    listener.OnClick.Add(up);
    return listener;
}

UIEventClick& UIEventClick::GET(engine::GameObject& gb) {
    return Listener<UIEventClick>(gb);
}

UIEventClick& UIEventClick::GET(engine::GameObject& gb, const UIEventProxy& up) {
    UIEventClick& listener = GET(gb);
    listener.OnClick.Add(up);
    return listener;
}

} // namespace motoway
