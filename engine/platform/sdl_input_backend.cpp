/*
 * Translates SDL's events into the engine's own. Pump empties SDL's queue, and HandleEvent sends
 * pointer, key, text and pad events straight into Input, while focus, pause and size changes are
 * kept until TakeAppEvents collects them. The window size, updated by resize events, is shared by
 * the pointer conversions and the text input rectangle, because SDL counts y from the top and the
 * engine from the bottom. Mouse and fingers share one range of pointer ids, in which the mouse is
 * 0.
 */
#include "engine/platform/sdl_input_backend.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"

namespace engine {

namespace {

// The three ranges are mapped by distance from their first key, so Key must list A to Z, Digit0 to
// Digit9 and F1 to F12 in unbroken order. SDLK_c, for one, lies 2 past SDLK_a and becomes Key::A +
// 2.
Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    // Both Enter keys map to Return, so Input cannot tell them apart.
    static constexpr std::pair<SDL_Keycode, Key> kTable[] = {
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftCtrl},
        {SDLK_RCTRL, Key::RightCtrl},
        {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
    };
    for (auto [sdl, key] : kTable)
        if (sdl == code) return key;
    return Key::Unknown;
}

// Buttons are named by their place on the pad, not their label. A button without a counterpart
// here gives nothing, and its events are dropped.
std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::North;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    default:
        return std::nullopt;
    }
}

/// SDL axes run -32768 .. 32767; both ends map onto exactly -1 and 1.
float NormaliseAxis(Sint16 value) {
    // -32768 / 32767 is slightly below -1, which the clamp cuts off.
    return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
}

InputEvent Pointer(InputEvent::Kind kind, int id, glm::vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.position = position;
    return e;
}

} // namespace

// Owns the opened controllers and this object's hold on SDL's controller subsystem.
struct SdlInputBackend::Pads {
    struct Pad {
        // The instance id, which SDL keeps for as long as the pad stays connected; removal events
        // are matched against it.
        SDL_JoystickID id;
        SDL_GameController* controller;
    };
    bool subsystemUp = false;
    std::vector<Pad> open;

