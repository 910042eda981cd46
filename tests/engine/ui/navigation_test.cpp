/*
 * Tests how arrow keys and a stick move the focus between widgets, first the search alone and then
 * through the event system. Place records each widget's rectangle in grid, and that list is both
 * what FindNavigationTarget searches and what the event system gets from its navigation source.
 * KeyboardTest puts an Item on each button; the items write what they hear to a shared journal,
 * which is read along with the current selection.
 */
#include "engine/ui/navigation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

/// Buttons of 100 x 50 on a grid: row 0 at the top (y 200), row 1 below it (y 100).
class NavigationTest : public testing_support::HeadlessFixture {
protected:
    NavigationCandidate Place(const std::string& name, float x, float y) {
        GameObject& o = engine().CreateGameObject(name);
        NavigationCandidate c{&o, {x, y}, {x + 100.f, y + 50.f}};
        grid.push_back(c);
        return c;
    }
    // The grid includes the starting widget itself, so a result of none also shows that the search
    // does not return it.
    std::string Next(const NavigationCandidate& from, MoveDirection d) {
        auto to = FindNavigationTarget(from, d, grid);
        return to ? to->object->name() : "none";
    }
    std::vector<NavigationCandidate> grid;
};

TEST_F(NavigationTest, TheNextSelectableIsTheNearestOneAheadAndInLine) {
    const auto a = Place("a", 0, 200), b = Place("b", 150, 200), c = Place("c", 300, 200);
    // e sits 10 units off the grid. Going down from b, which spans x 150 to 250, e at 160 to 260
    // overlaps it and d at 0 to 100 does not.
    const auto d = Place("d", 0, 100), e = Place("e", 160, 90);
    struct Case {
        NavigationCandidate from;
        MoveDirection direction;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {a, MoveDirection::Right, "b"},    {b, MoveDirection::Right, "c"},
        {c, MoveDirection::Right, "none"}, {b, MoveDirection::Left, "a"},
        {a, MoveDirection::Down, "d"},     {b, MoveDirection::Down, "e"},
        {e, MoveDirection::Up, "b"},       {d, MoveDirection::Right, "e"},
        {a, MoveDirection::Up, "none"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Next(k.from, k.direction), k.expected)
            << k.from.object->name() << " " << static_cast<int>(k.direction);
}

class Item : public Component, public ISubmitHandler, public ICancelHandler, public IMoveHandler {
public:
    std::vector<std::string>* journal = nullptr;
    bool keepsLeftAndRight = false;
    bool handlesCancel = true;
    void OnSubmit() override { journal->push_back(gameObject().name() + ".submit"); }
    void OnCancel() override { journal->push_back(gameObject().name() + ".cancel"); }
    // True tells the event system that the item used the move, so the focus stays; false lets
    // navigation go on to the next widget.
    bool OnMove(MoveDirection d) override {
        const bool sideways = d == MoveDirection::Left || d == MoveDirection::Right;
        if (keepsLeftAndRight && sideways) journal->push_back(gameObject().name() + ".step");
        return keepsLeftAndRight && sideways;
    }
};

class KeyboardTest : public NavigationTest {
protected:
    KeyboardTest() {
        engine().AddSystem<EventSystemDriver>(engine());
        system = &engine().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        // The lambda reads grid at each call, so buttons placed after this constructor are found
        // too.
        system->SetNavigationSource([this] { return grid; });
    }
    Item& Button(const std::string& name, float x, float y) {
        Item& item = Place(name, x, y).object->AddComponent<Item>();
        item.journal = &journal;
        return item;
    }
    // Down and up go in separate frames, so that each call is a full press and the next one with
    // the same key counts as new.
    void Press(Key key) {
        InputEvent down;
        down.kind = InputEvent::Kind::KeyDown;
        down.key = key;
        InputEvent up = down;
        up.kind = InputEvent::Kind::KeyUp;
        engine().input().Push(down);
        Step();
        engine().input().Push(up);
        Step();
    }
    std::string Selected() const {
        GameObject* o = system->currentSelectedGameObject();
        return o ? o->name() : "none";
    }
    EventSystem* system = nullptr;
    std::vector<std::string> journal;
};

TEST_F(KeyboardTest, ArrowsMoveTheFocusEnterSubmitsAndEscapeCancels) {
    Button("play", 0, 200);
    Item& strip = Button("strip", 0, 100);
    strip.keepsLeftAndRight = true;
    Button("shop", 150, 200);
    bool wentBack = false;
    system->SetCancelFallback([&] { wentBack = true; });

    Press(Key::Right);
    EXPECT_EQ(Selected(), "play") << "the first press shows where the focus is";
    Press(Key::Right);
    EXPECT_EQ(Selected(), "shop");
    Press(Key::Return);
    EXPECT_EQ(journal.back(), "shop.submit");
    Press(Key::Left);
    Press(Key::Down);
    EXPECT_EQ(Selected(), "strip");
    Press(Key::Right); // the strip steps its own items and keeps the focus
    EXPECT_EQ(Selected(), "strip");
    EXPECT_EQ(journal.back(), "strip.step");
    Press(Key::Escape);
    EXPECT_EQ(journal.back(), "strip.cancel");
    EXPECT_FALSE(wentBack);

    // The strip handled the previous Escape, so the fallback stayed silent; with no selection
    // there is no item to take it.
    system->SetSelectedGameObject(nullptr);
    Press(Key::Escape);
    EXPECT_TRUE(wentBack) << "cancel with nothing to hear it goes to the fallback";
}

TEST_F(KeyboardTest, AHeldStickRepeatsAfterADelay) {
    Button("a", 0, 200);
    Button("b", 150, 200);
    Button("c", 300, 200);
    Button("d", 450, 200);
    system->SetSelectedGameObject(grid[0].object);
    InputEvent stick;
    stick.kind = InputEvent::Kind::PadAxis;
    stick.padAxis = 0;
    stick.padAxisValue = 0.9f;
    // The axis is pushed once and stays held until its value changes, so the repeats come from
    // elapsed time: the selection is checked at 0.05, 0.45, 0.55 and 0.65 s.
    engine().input().Push(stick);
    Step(1, 0.05);
    EXPECT_EQ(Selected(), "b") << "at once";
    Step(8, 0.05); // 0.45 s held: no repeat yet
    EXPECT_EQ(Selected(), "b");
    Step(2, 0.05); // past 0.5 s
    EXPECT_EQ(Selected(), "c");
    Step(2, 0.05); // 0.1 s later
    EXPECT_EQ(Selected(), "d");
    stick.padAxisValue = 0.f;
    engine().input().Push(stick);
    Step(20, 0.05);
    EXPECT_EQ(Selected(), "d");
}

} // namespace
} // namespace engine
