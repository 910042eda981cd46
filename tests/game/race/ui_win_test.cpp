// The results screen: stars from the distance past the finish, the clear recorded before the
// reward is read, the count-up with its money sound, the stars coming in one by one, and the
// two ways out (take the money, or double it by video) that end the race.
#include "game/race/ui_win.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/services/event_center.h"
#include "game/ui/ui_event_listener.h"
#include "tests/game/bike/ride_fixture.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class UIWinTest : public testing_support::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        testing_support::AddCoinTemplate(*core);
        parts = testing_support::DressWin(*win);
        race->maxdistance = 800.f;
    }
    userdata& record() { return game_data::Single().userdata; }
    /// The results screen opened `past` units beyond the finish line.
    void OpenAt(float past) {
        win->transform().setPosition({0.f, 0.f, 800.f + past});
        win->wakeup();
    }
    int StarsShown() const {
        int shown = 0;
        for (const engine::GameObject* star : parts.stars)
            shown += star->activeSelf();
        return shown;
    }
    static void Click(engine::GameObject& button) {
        engine::PointerEventData click;
        button.GetComponent<UIEventClick>()->OnPointerClick(click);
    }

    testing_support::WinParts parts;
};

TEST_F(UIWinTest, StarsComeFromTheDistancePastTheFinish) {
    const struct {
        float past;
        std::int32_t stars;
    } cases[] = {{0.f, 1}, {100.f, 1}, {100.5f, 2}, {200.f, 2}, {200.5f, 3}};
    for (const auto& c : cases) {
        record().leverStar = {1};
        record().nowlevel = 0;
        OpenAt(c.past);
        EXPECT_FLOAT_EQ(win->distancePastFinish(), c.past);
        EXPECT_EQ(win->starnum, c.stars) << c.past;
        EXPECT_EQ(record().leverStar[0], c.stars) << "the replay keeps the better stars";
        EXPECT_EQ(StarsShown(), 1) << "the first star comes in at once";
        win->active();
        EXPECT_EQ(StarsShown(), 0);
        EXPECT_EQ(win->showkey, 0);
    }
}

TEST_F(UIWinTest, AReplayShowsTheStarsOfThisRaceWhileTheSaveKeepsTheBetter) {
    record().leverStar = {3};
    record().nowlevel = 0;
    OpenAt(50.f);
    EXPECT_EQ(win->starnum, 1);
    EXPECT_EQ(record().leverStar, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(record().nowlevel, 0);
}

TEST_F(UIWinTest, AFirstClearIsPaidFromTheNextLevelsRow) {
    // Level 1 (200) cleared for the first time: nowlevel moves to level 2 (250) first.
    record().leverStar.clear();
    record().nowlevel = 0;
    OpenAt(150.f);
    EXPECT_EQ(record().nowlevel, 1);
    EXPECT_EQ(game_data::Single().moneynum, 250);
    EXPECT_EQ(game_data::Single().addmoney, 37); // 150 × 0.001 × 250 = 37.5
    EXPECT_EQ(parts.money->text(), "X250");
}

TEST_F(UIWinTest, TheCountUpRunsThreeSecondsAndAThirdWithTheMoneySoundEveryHalfSecond) {
    record().leverStar = {2};
    record().nowlevel = 0; // replay: level 1's 200, 150 past the finish: bonus 30
    OpenAt(150.f);
    EXPECT_EQ(parts.money->text(), "X200");
    Ride(16);
    EXPECT_FALSE(Playing(musicclass::getmoney));
    Ride(); // 17/32 s > 0.5 s
    EXPECT_TRUE(Playing(musicclass::getmoney));
    Ride(54 - 17); // the 54th frame shows progress 53 × 0.3 / 32
    EXPECT_EQ(parts.money->text(), "X200+14");
    EXPECT_EQ(parts.distance->text(), "75M");
    Ride(106 - 54);
    EXPECT_TRUE(win->countingUp());
    Ride();
    EXPECT_FALSE(win->countingUp());
    EXPECT_EQ(parts.money->text(), "X230");
    EXPECT_EQ(parts.distance->text(), "");
}

TEST_F(UIWinTest, EachStarsEntranceEndBringsTheNextEarnedStarWithTheStarSound) {
    const struct {
        float past;
        int stars;
    } cases[] = {{50.f, 1}, {250.f, 3}};
    for (const auto& c : cases) {
        record().leverStar = {1};
        record().nowlevel = 0;
        OpenAt(c.past);
        Ride(); // the stars' hooks are on since the screen woke
        for (int shown = 1; shown <= 3; ++shown) {
            sounds->stop(musicclass::sanxing);
            // The entrance animation of the star last shown ends.
            engine::GameObject& star = *parts.stars[static_cast<std::size_t>(shown - 1)];
            if (!star.activeSelf()) break;
            EXPECT_TRUE(engine().SendMessage(star.name(), "next"));
            EXPECT_TRUE(Playing(musicclass::sanxing));
            EXPECT_EQ(StarsShown(), std::min(shown + 1, c.stars));
        }
        EXPECT_EQ(StarsShown(), c.stars);
        win->active();
    }
}

TEST_F(UIWinTest, TakingTheMoneyPaysTheSingleRewardAndEndsTheRace) {
    record().leverStar = {2};
    record().nowlevel = 0;
    record().set_money(0);
    OpenAt(150.f);
    Ride();
    game* finished = race;
    Click(*parts.get);
    EXPECT_EQ(record().money(), 230);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()); // the menus
    Ride();
    EXPECT_NE(game::Single(), finished);
}

TEST_F(UIWinTest, DoublingAsksForTheVideoAndPaysTwiceTheRewardOnlyWhenItPays) {
    record().leverStar = {2};
    record().nowlevel = 0;
    record().set_money(0);
    OpenAt(150.f);
    Ride();
    Click(*parts.double_);
    EXPECT_EQ(game_data::Single().WhitchAd, 1);
    Ride(5); // no reward came: nothing is paid, the screen stays
    EXPECT_EQ(record().money(), 0);
    EXPECT_TRUE(win->gameObject().activeSelf());

    EventCenter::Broadcast(EventTypeEnum::AdDoubleLevelReward);
    EXPECT_EQ(record().money(), 460);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_EQ(ReadSave(paths().file).money_, 460);
}

} // namespace
} // namespace motoway
