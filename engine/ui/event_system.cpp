/*
 * Turns pointer events and one frame's keys, stick and pad buttons into handler calls on game
 * objects, and keeps the selected object. The driver sends pointer events one by one to
 * ProcessPointer, which updates that pointer's record, raycasts and passes the hit to Down, Move
 * or Up; navigation follows, so it starts from the selection the pointers left. Handlers run in
 * the middle of these steps and can read the record, so the order of calls and state writes
 * matters to them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"

namespace engine {

namespace {

bool Reachable(const GameObject* object) {
    return object && object->activeInHierarchy() && !object->destroying();
}

/// The active, enabled handlers of kind H on `object`, gathered before any of them runs.
template <class H> std::vector<Ref<Component>> HandlersOn(const GameObject* object) {
    std::vector<Ref<Component>> handlers;
    if (!Reachable(object)) return handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    return handlers;
}

/// Calls `call` on every handler of kind H on `object`; true when there was one.
template <class H, class F> bool Execute(GameObject* object, F&& call) {
    const std::vector<Ref<Component>> handlers = HandlersOn<H>(object);
    // An earlier handler may destroy or disable a later one, so each is checked again just before
    // its call.
    for (const Ref<Component>& handler : handlers)
        if (Component* c = handler.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

/// `object` or its nearest ancestor with a handler of kind H.
template <class H> GameObject* HandlerAbove(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(&t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

/// Sends to the nearest object from `object` up that handles H; returns that object.
template <class H, class F> GameObject* ExecuteUp(GameObject* object, F&& call) {
    GameObject* handler = HandlerAbove<H>(object);
    if (handler) Execute<H>(handler, std::forward<F>(call));
    return handler;
}

/// The nearest object that is `a` or one of its ancestors and also `b` or one of its ancestors.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    // Tries a's chain from the bottom and searches b's whole chain for each step, so the first
    // match is the nearest shared object. Panel/Row/Label and Panel/Row/Icon give Row; a null
    // argument or separate roots give null.
    for (Transform* ta = a ? &a->transform() : nullptr; ta; ta = ta->parent())
        for (Transform* tb = b ? &b->transform() : nullptr; tb; tb = tb->parent())
            if (ta == tb) return &ta->gameObject();
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current(Engine& engine) {
    EventSystem* current = nullptr;
    engine.componentRegistry<EventSystem>().ForEach([&current](EventSystem& system) {
        if (!current) current = &system;
    });
    return current;
}

void EventSystem::Awake() {
    if (!m_raycaster) m_raycaster = [](glm::vec2) { return std::vector<GameObject*>{}; };
}

void EventSystem::OnEnable() {
    engine().componentRegistry<EventSystem>().Add(*this);
}

void EventSystem::OnDisable() {
    // Leaves the registry first, so a handler called below that asks for the current system does
    // not get this one.
    engine().componentRegistry<EventSystem>().Remove(*this);
    // Pointers held while the system goes off would leave objects pressed or hovered.
    for (auto& [id, p] : m_pointers) {
        if (p.pressed) {
            Execute<IPointerUpHandler>(p.pointerPress.get(),
                                       [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
            if (p.dragging)
                Execute<IEndDragHandler>(p.pointerDrag.get(),
                                         [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
        }
        // With no new object there is no common ancestor, so the whole chain up to the root hears
        // the exit.
        ExitAndEnter(p, nullptr);
    }
    m_pointers.clear();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A nested change from OnDeselect would select its object, and the outer call would then
    // overwrite it without telling it.
    if (m_changingSelection) {
        Log::Warning("SetSelectedGameObject: the selection is already changing; '{}' not selected",
                     object ? object->name() : std::string("none"));
        return;
    }
    GameObject* old = m_selected.get();
    if (old == object) return;
    m_changingSelection = true;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    // Written between the two calls: OnDeselect still reads the old object as selected, OnSelect
    // already the new one.
    m_selected = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    m_changingSelection = false;
}

GameObject* EventSystem::Hit(glm::vec2 screenPoint) const {
    for (GameObject* object : m_raycaster(screenPoint))
        if (Reachable(object)) return object;
    return nullptr;
}

void EventSystem::ProcessPointer(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind != Kind::PointerDown && event.kind != Kind::PointerMove &&
        event.kind != Kind::PointerUp)
        return;
    auto [it, fresh] = m_pointers.try_emplace(event.pointerId);
    PointerEventData& p = it->second;
    // Seeding the position makes the first delta zero: a first event at (400, 300) gives (0, 0),
    // and a next one at (405, 300) gives (5, 0).
    if (fresh) {
        p.pointerId = event.pointerId;
        p.position = event.position;
    }
    p.delta = event.position - p.position;
    p.position = event.position;
    GameObject* hit = Hit(event.position);

    switch (event.kind) {
    case Kind::PointerDown:
        if (p.pressed) Up(p, hit); // a down we never saw released: end that press first
        Down(p, hit);
        break;
    case Kind::PointerMove:
        Move(p, hit);
        break;
    default:
        if (!p.pressed) break;
        Up(p, hit);
        // A lifted finger is gone; the mouse (and the first finger, which we cannot tell from
        // it) stays where it is and keeps hovering.
        if (event.pointerId != 0) {
            // p lives in the map, so its exits must go out before the entry is erased.
            ExitAndEnter(p, nullptr);
            m_pointers.erase(event.pointerId);
        }
        break;
    }
}

void EventSystem::Down(PointerEventData& p, GameObject* hit) {
    ExitAndEnter(p, hit);
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.pressPosition = p.position;
    p.delta = {0.f, 0.f};

    // Clears before the down handlers run, so that an object selecting itself in OnPointerDown is
    // not undone. Pressing a child of the selected object keeps the selection, because the search
    // climbs to it.
    if (HandlerAbove<ISelectHandler>(hit) != m_selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteUp<IPointerDownHandler>(hit, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a down handler the click handler is remembered instead, since Up compares the
    // release against pointerPress.
    if (!pressed) pressed = HandlerAbove<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    // Searched separately, so press and drag may belong to different objects, such as a button
    // inside a dragged panel.
    p.pointerDrag = HandlerAbove<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& p, GameObject* hit) {
    ExitAndEnter(p, hit);
    if (!p.pressed || !p.pointerDrag) return;
    // Measured from the press and not from the last event, so slow movement adds up. From (100,
    // 100), (106, 108) is exactly 10 pixels away and starts the drag; (105, 105) is about 7.1 and
    // does not.
    if (!p.dragging && glm::distance(p.pressPosition, p.position) >= kDragThreshold) {
        Execute<IBeginDragHandler>(p.pointerDrag.get(),
                                   [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging) return;
    // Dragging something else than what was pressed releases the press: no click comes of it.
    if (p.pointerPress && p.pointerPress != p.pointerDrag) {
        // Sent now because pointerPress is cleared below, which keeps Up from sending a second
        // one.
        Execute<IPointerUpHandler>(p.pointerPress.get(),
                                   [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(p.pointerDrag.get(), [&p](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Up(PointerEventData& p, GameObject* hit) {
    GameObject* pressed = p.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The release may be on another child, as long as the nearest click handler from there up is
    // the object that took the press.
    if (pressed && p.eligibleForClick && HandlerAbove<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed,
                                      [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Reset only after the handlers, which can still read the press and drag objects; the hover
    // update below then sees a released pointer.
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    ExitAndEnter(p, hit);
}

void EventSystem::ExitAndEnter(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.get();
    if (old == newEnter) return;
    GameObject* common = CommonAncestor(old, newEnter);
    // Moving from Label in ButtonA to ButtonB, both buttons in Panel, sends exit to Label and
    // ButtonA and enter to ButtonB. Moving onto a parent sends exits only, as the parent itself is
    // the common ancestor.
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common;
         t = t->parent())
        Execute<IPointerExitHandler>(&t->gameObject(),
                                     [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = newEnter;
    for (Transform* t = newEnter ? &newEnter->transform() : nullptr;
         t && &t->gameObject() != common; t = t->parent())
        Execute<IPointerEnterHandler>(&t->gameObject(),
                                      [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

std::optional<MoveDirection> EventSystem::StickMove(const Input& input, float dt) {
    const glm::vec2 stick = input.stick();
    std::optional<MoveDirection> held;
    // The larger tilt decides and a tie goes to horizontal, so one call gives at most one
    // direction: (0.6, 0.7) is Up.
    if (std::abs(stick.x) >= std::abs(stick.y)) {
        if (stick.x >= kStickThreshold) held = MoveDirection::Right;
        if (stick.x <= -kStickThreshold) held = MoveDirection::Left;
    } else {
        if (stick.y >= kStickThreshold) held = MoveDirection::Up;
        if (stick.y <= -kStickThreshold) held = MoveDirection::Down;
    }
    if (!held) {
        m_stickDirection.reset();
        return std::nullopt;
    }
    // A new direction acts at once and starts the long delay; releasing the stick clears it, so
    // pushing the same way again also acts at once.
    if (held != m_stickDirection) {
        m_stickDirection = held;
        m_stickRepeatIn = kRepeatDelay;
        return held;
    }
    m_stickRepeatIn -= dt;
    if (m_stickRepeatIn > 0.f) return std::nullopt;
    // Adding keeps the overshoot, so the rate does not drift with frame length: 0.02 left minus a
    // 0.05 frame is -0.03, and the next wait is 0.07. One call still gives one move.
    m_stickRepeatIn += kRepeatInterval;
    return held;
}

void EventSystem::Move(MoveDirection direction) {
    std::vector<NavigationCandidate> candidates;
    if (m_navigation) candidates = m_navigation();
    GameObject* selected = m_selected.get();
    if (!Reachable(selected)) {
        // Nothing to move from: the first press only shows where the focus is.
        GameObject* first = m_firstSelected.get();
        if (!Reachable(first) && !candidates.empty()) first = candidates.front().object;
        SetSelectedGameObject(first);
        return;
    }
    bool used = false;
    // OnMove stands left of the or, so later handlers are still called after one has used the
    // move.
    Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { used = h.OnMove(direction) || used; });
    if (used) return;
    const auto from =
        std::find_if(candidates.begin(), candidates.end(),
                     [selected](const NavigationCandidate& c) { return c.object == selected; });
    if (from == candidates.end()) return;
    if (auto next = FindNavigationTarget(*from, direction, candidates))
        SetSelectedGameObject(next->object);
}

void EventSystem::ProcessNavigation(const Input& input, float unscaledDeltaTime) {
    const std::pair<Key, MoveDirection> arrows[] = {{Key::Left, MoveDirection::Left},
                                                    {Key::Right, MoveDirection::Right},
                                                    {Key::Up, MoveDirection::Up},
                                                    {Key::Down, MoveDirection::Down}};
    for (const auto& [key, direction] : arrows)
        if (input.GetKeyDown(key)) Move(direction);
    if (auto direction = StickMove(input, unscaledDeltaTime)) Move(*direction);

    // Comes after the moves, so it goes to the object selected by then. Key and button together
    // still submit once.
    if (input.GetKeyDown(Key::Return) || input.GetPadButtonDown(PadButton::South))
        ExecuteUp<ISubmitHandler>(m_selected.get(), [](ISubmitHandler& h) { h.OnSubmit(); });
    if (input.GetKeyDown(Key::Escape) || input.GetPadButtonDown(PadButton::East)) {
        const bool handled =
            ExecuteUp<ICancelHandler>(m_selected.get(), [](ICancelHandler& h) { h.OnCancel(); });
        // Also runs when nothing is selected, since a null object has no handler.
        if (!handled && m_cancelFallback) m_cancelFallback();
    }
}

void EventSystemDriver::InputStep() {
    EventSystem* system = EventSystem::Current(m_engine);
    if (!system) return;
    // A handler may load a scene or switch the system off: stop as soon as the system is no
    // longer the one in charge. The frame's event list stays as it is until the next frame.
    const Ref<EventSystem> current(system);
    for (const InputEvent& e : m_engine.input().pointerEvents()) {
        if (!current || !current->isActiveAndEnabled()) return;
        current->ProcessPointer(e);
    }
    if (current && current->isActiveAndEnabled())
        current->ProcessNavigation(m_engine.input(), m_engine.time().unscaledDeltaTime());
}

} // namespace engine
