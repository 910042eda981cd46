// The race controller's registration: a reloaded race scene never leaves a stale Single.
#include "game/race/game.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class GameTest : public testing_support::HeadlessFixture {};

TEST_F(GameTest, EachRaceSceneRegistersAFreshControllerAndItsEndClearsIt) {
    engine().sceneManager().Register(
        "race", [](engine::Engine& e) { e.CreateGameObject("Race").AddComponent<game>(); });
    engine().sceneManager().Register("menu", [](engine::Engine&) {});
    engine().LoadSceneNow("race");
    game* first = game::Single();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->state(), gamestate::wait);
    EXPECT_EQ(first->maxfuel, 300.f);
    first->changestate(gamestate::toend);

    engine().sceneManager().LoadScene("race");
    Step();
    ASSERT_NE(game::Single(), nullptr);
    EXPECT_EQ(game::Single()->state(), gamestate::wait);

    engine().sceneManager().LoadScene("menu");
    Step();
    EXPECT_EQ(game::Single(), nullptr);
}

} // namespace
} // namespace motoway
