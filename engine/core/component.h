#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks in the order the
// frame and lifecycle rules give; a component never calls them itself.
#include <type_traits>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class Collision;
class GameObject;
class Input;
class Random;
class Time;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    /// The component's own switch; updates run only while it is on and its object is active.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    /// Starts `routine` on this component and runs it to its first wait. Fails (error log,
    /// empty handle) while the object is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle h);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;

    // Short ways to the engine's shared state.
    Time& time() const;
    Input& input() const;
    Random& random() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_waitingStart = false; ///< awoken, not started, and left out of the start queue
    bool m_enableCalled = false; ///< OnEnable ran and OnDisable has not yet
    bool m_destroying = false;
    bool m_isTransform = false;
    unsigned char m_frameHooks = 0xff; ///< detail::FrameHook bits the engine calls
};

namespace detail {

/// Per-frame hooks, one bit each. The engine walks only the components whose type overrides a
/// hook, so an object with just an Update costs nothing in the other passes.
enum FrameHook : unsigned char {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kOnGUIHook = 8,
};

// True only when T plainly inherits Component's empty hook; an override that cannot be seen
// (private, ambiguous) counts as an override, so it is still called.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsOnGUI = requires {
    requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
};

template <class T> constexpr unsigned char FrameHooksOf() {
    unsigned char m = 0;
    if constexpr (!InheritsFixedUpdate<T>) m |= kFixedUpdateHook;
    if constexpr (!InheritsUpdate<T>) m |= kUpdateHook;
    if constexpr (!InheritsLateUpdate<T>) m |= kLateUpdateHook;
    if constexpr (!InheritsOnGUI<T>) m |= kOnGUIHook;
    return m;
}

} // namespace detail

} // namespace engine

#include "engine/core/game_object.h"
