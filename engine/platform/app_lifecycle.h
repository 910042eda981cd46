#pragma once
// Puts the window system's focus and pause changes into the order a phone gives them, which is
// the order the game's components rely on: going away is focus lost, then paused; coming back
// is resumed, then focus regained. Desktop window systems report minimise, restore and focus in
// either order and sometimes twice; this hands each change on once, in the canonical order.
#include <functional>

#include "engine/platform/input.h"

namespace engine {

class AppLifecycle {
public:
    /// `deliverPause(paused)` and `deliverFocus(focused)` hear each change once (the app wires
    /// them to Engine::BroadcastApplicationPause and BroadcastApplicationFocus).
    AppLifecycle(std::function<void(bool paused)> deliverPause,
                 std::function<void(bool focused)> deliverFocus);

    /// One raw event from a backend. Resized is none of this class's business and is ignored.
    void Feed(const AppEvent& event);

    /// The state last delivered; the app starts focused and running.
    bool paused() const { return m_paused; }
    bool focused() const { return m_focused; }

private:
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    std::function<void(bool)> m_deliverPause;
    std::function<void(bool)> m_deliverFocus;
    bool m_paused = false;
    bool m_focused = true;
};

} // namespace engine
