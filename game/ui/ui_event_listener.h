#pragma once
// Pointer events on any scene object, turned into handler calls: the screens wire their buttons
// in code through these. Each handler receives the object that carries the listener.
//     UIEventClick::GET(play, UIEventProxy(*this, &UI_index::touchplay));
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/handler_list.h"

namespace engine {
class GameObject;
}

namespace motoway {

/// A handler: a method of a receiver taking the object that carries the listener.
using UIEventProxy = engine::BoundCallback<engine::GameObject&>;
using UIEventProxyList = engine::HandlerList<engine::GameObject&>;

/// Click, enter, exit, down and up.
class UIEventListener : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    UIEventProxyList OnClick;      ///< a press and release on the object
    UIEventProxyList OnMouseEnter; ///< the pointer comes over it
    UIEventProxyList OnMouseExit;  ///< the pointer leaves it
    UIEventProxyList OnMouseDown;  ///< a press begins on it
    UIEventProxyList OnMouseUp;    ///< the press ends

    /// The listener on `gb`, added first if it has none.
    static UIEventListener& GET(engine::GameObject& gb);
    /// The same, with `up` added to its OnClick.
    static UIEventListener& GET(engine::GameObject& gb, const UIEventProxy& up);
    /// Takes every handler out of OnClick.
    void DesOnClickEvent() { OnClick.RemoveAll(); }

    void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(gameObject()); }
    void OnPointerEnter(engine::PointerEventData&) override { OnMouseEnter.Invoke(gameObject()); }
    void OnPointerExit(engine::PointerEventData&) override { OnMouseExit.Invoke(gameObject()); }
    void OnPointerDown(engine::PointerEventData&) override { OnMouseDown.Invoke(gameObject()); }
    void OnPointerUp(engine::PointerEventData&) override { OnMouseUp.Invoke(gameObject()); }
};

/// Clicks only.
class UIEventClick : public engine::Component, public engine::IPointerClickHandler {
public:
    UIEventProxyList OnClick;

    static UIEventClick& GET(engine::GameObject& gb);
    static UIEventClick& GET(engine::GameObject& gb, const UIEventProxy& up);
    void DesOnClickEvent() { OnClick.RemoveAll(); }

    void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(gameObject()); }
};

} // namespace motoway
