// The interface root: the race scene it loads, the swap between menus and HUD, what its start
// sets going, the header's money, and getting bikes.
#include "game/race/ui_core.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "game/bike/bike_animation.h"
#include "game/race/game.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_event_listener.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "tests/game/bike/ride_fixture.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

class UICoreTest : public testing_support::InterfaceFixture {
protected:
    // Valid only after BuildRoot, which creates the menus as the root's first child.
    engine::GameObject& Menus() { return core->transform().GetChild(0)->gameObject(); }
};

TEST_F(UICoreTest, TheCurrentLevelPicksTheRaceSceneByItsIndexModuloTheNames) {
    const struct {
        int nowlevel;
        // With three names, level 7 wraps round: 7 mod 3 = 1, hence "race1".
        const char* scene;
    } cases[] = {{0, "race0"}, {2, "race2"}, {7, "race1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nowlevel);
        // Set before BuildRoot, because the root chooses its scene during the frame that BuildRoot
        // runs.
        StartGame().userdata.nowlevel = c.nowlevel;
        BuildRoot();
        EXPECT_EQ(SceneName(), c.scene);
        ASSERT_NE(game::Single(), nullptr) << "the race scene's controller registered itself";
        EXPECT_EQ(UI_core::Single(), core) << "the root outlived the load";
    }
}

TEST_F(UICoreTest, AnEmptySceneListIsReportedAndLoadsNothing) {
    StartGame();
    // Must exist before BuildRoot, since the error is logged while that call runs.
    engine::LogCapture log;
    BuildRoot({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenelist is empty"));
    EXPECT_EQ(SceneName(), "first");
}

TEST_F(UICoreTest, GameStartSwapsMenusForTheHudAndGameEndReloadsTheRaceAndSwapsBack) {
    StartGame();
    BuildRoot();
    game* before = game::Single();
    // Moves the old controller off its initial state, so that finding `wait` after the reload
    // proves that the controller is a new one.
    before->changestate(gamestate::start);

    core->gamestart();
    EXPECT_FALSE(Menus().activeSelf());
    EXPECT_TRUE(core->run->gameObject().activeSelf());

    core->gameend();
    EXPECT_TRUE(Menus().activeSelf());
    EXPECT_FALSE(core->run->gameObject().activeSelf());
    // The swap of menus and HUD shows at once, but the requested scene only comes in with the next
    // frame.
    Frame();
    ASSERT_NE(game::Single(), nullptr);
    EXPECT_EQ(game::Single()->state(), gamestate::wait) << "a fresh race scene";
    EXPECT_EQ(SceneName(), "race0");
}

// The race scene goes with the end of a race, so the root keeps how it ended: read at gameend,
// the level as it was when play was pressed (a won level is cleared before the race ends).
TEST_F(UICoreTest, GameEndKeepsHowTheLastRaceEnded) {
    const struct {
        const char* what;
        gamestate end;
        float nowdistance, nowlasttime;
        // Distance beyond the finish, never negative: 950 - 800 = 150, while 500 - 800 = -300 is
        // kept as 0.
        float pastFinish;
    } cases[] = {
        {"finished", gamestate::stop, 950.f, 12.5f, 150.f},
        {"timed out", gamestate::gamestop, 500.f, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_data& data = StartGame();
        data.userdata.nowlevel = 2;
        data.userdata.leverStar = {1, 1};
        BuildRoot();
        EXPECT_FALSE(core->lastRace) << "no race has ended yet";
        // Fetched after BuildRoot because the controller belongs to the race scene. The reference
        // must not be used after the last Frame below, which replaces that scene.
        game& race = *game::Single();
        auto& rider = engine().CreateGameObject("rider").AddComponent<BikeAnimation>();
        race.player_bikeanimation = rider;
        core->gamestart();
        race.changestate(gamestate::ready);
        // These frames must not count as race time: they would add 3/64 s to the one second
        // expected below.
        Frame(3); // the intro
        race.changestate(gamestate::start);
        Frame(65); // the start is seen in its frame: 64 frames of race
        rider.crashes = 2;
        race.changestate(c.end);
        // The distances and the time are written after the last race frame, with no frame before
        // gameend, so the controller cannot overwrite them.
        race.maxdistance = 800.f;
        race.nowdistance = c.nowdistance;
        race.nowlasttime = c.nowlasttime;
        // Stands for the level being cleared before the race ends; the kept level must still come
        // from play time.
        data.userdata.nowlevel = 3;
        core->gameend();

        ASSERT_TRUE(core->lastRace);
        const LastRace& last = *core->lastRace;
        EXPECT_EQ(last.state, c.end);
        EXPECT_FLOAT_EQ(last.nowlasttime, c.nowlasttime);
        EXPECT_FLOAT_EQ(last.pastFinish, c.pastFinish);
        EXPECT_EQ(last.crashes, 2);
        // Levels are kept counting from one, so the index 2 held when play was pressed becomes 3.
        EXPECT_EQ(last.level, 3);
        EXPECT_DOUBLE_EQ(last.seconds, 1.0);
        Frame();
        EXPECT_TRUE(core->lastRace) << "kept through the reload";
    }
}

TEST_F(UICoreTest, StartFillsTheHeaderReportsTheLaunchAndCountsTrophyCooldowns) {
    game_data& data = StartGame();
    data.userdata.name = "Ada";
    data.userdata.ranking = 4321;
    // Written before the root exists, so the 75 in the header can only come from the root's start.
    data.userdata.money_ = 75;
    data.userdata.List_TrophyTime = {2.5f, 0.f};
    BuildRoot();

    UI_head& head = *core->head;
    EXPECT_EQ(head.money->text(), "75");
    EXPECT_EQ(head.playername->text(), "Ada");
    EXPECT_EQ(head.ranking->text(), "4321");
    // Exactly one event, so the start must report the launch and nothing else.
    ASSERT_EQ(attribution().events().size(), 1u);
    EXPECT_EQ(attribution().events()[0].name, "open");

    Frame(128); // two seconds
    // Two seconds off 2.5 leave 0.5, and a cooldown already at 0 stays there instead of going
    // negative. The frame that BuildRoot ran takes nothing extra off.
    EXPECT_EQ(data.userdata.List_TrophyTime, (std::vector<float>{0.5f, 0.f}));

    data.userdata.set_money(1234);
    EXPECT_EQ(head.money->text(), "1234") << "the header follows the money";
}

TEST_F(UICoreTest, ThePrimaryPointerGoingDownIsRemembered) {
    StartGame();
    BuildRoot();
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::PointerDown;
    down.position = {300.f, 200.f};
    engine().input().Push(down);
    Frame();
    EXPECT_EQ(core->lastv2, engine::Vector2(300.f, 200.f));
    engine::InputEvent up = down;
    up.kind = engine::InputEvent::Kind::PointerUp;
    // A different place from the press, so that a release wrongly taken as a touch would change
    // lastv2.
    up.position = {10.f, 10.f};
    engine().input().Push(up);
    Frame();
    EXPECT_EQ(core->lastv2, engine::Vector2(300.f, 200.f)) << "a release is not a touch";
}

TEST_F(UICoreTest, WhenTheRootGoesItsSingleAndTheMoneyHookGoWithIt) {
    game_data& data = StartGame();
    BuildRoot();
    // Destroys the topmost object above the interface root, which takes the header and every other
    // part with it. The Frame that follows lets the destruction finish.
    engine().Destroy(core->transform().root().gameObject());
    Frame();
    EXPECT_EQ(UI_core::Single(), nullptr);
    data.userdata.set_money(5); // must not reach the header that is gone
    EXPECT_EQ(data.userdata.money(), 5);
}

// One call of buycar: the record before it, the arguments, and what the call may change. `bought`
// is the expected return value, and `money` and `owned` are the starting state.
struct BuyCase {
    const char* what;
    const char* id;
    bool free;
    std::int32_t money;
    std::vector<std::string> owned;
    bool bought;
    std::int32_t moneyAfter;
    std::vector<std::string> ownedAfter;
    std::vector<std::string> popupTitles; ///< one per pop-up opened
    bool saved;
};

TEST_F(UICoreTest, BuyingAndGivingBikes) {
    // The rows sit on the limits: a purse equal to the price is enough (1000 - 1000 = 0) and one
    // short is refused (2499 against 2500). An owned or unknown bike changes nothing and opens no
    // pop-up, and a free one is added and saved without a pop-up.
    const BuyCase cases[] = {
        {"already owned", "2", false, 5000, {"1", "2"}, false, 5000, {"1", "2"}, {}, false},
        {"exact price", "2", false, 1000, {"1"}, true, 0, {"1", "2"}, {"Bought"}, true},
        {"not enough", "3", false, 2499, {"1"}, false, 2499, {"1"}, {"Not enough money"}, false},
        {"unknown id", "9", false, 9999, {"1"}, false, 9999, {"1"}, {}, false},
        {"free bike 2", "2", true, 0, {"1"}, true, 0, {"1", "2"}, {}, true},
        {"free bike 2 owned", "2", true, 0, {"1", "2"}, false, 0, {"1", "2"}, {}, false},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        game_data& data = StartGame();
        userdata& record = data.userdata;
        record.hascarid = c.owned;
        record.money_ = c.money;
        BuildRoot();
        // What the file held before, so a save can be told apart from none.
        record.name = "before";
        ASSERT_TRUE(data.savedata());
        // The name serves as a marker. The file now says "before" and memory says "after", so the
        // file can only read "after" if buycar saved the record.
        record.name = "after";
        const std::size_t showroomBefore = core->index->car_model.modellist.size();
        const std::int32_t usecarBefore = record.usecar;

        // Everything below compares with the state taken just before this call, so nothing else
        // may touch the record in between.
        EXPECT_EQ(core->buycar(c.id, c.free), c.bought);
        EXPECT_EQ(record.money(), c.moneyAfter);
        EXPECT_EQ(record.hascarid, c.ownedAfter);
        std::vector<std::string> titles;
        for (UI_bullerframe* popup : Popups())
            titles.push_back(Shown(popup->headtex));
        EXPECT_EQ(titles, c.popupTitles);
        // Checked for refused purchases too: those must leave the file alone.
        EXPECT_EQ(ReadSave(paths().file).name, c.saved ? "after" : "before");
        if (c.saved) {
            EXPECT_EQ(ReadSave(paths().file).hascarid, c.ownedAfter);
            EXPECT_EQ(ReadSave(paths().file).money_, c.moneyAfter);
        }
        const show_model& showroom = core->index->car_model;
        if (c.bought) {
            ASSERT_EQ(showroom.modellist.size(), showroomBefore + 1);
            EXPECT_EQ(showroom.modellist.back().id, std::stoi(c.id));
            // Bike ids count from one and the selection from zero, so getting "2" selects 1.
            EXPECT_EQ(record.usecar, std::stoi(c.id) - 1) << "the new bike is selected";
        } else {
            EXPECT_EQ(showroom.modellist.size(), showroomBefore);
            EXPECT_EQ(record.usecar, usecarBefore);
        }
    }
}

TEST_F(UICoreTest, APurchaseIsReportedAndItsPopUpCarriesThePurchaseTexts) {
    game_data& data = StartGame();
    data.userdata.money_ = 1500;
    BuildRoot();
    // The launch has already been reported by now, so the purchase's events are found from this
    // offset.
    const std::size_t reported = attribution().events().size();
    ASSERT_TRUE(core->buycar("2", false));

    const auto& events = attribution().events();
    // Two reports in a fixed order: first the money, then the item.
    ASSERT_EQ(events.size(), reported + 2);
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(events[reported].name, "money_change");
    EXPECT_EQ(events[reported].event.parameters(),
              (Parameters{{"id", "money"}, {"value", "1000"}, {"type", "购买车辆1"}}));
    EXPECT_EQ(events[reported + 1].name, "item_change");
    EXPECT_EQ(events[reported + 1].event.parameters(),
              (Parameters{{"id", "money"}, {"name", "1"}, {"type", "购买车辆"}}));
    EXPECT_EQ(core->head->money->text(), "500");

    ASSERT_EQ(Popups().size(), 1u);
    UI_bullerframe& popup = *Popups()[0];
    // The three texts are the English column of rows 1045, 1100 and 1035 in the fixture's table.
    EXPECT_EQ(Shown(popup.headtex), "Bought");
    EXPECT_EQ(Shown(popup.bodytex), "Enjoy");
    EXPECT_EQ(Shown(popup.buttontex), "OK");
}

// Uses the ride fixture because reaching a time-out takes a running race with a bike body and both
// time-out screens.
class UICoreRideTest : public testing_support::RideFixture {};

TEST_F(UICoreRideTest, LeavingFromTheHudWhileTimedOutLetsTimeRunAndHidesBothTimeOutScreens) {
    StartRace();
    race->nowlasttime = 0.f;
    // With no time left and the bike at rest, the slow-down ends on speed at once instead of using
    // up its time budget, so two frames are enough.
    body->setVelocity({});
    Ride(2);
    ASSERT_EQ(race->state(), gamestate::gamestop);
    regularTimeout->show(); // both up, as a stale screen could be
    ASSERT_TRUE(firstTimeout->gameObject().activeSelf());
    ASSERT_EQ(engine().time().timeScale(), 0.f);

    engine::PointerEventData click;
    // Calls the click handler directly, without hit testing. The three checks that follow run
    // before any further frame, so the handler itself must restore time and hide the screens.
    core->run->backbutton->GetComponent<UIEventClick>()->OnPointerClick(click);
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_FALSE(firstTimeout->gameObject().activeSelf());
    EXPECT_FALSE(regularTimeout->gameObject().activeSelf());
    // A timed-out controller sets the time scale back to 0 in its frames. These extra frames show
    // that it has gone and that a fresh race is waiting in its place.
    Ride(3);
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_EQ(game::Single()->state(), gamestate::wait);
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()); // the menus
}

} // namespace
} // namespace motoway
