#pragma once
// A button: a selectable that calls its click handlers when pressed and released on it with the
// primary pointer, or submitted from the keyboard or a pad, while it is interactable.
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Called on each click, in the order the handlers were added.
    HandlerList<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

private:
    void Press();
};

} // namespace engine
