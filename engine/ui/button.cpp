/*
 * Sends pointer clicks and submits alike through Press, the one place that checks interactability
 * before the handlers run.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& event) {
    if (event.pointerId != 0) return;
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
