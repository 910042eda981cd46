/*
 * Hand-made SDL events go into an SdlInputBackend, and the tests check what Input reports
 * afterwards. Feed passes a batch to HandleEvent and then calls NewFrame, so one batch counts as
 * one frame. Window changes and quit requests do not end up in Input and are read from the backend
 * instead. The pad test calls Pump with a virtual controller, because there SDL itself has to
 * report the device coming and going.
 */
#include "engine/platform/sdl_input_backend.h"

#include <SDL.h>

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/virtual_pad.h"

namespace engine {
namespace {

// Made-up SDL events fed straight to the backend: no window, no display.
constexpr int kW = 800, kH = 600;

// Positions are window pixels counted from the top left, with y growing downwards. A `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// Unlike the mouse, fingers report x and y as fractions of the window from 0 to 1. The touch
// device is the same for all of them, so only the finger id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks a key down that comes from holding the key rather than from a new
// press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

class SdlInput : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Keep real pads on the test machine out of these tests.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        // Built after the hint, so that the setting is already in force when the backend starts
        // using SDL.
        backend = std::make_unique<SdlInputBackend>(kW, kH);
    }
    void TearDown() override {
        backend.reset();
        Log::SetConsoleEnabled(true);
    }
    // An empty list is useful too: it moves on to the next frame with no new input, which shows
    // what lasts only one frame.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            backend->HandleEvent(e, input);
        input.NewFrame();
    }

    std::unique_ptr<SdlInputBackend> backend;
    Input input;
};

// The flip turns window row y into height - 1 - y: with a height of 600, row 0 becomes 599, row 30
// becomes 569 and row 599 becomes 0.
TEST_F(SdlInput, MouseLeftButtonIsThePrimaryPointerWithYUp) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0)});
    EXPECT_TRUE(input.pointerDownThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100.f, kH - 1.f)); // top row of the window

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = kH - 1;
    Feed({move});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10.f, 0.f));

    // Other buttons and the mouse copies SDL makes of touches are not the pointer.
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input.pointerHeld());
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 20, 30)});
    EXPECT_TRUE(input.pointerUpThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(20.f, kH - 31.f));
}

// Fractions scale by the full size, without the minus one used for mouse rows: 0.25,0.25 becomes
// 0.25 * 800 = 200 and (1 - 0.25) * 600 = 450. A finger at the very top therefore gives 600, where
// the mouse gives 599.
TEST_F(SdlInput, FirstFingerIsThePrimaryPointer) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f)});
    EXPECT_TRUE(input.pointerDownThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.f, 450.f));

    // A second finger moving and lifting leaves the primary pointer alone.
    Feed({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 9, 0.6f, 0.6f)});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.f, 450.f));
    // The release carries its own position, which becomes the pointer's last one, and it counts
    // although finger 9 is still down.
    Feed({Finger(SDL_FINGERUP, 7, 0.f, 1.f)});
    EXPECT_TRUE(input.pointerUpThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0.f, 0.f));

    // With the first finger gone, the next new finger is primary again; the old second is not.
    Feed({Finger(SDL_FINGERMOTION, 9, 0.9f, 0.9f), Finger(SDL_FINGERDOWN, 11, 1.f, 0.f)});
    EXPECT_TRUE(input.pointerDownThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(800.f, 600.f));
}

TEST_F(SdlInput, KeycodesMapOntoKeys) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_7, Key::Digit7},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_LEFT, Key::Left},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RCTRL, Key::RightCtrl},
        {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
    };
    // Press and release go into separate frames, so each edge can be seen on its own and the key
    // is up again before the next case.
    for (auto [code, key] : cases) {
        Feed({KeyEvent(SDL_KEYDOWN, code)});
        EXPECT_TRUE(input.GetKeyDown(key)) << SDL_GetKeyName(code);
        Feed({KeyEvent(SDL_KEYUP, code)});
        EXPECT_TRUE(input.GetKeyUp(key)) << SDL_GetKeyName(code);
    }
}

