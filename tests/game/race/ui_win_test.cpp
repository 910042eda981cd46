// The results screen as the race uses it for now: woken when the bike has stopped, its button
// goes back to the menus with a fresh race scene.
#include "game/race/ui_win.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_event_listener.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class UIWinTest : public testing_support::RideFixture {};

TEST_F(UIWinTest, TheButtonEndsTheRaceAndHidesTheScreen) {
    engine::GameObject& button =
        engine().CreateGameObject<engine::RectTransform>("next", &win->transform());
    win->get = button;
    win->wakeup();
    Ride();
    ASSERT_TRUE(win->gameObject().activeSelf());
    game* finished = race;
    engine().time().setTimeScale(0.f);
    engine::PointerEventData click;
    button.GetComponent<UIEventClick>()->OnPointerClick(click);
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()); // the menus
    Ride();
    EXPECT_NE(game::Single(), finished);
}

} // namespace
} // namespace motoway
