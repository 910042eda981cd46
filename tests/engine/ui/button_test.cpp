/*
 * Drives a button with pointer and key events and checks its clicks, its selection, its tint and
 * its place in key navigation. The fixture puts one button on a canvas and binds its onClick to a
 * counter, so a test sends input and then reads the count, the selected object or the image
 * colour. Pointer clicks and the Return key share that one handler. Tests that add objects run a
 * frame before they query them.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// Counts calls and not merely whether one came, so a click reported twice would show.
class Counter : public Component {
public:
    int clicks = 0;
    void Clicked() { ++clicks; }
};

/// A 200 x 100 button at the centre of a 1920 x 1080 screen canvas, wired to the real UI raycast.
class ButtonTest : public testing_support::WidgetFixture {
protected:
    ButtonTest() {
        RectTransform& rect = MakeRect("Play", &canvas->transform(), {.sizeDelta = {200.f, 100.f}});
        image = &rect.gameObject().AddComponent<Image>();
        // Red starts at 0.5 so that a tint multiplied in can be told from one that replaces the
        // colour: a tint of 0.96 gives 0.48, not 0.96.
        image->setColor({0.5f, 1.f, 1.f, 1.f});
        button = &rect.gameObject().AddComponent<Button>();
        counter = &engine().CreateGameObject("Counter").AddComponent<Counter>();
        button->onClick.Add(BoundCallback<>(*counter, &Counter::Clicked));
        Step();
    }

    Image* image = nullptr;
    Button* button = nullptr;
    Counter* counter = nullptr;
    const glm::vec2 centre{960.f, 540.f};
};

// The steps build on each other: the press selects the button, and only because of that does
// Return reach it. The count then has to stay at 2 through every way of missing the button or
// switching it off.
TEST_F(ButtonTest, ClicksOnItAndSubmitsReachItsHandlersOnlyWhileInteractable) {
    Click(centre);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject())
        << "selected by the press";
    // The name before :: is looked up among types and namespaces only, so Key::Return still finds
    // the type although a function named Key is being called.
    Key(Key::Return);
    EXPECT_EQ(counter->clicks, 2);
    // The button spans y 490 to 590, so 700 misses it.
    Click({960.f, 700.f}); // above the button
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press elsewhere clears it";

    button->setInteractable(false);
    Click(centre);
    Key(Key::Return);
    EXPECT_EQ(counter->clicks, 2);
    // Switched on again first, so that the group alone accounts for the click that does not count.
    button->setInteractable(true);

    CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Click(centre);
    EXPECT_EQ(counter->clicks, 2) << "a group above that takes no input switches it off";
    EXPECT_TRUE(Selectable::NavigationCandidates(engine()).empty());
}

// Keys reach what a pointer could press: a full-screen overlay on a canvas drawn above takes the
// presses, and the button under it leaves the keys' candidates until the overlay goes.
TEST_F(ButtonTest, AnOverlayThatTakesThePressesTakesTheFocusAwayToo) {
    // Returns names in place of pointers, so a failed comparison prints something readable.
    const auto candidates = [this] {
        std::vector<std::string> names;
        for (const NavigationCandidate& c : Selectable::NavigationCandidates(engine()))
            names.push_back(c.object->name());
        return names;
    };
    EXPECT_EQ(candidates(), std::vector<std::string>{"Play"});
    Canvas& top = MakeScreenCanvas("Overlay");
    top.sortingOrder = 100;
    // Anchors at 0 and 1 with no size delta stretch the cover over the whole canvas.
    RectTransform& cover =
        MakeRect("cover", &top.transform(),
                 {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}});
    cover.gameObject().AddComponent<Image>();
    // Centred at (1560, 940), well away from the button under test. It stays a candidate although
    // the cover spans it too.
    RectTransform& close = MakeRect(
        "close", &top.transform(), {.anchoredPosition = {600.f, 400.f}, .sizeDelta = {80.f, 40.f}});
    close.gameObject().AddComponent<Image>();
    close.gameObject().AddComponent<Button>();
    Step();
    EXPECT_EQ(candidates(), std::vector<std::string>{"close"});
    top.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(candidates(), std::vector<std::string>{"Play"});
}

// The cases run in order on one button, each starting from the state the last one left. After the
// release the pointer is still over the button, yet Selected wins over Highlighted; Disabled then
// wins over both.
TEST_F(ButtonTest, ItsLookFollowsItsState) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Selectable::State state;
        float red; ///< base red 0.5 times the state's tint
    };
    const std::vector<Case> cases = {
        {"at rest", [] {}, Selectable::State::Normal, 0.5f},
        {"under the pointer", [&] { Pointer(InputEvent::Kind::PointerMove, centre); },
         Selectable::State::Highlighted, 0.48f},
        {"held down", [&] { Pointer(InputEvent::Kind::PointerDown, centre); },
         Selectable::State::Pressed, 0.39f},
        {"released and selected", [&] { Pointer(InputEvent::Kind::PointerUp, centre); },
         Selectable::State::Selected, 0.48f},
        {"switched off", [&] { button->setInteractable(false); }, Selectable::State::Disabled,
         0.39f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between switching the button off and the checks, so state and colour have
        // to change within the setter.
        c.act();
        EXPECT_EQ(button->currentState(), c.state);
        EXPECT_NEAR(image->color().r, c.red, 1e-5f);
    }
}

TEST_F(ButtonTest, TheArrowsFindButtonsWhereTheyStandOnScreen) {
    // Centred at x 1360, so it starts at 1260, 200 units right of the first button's edge at 1060.
    RectTransform& shop = MakeRect("Shop", &canvas->transform(),
                                   {.anchoredPosition = {400.f, 0.f}, .sizeDelta = {200.f, 100.f}});
    shop.gameObject().AddComponent<Image>();
    shop.gameObject().AddComponent<Button>();
    Step();
    // The arrows move from the current selection, so one is set first.
    events->SetSelectedGameObject(&button->gameObject());
    Key(Key::Right);
    EXPECT_EQ(events->currentSelectedGameObject(), &shop.gameObject());
    Key(Key::Left);
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
}

} // namespace
} // namespace engine
