// The race controller: its registration, the start of a race, the per-frame steps by state,
// the time-out slow-down with its one-second budget, the finish and the run-out fuel, the
// frozen time-out, and the bike model it loads.
#include "game/race/game.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/race/ui_running.h"
#include "game/ui/show_model.h"
#include "tests/game/bike/ride_fixture.h"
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

class RaceTest : public testing_support::RideFixture {
protected:
    /// Racing with `left` seconds on the clock, the bike at z at speed vz.
    void RaceWith(float left, float z, float vz) {
        StartRace();
        Place(z, vz);
        race->nowlasttime = left;
    }
    /// Frames until the state leaves `state` (at most `limit`).
    int FramesIn(gamestate state, int limit = 1000) {
        int frames = 0;
        while (race->state() == state && frames < limit) {
            Ride();
            ++frames;
        }
        return frames;
    }
};

TEST_F(RaceTest, WaitingParksTheBikeOnTheRoadAndPlayTakesTheBikeAndLevelOnlyOnce) {
    Place(5.f, 12.f);
    Ride();
    EXPECT_EQ(drive->transform().position(), engine::Vector3(0.f, 0.1f, 0.f));
    EXPECT_EQ(body->velocity(), engine::Vector3());

    engine::Transform* finishTemplate = race->End.get();
    const auto starts = [this] {
        int n = 0;
        for (const auto& tracked : attribution().events())
            n += tracked.name == "stage_start";
        return n;
    };
    race->gamestart();
    EXPECT_EQ(race->state(), gamestate::ready);
    EXPECT_EQ(race->game_core, race->player);
    EXPECT_FLOAT_EQ(drive->maxspeed, 100.f); // bike "1": Maxsspeed 100, Addspeed 100
    EXPECT_FLOAT_EQ(drive->addspeed, 500.f);
    EXPECT_FLOAT_EQ(race->maxdistance, 800.f); // level 1: Distance 800, Time 60
    EXPECT_FLOAT_EQ(race->maxlasttime, 60.f);
    EXPECT_FLOAT_EQ(race->nowlasttime, 60.f);
    ASSERT_NE(race->End.get(), finishTemplate);
    EXPECT_EQ(race->End->position(), engine::Vector3(0.f, 0.f, 800.f));
    EXPECT_EQ(starts(), 1);

    // Pressed again while the intro runs: nothing is placed or reset a second time.
    engine::Transform* placed = race->End.get();
    race->nowlasttime = 42.f;
    race->gamestart();
    EXPECT_EQ(race->End.get(), placed);
    EXPECT_FLOAT_EQ(race->nowlasttime, 42.f);
    EXPECT_EQ(starts(), 1);
}

TEST_F(RaceTest, RacingMeasuresTheDistanceCountsTheTimeDownAndWarnsInTheLastSeconds) {
    RaceWith(5.5f, 100.f, 0.f);
    Ride(2); // the HUD draws from what its last GUI pass read
    EXPECT_FLOAT_EQ(race->nowdistance, 100.f);
    EXPECT_FLOAT_EQ(race->nowlasttime, 5.5f - 2.f / 32.f);
    EXPECT_EQ(core->run->endlongs->text(), "700M");
    EXPECT_FALSE(Playing(musicclass::daojishi));
    Ride(16);
    EXPECT_TRUE(Playing(musicclass::daojishi));
}

TEST_F(RaceTest, TimeAtZeroSlowsTheBikeAndOneSecondOfSlowDownServesTheWholeScene) {
    // 5.7 × 0.95^13 < 3 < 5.7 × 0.95^12: the first slow-down ends on speed after 13 frames.
    RaceWith(1.f / 32.f, 10.f, 5.7f);
    Ride();
    EXPECT_FLOAT_EQ(race->nowlasttime, 0.f);
    EXPECT_EQ(race->state(), gamestate::start);
    const int first = FramesIn(gamestate::start);
    EXPECT_EQ(first, 13);
    EXPECT_EQ(race->state(), gamestate::gamestop);
    EXPECT_EQ(engine().time().timeScale(), 0.f);
    EXPECT_EQ(core->run->lasttime->color(), engine::Color::Red());
    EXPECT_FLOAT_EQ(race->timeouttime, -13.f / 32.f);

    race->addtime(20.f);
    race->continue_();
    Ride();
    EXPECT_EQ(race->state(), gamestate::start);
    // Fast this time, so only the budget ends it: what is left of the second, and no more.
    race->nowlasttime = 0.f;
    body->setVelocity({0.f, 0.f, 100.f});
    const int second = FramesIn(gamestate::start);
    EXPECT_EQ(race->state(), gamestate::gamestop);
    EXPECT_LE(second / 32.f, 1.f - first / 32.f + 1.f / 32.f);
    EXPECT_GT(second / 32.f, 1.f - first / 32.f - 1.f / 32.f);
}

