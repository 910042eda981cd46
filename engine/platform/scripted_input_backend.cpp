#include "engine/platform/scripted_input_backend.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

// Unscaled time is a running sum of float frame times, so 75 frames of 0.02 s land a hair
// below 1.5; without this slack a line stamped 1.5 would slip to the next frame.
constexpr double kStampSlack = 1e-6;

InputEvent PointerEvent(InputEvent::Kind kind, glm::vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = 0;
    e.position = position;
    return e;
}

} // namespace

ScriptedInputBackend::ScriptedInputBackend(std::vector<ScriptAction> actions, std::string source)
    : m_actions(std::move(actions)), m_source(std::move(source)) {}

std::vector<AppEvent> ScriptedInputBackend::TakeAppEvents() {
    return std::exchange(m_appEvents, {});
}

bool ScriptedInputBackend::Due(const ScriptStamp& stamp, double unscaledTime, long frame) const {
    if (stamp.kind == ScriptStamp::Kind::Frame) return stamp.frame <= frame;
    return stamp.seconds <= unscaledTime + kStampSlack;
}

void ScriptedInputBackend::Pump(Input& input, double unscaledTime, long frame) {
    if (m_quit) return;
    if (m_pendingRelease) {
        input.Push(PointerEvent(InputEvent::Kind::PointerUp, *m_pendingRelease));
        m_pendingRelease.reset();
        if (!m_pendingText.empty()) {
            InputEvent typed;
            typed.kind = InputEvent::Kind::TextInput;
            typed.text = std::exchange(m_pendingText, {});
            input.Push(typed);
        }
    }
    if (!PumpHandOver(input, unscaledTime, frame)) return;
    while (m_next < m_actions.size() && Due(m_actions[m_next].stamp, unscaledTime, frame)) {
        const ScriptAction& action = m_actions[m_next++];
        if (!Play(action, input)) break;
    }
    // Taken over in this frame: the new source plays from this frame on.
    if (m_handOver) PumpHandOver(input, unscaledTime, frame);
}

bool ScriptedInputBackend::PumpHandOver(Input& input, double unscaledTime, long frame) {
    if (!m_handOver) return true;
    m_handOver->Pump(input, unscaledTime, frame);
    if (!m_handOver->finished()) return false;
    m_handOver.reset();
    return true;
}

bool ScriptedInputBackend::Play(const ScriptAction& action, Input& input) {
    using K = ScriptAction::Kind;
    switch (action.kind) {
    case K::PointerDown:
        input.Push(PointerEvent(InputEvent::Kind::PointerDown, action.position));
        return true;
    case K::PointerMove:
        input.Push(PointerEvent(InputEvent::Kind::PointerMove, action.position));
        return true;
    case K::PointerUp:
        input.Push(PointerEvent(InputEvent::Kind::PointerUp, action.position));
        return true;
    case K::KeyDown:
    case K::KeyUp: {
        InputEvent e;
        e.kind = action.kind == K::KeyDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = action.key;
        input.Push(e);
        return true;
    }
    case K::Click:
        return !PressAt(action, input, {});
    case K::Text:
        // Typing goes to the selected field: the press selects it, as a player's would.
        return !PressAt(action, input, action.text);
    case K::Dump:
        m_dumps.push_back(action.path);
        return true;
    case K::AppPause:
        m_appEvents.push_back({AppEvent::Kind::Paused});
        return true;
    case K::AppResume:
        m_appEvents.push_back({AppEvent::Kind::Resumed});
        return true;
    case K::AppBlur:
        m_appEvents.push_back({AppEvent::Kind::FocusLost});
        return true;
    case K::AppFocus:
        m_appEvents.push_back({AppEvent::Kind::FocusGained});
        return true;
    case K::Autoplay:
        if (!m_makeHandOver) {
            Log::Error("{}:{}: autoplay skipped: nobody plays for the script here", m_source,
                       action.line);
            return true;
        }
        m_handOver = m_makeHandOver();
        return !m_handOver;
    case K::Quit:
        m_quit = true;
        return false;
    }
    return true;
}

bool ScriptedInputBackend::PressAt(const ScriptAction& action, Input& input, std::string typed) {
    const char* what = action.kind == ScriptAction::Kind::Text ? "text" : "click";
    if (!m_resolver) {
        Log::Error("{}:{}: {} '{}' skipped: no UI is listening for script clicks", m_source,
                   action.line, what, action.path);
        return false;
    }
    const std::optional<glm::vec2> at = m_resolver(action.path);
    if (!at) {
        Log::Error("{}:{}: {} '{}' skipped: no such UI object on screen", m_source, action.line,
                   what, action.path);
        return false;
    }
    // A press and its release in one frame would look like a tap that never held; the UI
    // sees a real click: press now, release next frame, and later lines wait for it.
    input.Push(PointerEvent(InputEvent::Kind::PointerMove, *at));
    input.Push(PointerEvent(InputEvent::Kind::PointerDown, *at));
    m_pendingRelease = *at;
    m_pendingText = std::move(typed);
    return true;
}

} // namespace engine