    ~Pads() {
        // Controllers are closed before the subsystem they belong to is shut down, and that is
        // released only if starting it succeeded.
        for (Pad& p : open)
            Sdl().SDL_GameControllerClose(p.controller);
        if (subsystemUp) Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool Has(SDL_JoystickID id) const {
        return std::any_of(open.begin(), open.end(), [id](const Pad& p) { return p.id == id; });
    }
};

SdlInputBackend::SdlInputBackend(int windowWidth, int windowHeight)
    : m_pads(std::make_unique<Pads>()), m_width(windowWidth), m_height(windowHeight) {
    // Pads already plugged in announce themselves as "added" once the subsystem is up.
    if (Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        m_pads->subsystemUp = true;
    else
        Log::Warning("game controllers unavailable: {}", Sdl().SDL_GetError());
}

// Defined here because destroying m_pads needs the complete Pads type.
SdlInputBackend::~SdlInputBackend() = default;

int SdlInputBackend::padCount() const {
    return static_cast<int>(m_pads->open.size());
}

std::vector<AppEvent> SdlInputBackend::TakeAppEvents() {
    return std::exchange(m_appEvents, {});
}

// The rectangle is passed on at each call, so a field that moves can be reported while typing is
// already on. In a window 720 high, an area at y 100 with height 40 has its top edge at 720 - 140
// = 580.
void SdlInputBackend::StartTextInput(const TextInputArea& area) {
    // SDL measures from the top edge.
    SDL_Rect rect{static_cast<int>(area.x), m_height - static_cast<int>(area.y + area.height),
                  static_cast<int>(area.width), static_cast<int>(area.height)};
    Sdl().SDL_SetTextInputRect(&rect);
    if (!Sdl().SDL_IsTextInputActive()) Sdl().SDL_StartTextInput();
}

void SdlInputBackend::StopTextInput() {
    if (Sdl().SDL_IsTextInputActive()) Sdl().SDL_StopTextInput();
}

std::string SdlInputBackend::ClipboardText() const {
    if (!Sdl().SDL_HasClipboardText()) return {};
    // SDL hands over memory that the caller must release with SDL_free, so the text is copied out
    // first. A null result becomes an empty string.
    char* text = Sdl().SDL_GetClipboardText();
    std::string copy = text ? text : "";
    Sdl().SDL_free(text);
    return copy;
}

void SdlInputBackend::Pump(Input& input, double /*unscaledTime*/, long /*frame*/) {
    SDL_Event event;
    while (Sdl().SDL_PollEvent(&event))
        HandleEvent(event, input);
}

// Maps SDL's finger ids to small pointer ids by their index in m_fingers. A new finger takes the
// lowest free slot: with 0 and 1 down, lifting 0 lets the next finger be 0 while the other stays
// 1. An unknown finger gives -1 when `allocate` is false.
int SdlInputBackend::FingerSlot(std::int64_t finger, bool allocate) {
    for (std::size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingers[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (std::size_t i = 0; i < m_fingers.size(); ++i)
        if (!m_fingers[i]) {
            m_fingers[i] = finger;
            return static_cast<int>(i);
        }
    m_fingers.emplace_back(finger);
    return static_cast<int>(m_fingers.size() - 1);
}

void SdlInputBackend::HandleEvent(const SDL_Event& event, Input& input) {
    // SDL's y runs down from the top edge; ours runs up from the bottom.
    const auto fromMouse = [this](int x, int y) {
        // Mouse positions are whole pixels, hence the extra 1: in a window 720 high, row 0 becomes
        // 719 and row 719 becomes 0.
        return glm::vec2(static_cast<float>(x), static_cast<float>(m_height - 1 - y));
    };
    const auto fromTouch = [this](float x, float y) {
        // Touch positions are fractions of the window from 0 to 1, so they are scaled by its size
        // and need no such step.
        return glm::vec2(x * static_cast<float>(m_width), (1.f - y) * static_cast<float>(m_height));
    };

    switch (event.type) {
    case SDL_QUIT:
        // Only a flag is set; Pump still drains the rest of the queue.
        m_quit = true;
        break;

    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Only a real change is noted, so a repeated event from SDL does not produce a second
            // notice.
            if (focused != m_focused) {
                m_focused = focused;
                Note({focused ? AppEvent::Kind::FocusGained : AppEvent::Kind::FocusLost});
            }
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored before anything later in the queue is handled, so the pointer events that
            // follow are converted with the new size.
            m_width = event.window.data1;
            m_height = event.window.data2;
            Note({AppEvent::Kind::Resized, m_width, m_height});
            break;
        default:
            break;
        }
        break;

    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
        const bool paused = event.type == SDL_APP_WILLENTERBACKGROUND;
        if (paused != m_paused) {
            m_paused = paused;
            Note({paused ? AppEvent::Kind::Paused : AppEvent::Kind::Resumed});
        }
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break; // held keys stay held; repeats are for text entry
        const Key key = KeyFromSdl(event.key.keysym.sym);
        if (key == Key::Unknown) break;
        InputEvent e;
        e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        input.Push(e);
        break;
    }

    case SDL_TEXTINPUT: {
        InputEvent e;
        e.kind = InputEvent::Kind::TextInput;
        e.text = event.text.text;
        input.Push(e);
        break;
    }
    case SDL_TEXTEDITING: {
        InputEvent e;
        // Text an input method is still composing. It has its own kind so that it is not taken for
        // finished text, which arrives as SDL_TEXTINPUT.
        e.kind = InputEvent::Kind::TextEditing;
        e.text = event.edit.text;
        e.editCursor = event.edit.start;
        e.editSelection = event.edit.length;
        input.Push(e);
        break;
    }

    // SDL also turns touches into mouse events (and could do the reverse); fingers arrive on
    // their own, so the copies are dropped.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other mouse buttons are ignored; pointer 0 goes down and up with the left one alone.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        input.Push(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                             : InputEvent::Kind::PointerUp,
                           0, fromMouse(event.button.x, event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Motion is passed on whether or not a button is held.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Push(
            Pointer(InputEvent::Kind::PointerMove, 0, fromMouse(event.motion.x, event.motion.y)));
        break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: a touch that SDL made from the mouse, which already arrives as mouse
        // events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // Only a finger going down may claim a slot; motion and release must find the one it
        // already has.
        const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0) break; // a finger that went down before we started listening
        const glm::vec2 at = fromTouch(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN) {
            input.Push(Pointer(InputEvent::Kind::PointerDown, slot, at));
        } else if (event.type == SDL_FINGERMOTION) {
            input.Push(Pointer(InputEvent::Kind::PointerMove, slot, at));
        } else {
            input.Push(Pointer(InputEvent::Kind::PointerUp, slot, at));
            // The slot is freed only after its release has been pushed. Empty slots are trimmed
            // from the end alone, since removing one in the middle would change the ids of fingers
            // still down. With two fingers down, lifting the first leaves an empty slot 0, and
            // lifting the second then clears both.
            m_fingers[static_cast<std::size_t>(slot)].reset();
            while (!m_fingers.empty() && !m_fingers.back())
                m_fingers.pop_back();
        }
        break;
    }

    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here, but an instance id in every other pad event.
        SDL_GameController* pad = Sdl().SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            Log::Warning("cannot open game controller {}: {}", event.cdevice.which,
                         Sdl().SDL_GetError());
            break;
        }
        const SDL_JoystickID id =
            Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(pad));
        if (m_pads->Has(id)) {
            Sdl().SDL_GameControllerClose(pad); // SDL counts opens; drop the duplicate
            break;
        }
        m_pads->open.push_back({id, pad});
        Log::Debug("game controller connected: {}",
                   Sdl().SDL_GameControllerName(pad) ? Sdl().SDL_GameControllerName(pad) : "?");
        // Input hears only of the first pad to arrive and the last to leave. Button and axis
        // events carry no pad id either, so several pads act as one.
        if (m_pads->open.size() == 1) {
            InputEvent e;
            e.kind = InputEvent::Kind::PadConnected;
            input.Push(e);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto& open = m_pads->open;
        auto it = std::find_if(open.begin(), open.end(),
                               [&](const Pads::Pad& p) { return p.id == event.cdevice.which; });
        // A pad that was never opened, or failed to open, has nothing to close.
        if (it == open.end()) break;
        Sdl().SDL_GameControllerClose(it->controller);
        open.erase(it);
        if (open.empty()) {
            InputEvent e;
            e.kind = InputEvent::Kind::PadDisconnected;
            input.Push(e);
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto button = PadButtonFromSdl(event.cbutton.button);
        if (!button) break;
        InputEvent e;
        e.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadButtonDown
                                                        : InputEvent::Kind::PadButtonUp;
        e.padButton = *button;
        input.Push(e);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        InputEvent e;
        e.kind = InputEvent::Kind::PadAxis;
        // Only the left stick is passed on, x as axis 0 and y as axis 1; other axes are dropped.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            e.padAxis = 0;
            e.padAxisValue = NormaliseAxis(event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            e.padAxis = 1;
            // Pushed fully up, the stick reads -32768, which becomes -1 and then 1.
            e.padAxisValue = -NormaliseAxis(event.caxis.value); // SDL's stick y points down
        } else {
            break;
        }
        input.Push(e);
        break;
    }
    default:
        break;
    }
}

} // namespace engine