TEST_F(RaceTest, TheTimeOutScreenDependsOnOwningBikeTwo) {
    const struct {
        bool ownsTwo;
        bool regular;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        auto& owned = game_data::Single().userdata.hascarid;
        owned = {"1"};
        if (c.ownsTwo) owned.push_back("2");
        firstTimeout->gameObject().SetActive(false);
        regularTimeout->gameObject().SetActive(false);
        // Both ends of the slow-down in one frame: two calls, one outcome.
        race->gamestop();
        race->gamestop();
        EXPECT_EQ(race->state(), gamestate::gamestop);
        EXPECT_EQ(regularTimeout->gameObject().activeSelf(), c.regular);
        EXPECT_EQ(firstTimeout->gameObject().activeSelf(), !c.regular);
    }
}

TEST_F(RaceTest, WhileTimedOutTheRaceStaysFrozenAndTheBikeStillWhenAnAdvertLetsTimeRun) {
    RaceWith(0.f, 10.f, 2.f);
    Ride(2);
    ASSERT_EQ(race->state(), gamestate::gamestop);
    // The advert flow puts the time scale back to 1 when its video closes; the frame that
    // follows runs its physics before the controller can freeze time again.
    engine().time().setTimeScale(1.f);
    body->setVelocity({0.f, 0.f, 8.f});
    Ride();
    EXPECT_EQ(engine().time().timeScale(), 0.f);
    EXPECT_EQ(body->velocity(), engine::Vector3());
    const engine::Vector3 held = drive->transform().position();
    engine().time().setTimeScale(1.f);
    Ride(10);
    EXPECT_EQ(engine().time().timeScale(), 0.f);
    EXPECT_EQ(race->state(), gamestate::gamestop);
    EXPECT_EQ(drive->transform().position(), held);
    EXPECT_FLOAT_EQ(race->nowlasttime, 0.f);
}

TEST_F(RaceTest, PassingTheFinishDuringTheSlowDownFinishesTheRace) {
    RaceWith(0.f, 799.9f, 100.f);
    race->fuel = 100.f;
    Ride();
    EXPECT_EQ(race->state(), gamestate::toend);
    EXPECT_FALSE(drive->isdrive);
    EXPECT_TRUE(Playing(musicclass::shengli));
}

TEST_F(RaceTest, WithoutRunOutFuelTheBikeBrakesTheFrameAfterTheLine) {
    RaceWith(30.f, 799.f, 40.f);
    const int racing = FramesIn(gamestate::start);
    EXPECT_GE(racing, 1);
    EXPECT_EQ(race->state(), gamestate::toend);
    Ride();
    EXPECT_EQ(race->state(), gamestate::notfuel);
    EXPECT_TRUE(Playing(musicclass::shache));
}

TEST_F(RaceTest, FullRunOutFuelLastsTenSecondsOfScaledTime) {
    RaceWith(30.f, 799.f, 40.f);
    race->fuel = race->maxfuel;
    FramesIn(gamestate::start);
    ASSERT_EQ(race->state(), gamestate::toend);
    Ride(319);
    EXPECT_EQ(race->state(), gamestate::toend);
    EXPECT_EQ(core->run->endlongs->text(), "0M");
    Ride();
    EXPECT_EQ(race->state(), gamestate::notfuel);
}

TEST_F(RaceTest, TheGarageSelectionSwapsTheBikeModelBehindTheMenu) {
    engine::GameObject* first = race->car.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), drive->mainbody.get());
    EXPECT_EQ(drive->wheel1.get(), &first->transform().GetChild(1)->gameObject());
    EXPECT_EQ(drive->wheel2.get(), &first->transform().GetChild(2)->gameObject());

    show_model garage;
    garage.addmodel("", 1, 0);
    garage.addmodel("", 2, 1);
    garage.last();
    Ride();
    EXPECT_EQ(game_data::Single().userdata.usecar, 0);
    ASSERT_NE(race->car.get(), nullptr);
    EXPECT_NE(race->car.get(), first);
    EXPECT_EQ(race->car->prefab()->path(), kBikeModels[0]);
}

TEST_F(RaceTest, GetenemyDrawsFromTheTemplatesAndAnEmptyListIsAnError) {
    engine::LogCapture log;
    EXPECT_EQ(race->getenemy(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "enemylist"));
    engine::GameObject& a = engine().CreateGameObject("a");
    engine::GameObject& b = engine().CreateGameObject("b");
    race->enemylist = {a, b};
    bool drewA = false, drewB = false;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* drawn = race->getenemy();
        drewA = drewA || drawn == &a;
        drewB = drewB || drawn == &b;
    }
    EXPECT_TRUE(drewA && drewB);
}

} // namespace
} // namespace motoway
