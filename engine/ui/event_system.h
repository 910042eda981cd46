#pragma once
// The event system: turns each pointer's down, move and up into the interface's events — enter
// and exit as the pointer crosses objects, down and up on the pressed object, click when the
// release is over the same click handler as the press, and drags — and keeps the selected
// object. What lies under a point comes from a raycaster (the interface's canvases; tests give
// their own), top first.
//
// Rules: the top hit, walking up its parents to the nearest handler of the kind, takes the down;
// the object that took the press gets the up; the click fires when the release's click handler
// is the pressed object and the pointer did not drag more than kDragThreshold pixels onto
// another drag handler. Enter and exit walk from the old and the new object up to their common
// ancestor (which hears neither). A press away from the selection clears it; a selectable
// selects itself on its own down.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Engine;
class Input;
struct InputEvent;

class EventSystem : public Component {
public:
    /// What lies under a screen point, top first.
    using Raycaster = std::function<std::vector<GameObject*>(glm::vec2 screenPoint)>;

    static constexpr float kDragThreshold = 10.f; ///< pixels

    /// The first enabled event system of `engine` (in the order they were enabled), or null.
    static EventSystem* Current(Engine& engine);

    void SetRaycaster(Raycaster raycaster) { m_raycaster = std::move(raycaster); }

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    /// Moves the selection (null clears it), telling the old object's and the new one's select
    /// handlers. A change asked for from inside those handlers is refused with a warning.
    void SetSelectedGameObject(GameObject* object);

    /// One pointer event (down, move or up; others are ignored), in the order they came.
    void ProcessPointer(const InputEvent& event);

    /// Where the selectables are on screen (those that may take the selection now).
    using NavigationSource = std::function<std::vector<NavigationCandidate>()>;
    void SetNavigationSource(NavigationSource source) { m_navigation = std::move(source); }
    /// Where the arrows start when nothing is selected (else the first candidate).
    void SetFirstSelectedGameObject(GameObject* object) { m_firstSelected = object; }
    /// What cancel does when nothing selected handles it (the menus go back a page).
    void SetCancelFallback(std::function<void()> fallback) {
        m_cancelFallback = std::move(fallback);
    }

    /// Keys and pad of this frame: arrows or the stick move the selection (first offered to the
    /// selected object's move handlers), Enter or the south button submit, Escape or the east
    /// button cancel. A stick held over half-way repeats after 0.5 s, then every 0.1 s.
    void ProcessNavigation(const Input& input, float unscaledDeltaTime);
    static constexpr float kStickThreshold = 0.5f;
    static constexpr float kRepeatDelay = 0.5f;
    static constexpr float kRepeatInterval = 0.1f;

    /// The pointer's state, or null when it is not followed (never seen, or a finger lifted).
    const PointerEventData* pointer(int pointerId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* Hit(glm::vec2 screenPoint) const;
    void Down(PointerEventData& p, GameObject* hit);
    void Move(PointerEventData& p, GameObject* hit);
    void Up(PointerEventData& p, GameObject* hit);
    void ExitAndEnter(PointerEventData& p, GameObject* newEnter);
    std::optional<MoveDirection> StickMove(const Input& input, float dt);
    void Move(MoveDirection direction);

    Raycaster m_raycaster;
    std::map<int, PointerEventData> m_pointers;
    Ref<GameObject> m_selected;
    bool m_changingSelection = false;
    NavigationSource m_navigation;
    Ref<GameObject> m_firstSelected;
    std::function<void()> m_cancelFallback;
    std::optional<MoveDirection> m_stickDirection; ///< held past the threshold
    float m_stickRepeatIn = 0.f;
};

/// Feeds the frame's pointer events to the current event system, after input is latched.
class EventSystemDriver final : public EngineSystem {
public:
    explicit EventSystemDriver(Engine& engine) : m_engine(engine) {}
    void InputStep() override;

private:
    Engine& m_engine;
};

} // namespace engine
