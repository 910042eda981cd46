#pragma once
// A headless engine with a screen canvas and a live event system, and the pointer and key presses
// the widget tests drive it with.
#include <glm/vec2.hpp>

#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/interface_setup.h"
#include "tests/engine/ui/ui_fixture.h"

namespace testing_support {

class WidgetFixture : public UiFixture {
protected:
    WidgetFixture() {
        engine().AddSystem<engine::EventSystemDriver>(engine());
        events = &engine::CreateEventSystem(engine());
        canvas = &MakeScreenCanvas();
    }
    void Pointer(engine::InputEvent::Kind kind, glm::vec2 at) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        engine().input().Push(e);
        Step();
    }
    void Click(glm::vec2 at) {
        Pointer(engine::InputEvent::Kind::PointerDown, at);
        Pointer(engine::InputEvent::Kind::PointerUp, at);
    }
    void Key(engine::Key key) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::KeyDown;
        e.key = key;
        engine().input().Push(e);
        Step();
        e.kind = engine::InputEvent::Kind::KeyUp;
        engine().input().Push(e);
        Step();
    }

    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace testing_support
