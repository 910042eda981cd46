#pragma once
// The game's one view of the player's input. Backends (SDL, scripted) feed raw events into an
// Input; the engine latches them once per frame at the input step, so every query made during a
// frame sees the same state.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Keys the game and automation scripts can name. Names (see KeyName) are lower case.
enum class Key : int {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Delete,
    Home,
    End,
    Count
};

/// "a", "space", "left", "escape", "f1", "0" ...; Key::Unknown for a name we do not know.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

/// Gamepad buttons that carry meaning for the game (south = A on most pads).
enum class PadButton : int { South, East, West, North, Start, Back, Count };

/// One raw event as a backend reports it. Positions are screen pixels, origin bottom-left, y up.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PadButtonDown,
        PadButtonUp,
        PadAxis,
        PadConnected,
        PadDisconnected,
        TextInput,  ///< `text` is committed (UTF-8)
        TextEditing ///< `text` is the IME's composition, not committed yet
    };
    Kind kind = Kind::KeyDown;
    Key key = Key::Unknown;
    int pointerId = 0; ///< 0 is the primary pointer (mouse or first finger)
    glm::vec2 position{0.f};
    PadButton padButton = PadButton::South;
    int padAxis = 0;          ///< 0 = left stick x, 1 = left stick y
    float padAxisValue = 0.f; ///< -1 .. 1
    std::string text;         ///< TextInput, TextEditing
    int editCursor = 0;       ///< TextEditing: caret in the composition, in code points
    int editSelection = 0;    ///< TextEditing: code points selected from the caret
};

/// State of the input for the current frame.
class Input {
public:
    /// Queues an event; it becomes visible at the next NewFrame.
    void Push(const InputEvent& e) { m_queue.push_back(e); }
    /// Applies the queued events: the "this frame" flags are rebuilt from them.
    void NewFrame();

    bool GetKey(Key k) const { return m_keys[Index(k)]; }
    bool GetKeyDown(Key k) const { return m_keysDown[Index(k)]; }
    bool GetKeyUp(Key k) const { return m_keysUp[Index(k)]; }

    /// "Horizontal": A/D, left/right arrows and the left stick, in [-1, 1].
    float GetAxis(std::string_view name) const;
    /// "Jump": space or the gamepad's south button.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    /// Primary pointer (mouse button 0 or the first touch).
    bool pointerHeld() const { return m_pointerHeld; }
    bool pointerDownThisFrame() const { return m_pointerDown; }
    bool pointerUpThisFrame() const { return m_pointerUp; }
    glm::vec2 pointerPosition() const { return m_pointerPos; }
    /// Every pointer's down, move and up events of this frame, in the order they came (the
    /// interface routes each one; several may fall in one frame).
    const std::vector<InputEvent>& pointerEvents() const { return m_pointerEvents; }
    /// This frame's committed text and IME compositions, in the order they came.
    const std::vector<InputEvent>& textEvents() const { return m_textEvents; }

    bool padConnected() const { return m_padConnected; }
    bool GetPadButton(PadButton b) const { return m_pad[static_cast<std::size_t>(b)]; }
    bool GetPadButtonDown(PadButton b) const { return m_padDown[static_cast<std::size_t>(b)]; }
    /// The left stick, each axis in [-1, 1] (y up), without a dead zone.
    glm::vec2 stick() const { return {m_stickX, m_stickY}; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPad = static_cast<std::size_t>(PadButton::Count);

    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_pointerEvents;
    std::vector<InputEvent> m_textEvents;
    std::array<bool, kKeys> m_keys{}, m_keysDown{}, m_keysUp{};
    std::array<bool, kPad> m_pad{}, m_padDown{}, m_padUp{};
    float m_stickX = 0.f, m_stickY = 0.f;
    bool m_padConnected = false;
    bool m_pointerHeld = false, m_pointerDown = false, m_pointerUp = false;
    glm::vec2 m_pointerPos{0.f};
};

/// A change of the application's situation that the game hears about between frames.
struct AppEvent {
    enum class Kind { FocusGained, FocusLost, Paused, Resumed, Resized };
    Kind kind = Kind::FocusGained;
    int width = 0, height = 0; ///< Resized: the new window size in screen pixels
};

/// Where a text being edited sits on screen, pixels, origin bottom-left.
struct TextInputArea {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

/// A source of raw events: SDL in the window build, a script in tests and automation.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Pushes the events that are due by `unscaledTime` (seconds since start) and `frame`.
    virtual void Pump(Input& input, double unscaledTime, long frame) = 0;
    /// True once the backend wants the game to end (window closed, script says quit).
    virtual bool quitRequested() const { return false; }
    /// The focus, pause and size changes gathered since the last call, oldest first, as the
    /// source reported them (AppLifecycle puts them in the order the game expects).
    virtual std::vector<AppEvent> TakeAppEvents() { return {}; }

    /// Text entry: while on, the platform sends TextInput/TextEditing events (and may show an
    /// on-screen keyboard). `area` is where the text sits, screen pixels origin bottom-left, so
    /// the IME's window can open beside it. Sources without text entry ignore both.
    virtual void StartTextInput(const TextInputArea& /*area*/) {}
    virtual void StopTextInput() {}
    /// The system clipboard's text, empty when there is none or no clipboard.
    virtual std::string ClipboardText() const { return {}; }
};

} // namespace engine
