#pragma once
// What a pointer does to the interface, and the handlers a component implements to hear it.
// A component takes part by deriving from the handler interfaces it needs, next to Component:
//     class Button : public Selectable, public IPointerClickHandler { ... };
// Events go to the nearest object, from the one under the pointer up through its parents, that
// has an active and enabled handler of the kind; every such handler on that object hears it.
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/navigation.h"

namespace engine {

class GameObject;

/// One pointer (mouse or finger) as the event system follows it. Positions are screen pixels,
/// origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};            ///< since the last event of this pointer
    glm::vec2 pressPosition{0.f};    ///< where the press went down
    Ref<GameObject> pointerEnter;    ///< the object the pointer is over (the raycast's top hit)
    Ref<GameObject> pointerPress;    ///< the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress; ///< the top hit at the press, handler or not
    Ref<GameObject> pointerDrag;     ///< the drag handler found at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false; ///< between down and up
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
/// Told when the event system's selection moves to or away from its object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// Hears the arrows or the stick while its object is selected. Returns true when it used the
/// move itself (a strip that steps its own items); otherwise the selection moves on.
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual bool OnMove(MoveDirection direction) = 0;
};
/// Enter or the pad's south button on the selected object (or the nearest handler above it).
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
/// Escape or the pad's east button on the selected object (or the nearest handler above it).
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

} // namespace engine
