/*
 * Turns the queue of raw events into the input state of one frame. NewFrame clears the this-frame
 * flags, replays the queue in order against the held state and empties it; the queries only read
 * the result. Events pushed after NewFrame therefore wait for the next one. Key names are looked
 * up in a table indexed by the Key value.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The order must match the Key enum. The assert below compares only the counts, so two swapped
// names would still compile.
constexpr std::string_view kKeyNames[] = {
    "unknown",   "a",          "b",    "c",     "d",   "e",     "f",          "g",
    "h",         "i",          "j",    "k",     "l",   "m",     "n",          "o",
    "p",         "q",          "r",    "s",     "t",   "u",     "v",          "w",
    "x",         "y",          "z",    "0",     "1",   "2",     "3",          "4",
    "5",         "6",          "7",    "8",     "9",   "space", "return",     "escape",
    "backspace", "tab",        "left", "right", "up",  "down",  "left shift", "right shift",
    "left ctrl", "right ctrl", "f1",   "f2",    "f3",  "f4",    "f5",         "f6",
    "f7",        "f8",         "f9",   "f10",   "f11", "f12",   "delete",     "home",
    "end",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

constexpr float kStickDeadZone = 0.19f;

} // namespace

// Ignores case and takes "enter" and "esc" as aliases. The search skips entry 0, but "unknown"
// still gives Key::Unknown by falling through to the end.
Key KeyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "enter") lower = "return";
    if (lower == "esc") lower = "escape";
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == lower) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    // A negative key turns into a huge index in the cast, so this one test covers both ends of the
    // range.
    return i < std::size(kKeyNames) ? kKeyNames[i] : kKeyNames[0];
}

void Input::NewFrame() {
    m_keysDown.fill(false);
    m_keysUp.fill(false);
    m_padDown.fill(false);
    m_padUp.fill(false);
    m_pointerDown = m_pointerUp = false;
    m_pointerEvents.clear();
    m_textEvents.clear();

    for (const InputEvent& e : m_queue) {
        if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
            e.kind == InputEvent::Kind::PointerUp)
            m_pointerEvents.push_back(e);
        if (e.kind == InputEvent::Kind::TextInput || e.kind == InputEvent::Kind::TextEditing)
            m_textEvents.push_back(e);
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // The flag is raised only when the held state changes, so a repeated down of a held
            // key does not count as a new press. A down and an up in one frame raise both flags
            // and leave the key not held.
            if (!m_keys[Index(e.key)]) m_keysDown[Index(e.key)] = true;
            m_keys[Index(e.key)] = true;
            break;
        case InputEvent::Kind::KeyUp:
            if (m_keys[Index(e.key)]) m_keysUp[Index(e.key)] = true;
            m_keys[Index(e.key)] = false;
            break;
        case InputEvent::Kind::PointerDown:
            // Only pointer 0 drives the single-pointer state; the events of other pointers are
            // still delivered through m_pointerEvents.
            if (e.pointerId != 0) break;
            m_pointerPos = e.position;
            if (!m_pointerHeld) m_pointerDown = true;
            m_pointerHeld = true;
            break;
        case InputEvent::Kind::PointerMove:
            if (e.pointerId == 0) m_pointerPos = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            if (e.pointerId != 0) break;
            m_pointerPos = e.position;
            if (m_pointerHeld) m_pointerUp = true;
            m_pointerHeld = false;
            break;
        case InputEvent::Kind::PadButtonDown: {
            auto i = static_cast<std::size_t>(e.padButton);
            if (!m_pad[i]) m_padDown[i] = true;
            m_pad[i] = true;
            break;
        }
        case InputEvent::Kind::PadButtonUp: {
            auto i = static_cast<std::size_t>(e.padButton);
            if (m_pad[i]) m_padUp[i] = true;
            m_pad[i] = false;
            break;
        }
        case InputEvent::Kind::PadAxis:
            if (e.padAxis == 0) m_stickX = std::clamp(e.padAxisValue, -1.f, 1.f);
            if (e.padAxis == 1) m_stickY = std::clamp(e.padAxisValue, -1.f, 1.f);
            break;
        case InputEvent::Kind::PadConnected:
            m_padConnected = true;
            break;
        case InputEvent::Kind::PadDisconnected:
            m_padConnected = false;
            // Unplugging centres the stick and releases each held button with an up flag; without
            // this a button held at that moment would stay held.
            m_stickX = m_stickY = 0.f;
            for (std::size_t i = 0; i < kPad; ++i) {
                if (m_pad[i]) m_padUp[i] = true;
                m_pad[i] = false;
            }
            break;
        case InputEvent::Kind::TextInput:
        case InputEvent::Kind::TextEditing:
            break;
        }
    }
    m_queue.clear();
}

float Input::GetAxis(std::string_view name) const {
    if (name != "Horizontal") return 0.f;
    float v = 0.f;
    if (GetKey(Key::A) || GetKey(Key::Left)) v -= 1.f;
    if (GetKey(Key::D) || GetKey(Key::Right)) v += 1.f;
    // Keys and stick are summed before the clamp: D with the stick at 0.5 gives 1.5, cut to 1, and
    // A with 0.5 gives -0.5. The stick is not rescaled past the dead zone, so its share jumps from
    // 0 to just over 0.19.
    if (std::fabs(m_stickX) > kStickDeadZone) v += m_stickX;
    return std::clamp(v, -1.f, 1.f);
}

bool Input::GetButton(std::string_view name) const {
    return name == "Jump" &&
           (GetKey(Key::Space) || m_pad[static_cast<std::size_t>(PadButton::South)]);
}

bool Input::GetButtonDown(std::string_view name) const {
    return name == "Jump" &&
           (GetKeyDown(Key::Space) || m_padDown[static_cast<std::size_t>(PadButton::South)]);
}

// Space and the south button report their edges separately: releasing one while the other is held
// gives true here, and GetButton stays true as well.
bool Input::GetButtonUp(std::string_view name) const {
    return name == "Jump" &&
           (GetKeyUp(Key::Space) || m_padUp[static_cast<std::size_t>(PadButton::South)]);
}

} // namespace engine
