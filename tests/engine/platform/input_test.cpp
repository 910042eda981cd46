/*
 * Drives Input with hand-made events and reads back keys, named buttons, axes and the pointer. The
 * frame tests push events, call NewFrame and only then query, so the results describe the frame
 * just begun.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

InputEvent KeyEvent(InputEvent::Kind kind, Key key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

TEST(Input, KeyDownAndUpLastOneFrame) {
    Input in;
    in.Push(KeyEvent(InputEvent::Kind::KeyDown, Key::Space));
    in.NewFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    // Nothing was pushed since the last frame, so the down edge ends while the key itself stays
    // held.
    in.NewFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.Push(KeyEvent(InputEvent::Kind::KeyUp, Key::Space));
    in.NewFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetButton("Jump"));
}

TEST(Input, HorizontalAxisCombinesKeysAndStick) {
    Input in;
    in.Push(KeyEvent(InputEvent::Kind::KeyDown, Key::Left));
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1.f);
    in.Push(KeyEvent(InputEvent::Kind::KeyDown, Key::D));
    in.NewFrame();
    // Left gives -1 and D gives +1, and with both held they cancel to 0.
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.f);
    // Both keys are released first, so that the stick alone sets the axis. Its 0.5 comes through
    // unscaled.
    in.Push(KeyEvent(InputEvent::Kind::KeyUp, Key::Left));
    in.Push(KeyEvent(InputEvent::Kind::KeyUp, Key::D));
    InputEvent stick;
    stick.kind = InputEvent::Kind::PadAxis;
    stick.padAxis = 0;
    stick.padAxisValue = 0.5f;
    in.Push(stick);
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.5f);
    stick.padAxisValue = 0.1f; // inside the dead zone
    in.Push(stick);
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.f);
}

TEST(Input, PrimaryPointerDownAndUpInOneFrame) {
    Input in;
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.position = {10.f, 20.f};
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    up.position = {30.f, 40.f};
    in.Push(down);
    in.Push(up);
    in.NewFrame();
    // A tap within one frame must show both edges, while the held state and the position are those
    // after the last event.
    EXPECT_TRUE(in.pointerDownThisFrame());
    EXPECT_TRUE(in.pointerUpThisFrame());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(30.f, 40.f));
}

TEST(Input, KeyNamesRoundTrip) {
    // Each name must lead back to its own key, so two keys sharing a name would fail.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k));
    EXPECT_EQ(KeyFromName("Enter"), Key::Return);
    EXPECT_EQ(KeyFromName("nonsense"), Key::Unknown);
}

} // namespace
} // namespace engine