TEST_F(SdlInput, KeyRepeatsAreNotPresses) {
    // A full press and release first leaves the key up. If the lone repeat that follows counted as
    // a press, GetKey would then be true.
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYUP, SDLK_SPACE)});
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1)});
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST_F(SdlInput, TextAndCompositionBecomeTextEventsOfOneFrame) {
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "にほ");
    // Cursor and selection are expected back unchanged in editCursor and editSelection, while the
    // text itself is six bytes of UTF-8.
    editing.edit.start = 2;
    editing.edit.length = 1;
    SDL_Event committed{};
    committed.type = SDL_TEXTINPUT;
    std::snprintf(committed.text.text, sizeof committed.text.text, "%s", "日本");
    Feed({editing, committed});
    // An assertion that stops the test, because the checks below index both events.
    ASSERT_EQ(input.textEvents().size(), 2u);
    EXPECT_EQ(input.textEvents()[0].kind, InputEvent::Kind::TextEditing);
    EXPECT_EQ(input.textEvents()[0].text, "にほ");
    EXPECT_EQ(input.textEvents()[0].editCursor, 2);
    EXPECT_EQ(input.textEvents()[0].editSelection, 1);
    EXPECT_EQ(input.textEvents()[1].kind, InputEvent::Kind::TextInput);
    EXPECT_EQ(input.textEvents()[1].text, "日本");
    EXPECT_TRUE(input.pointerEvents().empty());
    Feed({});
    EXPECT_TRUE(input.textEvents().empty()) << "text lasts one frame";
}

TEST_F(SdlInput, LeftStickSpansMinusOneToOne) {
    // The negative end reaches one step further than the positive, and -32768 / 32767 would fall
    // just below -1, yet exactly -1 is expected. The 0 has to come last: it centres the left
    // stick, so the check after the loop can tell that the right stick adds nothing.
    const std::pair<Sint16, float> cases[] = {
        {32767, 1.f}, {-32768, -1.f}, {16384, 16384.f / 32767.f}, {0, 0.f}};
    for (auto [raw, expected] : cases) {
        Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, raw)});
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), expected) << raw;
    }
    Feed({Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)});
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.f) << "only the left stick steers";
}

// Two focus losses in a row give a single FocusLost, which is what puts the resize at index 2
// below. Taking the events empties the list, so a second call finds nothing.
TEST_F(SdlInput, WindowChangesAreCollectedForTheApp) {
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720)});
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    Feed({background, foreground});

    const auto events = backend->TakeAppEvents();
    std::vector<AppEvent::Kind> kinds;
    for (const AppEvent& e : events)
        kinds.push_back(e.kind);
    using K = AppEvent::Kind;
    EXPECT_THAT(kinds, testing::ElementsAre(K::FocusLost, K::FocusGained, K::Resized, K::Paused,
                                            K::Resumed));
    EXPECT_EQ(events[2].width, 1280);
    EXPECT_EQ(events[2].height, 720);
    EXPECT_TRUE(backend->TakeAppEvents().empty());

    // The flip follows the new height.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0.f, 719.f));
}

// The request is kept in the backend and survives the NewFrame that Feed calls.
TEST_F(SdlInput, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(backend->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Feed({quit});
    EXPECT_TRUE(backend->quitRequested());
}

TEST_F(SdlInput, PadsArePickedUpAndDroppedAsTheyComeAndGo) {
    const int index = testing_support::AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();

    backend->Pump(input, 0.0, 1);
    input.NewFrame();
    EXPECT_EQ(backend->padCount(), 1);
    EXPECT_TRUE(input.padConnected());

    // A device index is only a place in SDL's current list, while the instance id belongs to one
    // attached device. SDL finds a joystick by instance id only once it has been opened, so a
    // non-null result also shows that the backend opened the pad.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    // Setting virtual state sends nothing by itself at this point; the next Pump is what brings it
    // into Input.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    backend->Pump(input, 0.0, 2);
    input.NewFrame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.f);

    // Detached with the button still pressed, so the release checked below can come only from the
    // backend's handling of the removal.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    backend->Pump(input, 0.0, 3);
    input.NewFrame();
    EXPECT_EQ(backend->padCount(), 0);
    EXPECT_FALSE(input.padConnected());
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "a pad pulled out mid-press releases its buttons";
}

} // namespace
} // namespace engine
