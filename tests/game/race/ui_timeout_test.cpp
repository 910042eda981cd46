// The time-out screen as the race uses it for now: shown by the time-out, its give-up button
// ends the race with time running again.
#include "game/race/ui_timeout.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_event_listener.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class UITimeoutTest : public testing_support::RideFixture {};

TEST_F(UITimeoutTest, GivingUpEndsTheRaceWithTimeRunningAndHidesTheScreen) {
    engine::GameObject& button =
        engine().CreateGameObject<engine::RectTransform>("give up", &firstTimeout->transform());
    firstTimeout->bike = button.AddComponent<engine::Button>();
    StartRace();
    race->nowlasttime = 0.f;
    body->setVelocity({});
    Ride(2);
    ASSERT_EQ(race->state(), gamestate::gamestop);
    ASSERT_TRUE(firstTimeout->gameObject().activeSelf());
    Ride(); // the screen's start wires its button
    game* timedOut = race;

    engine::PointerEventData click;
    button.GetComponent<engine::Button>()->OnPointerClick(click);
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_FALSE(firstTimeout->gameObject().activeSelf());
    Ride();
    ASSERT_NE(game::Single(), nullptr);
    EXPECT_NE(game::Single(), timedOut);
    EXPECT_EQ(game::Single()->state(), gamestate::wait);
}

} // namespace
} // namespace motoway
