#include "engine/platform/app_lifecycle.h"

#include <utility>

namespace engine {

AppLifecycle::AppLifecycle(std::function<void(bool paused)> deliverPause,
                           std::function<void(bool focused)> deliverFocus)
    : m_deliverPause(std::move(deliverPause)), m_deliverFocus(std::move(deliverFocus)) {}

void AppLifecycle::Feed(const AppEvent& event) {
    switch (event.kind) {
    case AppEvent::Kind::FocusLost:
        SetFocused(false);
        break;
    case AppEvent::Kind::Paused:
        // A paused app has no focus, even when the window system says so only afterwards.
        SetFocused(false);
        SetPaused(true);
        break;
    case AppEvent::Kind::Resumed:
        // The focus comes back on its own; until then the app runs without it.
        SetPaused(false);
        break;
    case AppEvent::Kind::FocusGained:
        // Focus on a paused app means it is back, even if the restore is reported later.
        SetPaused(false);
        SetFocused(true);
        break;
    case AppEvent::Kind::Resized:
        break;
    }
}

void AppLifecycle::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (m_deliverPause) m_deliverPause(paused);
}

void AppLifecycle::SetFocused(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (m_deliverFocus) m_deliverFocus(focused);
}

} // namespace engine
