// The page framework the menus stand on: pages, pop-up panels and the pointer listeners.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tween_system.h"
#include "game/ui/page_basic.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_event_listener.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

// Records each call as handler and object name in one list, so a test can check which handlers
// ran, on what, and in which order.
class Screen : public engine::Component {
public:
    std::vector<std::string> calls;
    void First(engine::GameObject& gb) { calls.push_back("first:" + gb.name()); }
    void Second(engine::GameObject& gb) { calls.push_back("second:" + gb.name()); }
};

class PageFrameworkTest : public testing_support::HeadlessFixture {
protected:
    PageFrameworkTest() {
        engine().AddSystem<engine::TweenSystem>(engine().time());
        events = &engine().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        // The lambda reads under at each raycast, so a test moves the pointer to another object
        // just by assigning it. While under is null the result is a list holding one null pointer,
        // which stands for hitting nothing.
        events->SetRaycaster([this](glm::vec2) { return std::vector<engine::GameObject*>{under}; });
        screen = &engine().CreateGameObject("Screen").AddComponent<Screen>();
    }
    // Press and release go straight to the event system, so a click needs no frame. Both land on
    // the same object as long as under stays unchanged.
    void Click() {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::PointerDown;
        events->ProcessPointer(e);
        e.kind = engine::InputEvent::Kind::PointerUp;
        events->ProcessPointer(e);
    }
    engine::EventSystem* events = nullptr;
    engine::GameObject* under = nullptr;
    Screen* screen = nullptr;
};

TEST_F(PageFrameworkTest, ListenersAreMadeOnceAndCallTheirHandlersInOrder) {
    engine::GameObject& play = engine().CreateGameObject("play");
    under = &play;
    Click(); // nothing listens yet
    UIEventClick& a = UIEventClick::GET(play, UIEventProxy(*screen, &Screen::First));
    // The second GET finds the listener the first one made and adds its handler there, so one
    // click later reports first and then second.
    UIEventClick& b = UIEventClick::GET(play, UIEventProxy(*screen, &Screen::Second));
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(play.GetComponents<UIEventClick>().size(), 1u);
    Click();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"first:play", "second:play"}));

    // A fresh callback naming the same method takes out the last one added.
    a.OnClick.Add(UIEventProxy(*screen, &Screen::First));
    // The handlers are now First, Second, First. Taking out the last match leaves First, Second;
    // taking out the first match would leave Second, First and fail the check below.
    a.OnClick.Remove(UIEventProxy(*screen, &Screen::First));
    screen->calls.clear();
    Click();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"first:play", "second:play"}));
    a.DesOnClickEvent();
    screen->calls.clear();
    Click();
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(PageFrameworkTest, TheFullListenerHearsPressReleaseEnterAndExit) {
    engine::GameObject& list = engine().CreateGameObject("list");
    UIEventListener& l = UIEventListener::GET(list);
    // The two handlers alternate so that the position in the list identifies the event: enter
    // gives first, press second, release first, click second, and the later exit second again.
    l.OnMouseEnter.Add(UIEventProxy(*screen, &Screen::First));
    l.OnMouseDown.Add(UIEventProxy(*screen, &Screen::Second));
    l.OnMouseUp.Add(UIEventProxy(*screen, &Screen::First));
    l.OnClick.Add(UIEventProxy(*screen, &Screen::Second));
    under = &list;
    Click();
    // Clearing under raises nothing by itself. The exit is heard when the next pointer event, the
    // move below, finds the list no longer under the pointer, so its handler can still be added in
    // between.
    under = nullptr;
    l.OnMouseExit.Add(UIEventProxy(*screen, &Screen::Second));
    engine::InputEvent move;
    move.kind = engine::InputEvent::Kind::PointerMove;
    events->ProcessPointer(move);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"first:list", "second:list", "first:list",
                                                       "second:list", "second:list"}));
}

TEST_F(PageFrameworkTest, PagesShowAndHideTheirObjectAndRepeatsChangeNothing) {
    pageBasic& page = engine().CreateGameObject("shop").AddComponent<pageBasic>();
    page.hide();
    page.hide();
    EXPECT_FALSE(page.gameObject().activeSelf());
    page.show();
    page.show();
    EXPECT_TRUE(page.gameObject().activeSelf());
}

TEST_F(PageFrameworkTest, PanelsGrowWithAnOvershootAndShrinkAwayLeavingTheObjectActive) {
    engine::GameObject& panel = engine().CreateGameObject("rank");
    engine::GameObject& frame = engine().CreateGameObject("frame", &panel.transform());
    engine::GameObject& content = engine().CreateGameObject("content", &frame.transform());
    UIBase& base = panel.AddComponent<UIBase>();
    // The panel starts at scale 0, so the checks after OnEnter show that it jumps to full size at
    // once, while content, two levels down, starts from 0 and does the growing.
    panel.transform().setLocalScale(engine::Vector3(0.f));

    base.OnEnter();
    EXPECT_EQ(panel.transform().localScale(), engine::Vector3(1.f));
    EXPECT_EQ(content.transform().localScale(), engine::Vector3(0.f));
    float peak = 0.f;
    // The overshoot exists only part of the way through, so the largest scale is kept from every
    // step; the final scale alone would be 1 and show nothing of it.
    for (int i = 0; i < 12; ++i) { // 0.24 s
        Step(1, 0.02);
        peak = std::max(peak, content.transform().localScale().x);
    }
    EXPECT_GT(peak, 1.01f) << "back-out overshoots before it settles";
    EXPECT_EQ(content.transform().localScale(), engine::Vector3(1.f));

    base.OnExit();
    // Three steps are 0.06 s, early enough that content is still above 1. The ten steps further
    // down bring the total to 0.26 s, by which time content has shrunk to 0 and the panel's own
    // scale has followed.
    Step(3, 0.02);
    EXPECT_GT(content.transform().localScale().x, 1.f) << "back-in first moves away from the end";
    EXPECT_EQ(panel.transform().localScale(), engine::Vector3(1.f)) << "not until it has shrunk";
    Step(10, 0.02);
    EXPECT_EQ(content.transform().localScale(), engine::Vector3(0.f));
    EXPECT_EQ(panel.transform().localScale(), engine::Vector3(0.f));
    // A closed panel is hidden by its zero scale, not by deactivation, unlike a pageBasic, whose
    // hide switches its object off.
    EXPECT_TRUE(panel.activeSelf());
}

} // namespace
} // namespace motoway
