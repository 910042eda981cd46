// The race HUD: what it reads from the race controller each GUI pass, the labels the race
// calls it to update, the boost box and the back button.
#include "game/race/ui_running.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/game.h"
#include "game/race/ui_ready_timer.h"
#include "game/ui/ui_event_listener.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

// Each test begins with the interface root built and a race started, then writes values straight
// into the race controller, runs a frame and reads the widgets. Time, fuel and progress are picked
// up by the HUD itself on each GUI pass, while the distance labels and the boost box change only
// when their methods are called, so those tests call them directly. The order in the set-up
// matters: the scene must exist before the controller can be fetched, and the race is begun before
// any label is read.
class UIRunningTest : public testing_support::InterfaceFixture {
protected:
    void SetUp() override {
        StartGame();
        BuildRoot();
        race = game::Single();
        // A fatal failure here also keeps the test body from running, so no test goes on to use a
        // null controller.
        ASSERT_NE(race, nullptr);
        core->gamestart();
        hud = core->run.get();
    }
    // Borrowed from the scene. Ending the race loads a scene anew, so after gameend the controller
    // has to be fetched again through game::Single().
    game* race = nullptr;
    UI_running* hud = nullptr;
};

TEST_F(UIRunningTest, TheTimeLabelShowsSecondsAndHundredthsWithoutMinutes) {
    // 65.5 s gives 65 whole seconds and 50 hundredths, with no carry into minutes, and 125 s
    // simply widens the first field to three digits. The last row is a countdown that overshot its
    // end: it reads as zero, without a minus sign.
    const struct {
        float left;
        const char* shown;
    } cases[] = {{65.5f, "65:50"}, {4.25f, "04:25"}, {125.f, "125:00"},
                 {9.75f, "09:75"}, {0.f, "00:00"},   {-0.01f, "00:00"}};
    for (const auto& c : cases) {
        race->nowlasttime = c.left;
        Frame();
        EXPECT_EQ(hud->lasttime->text(), c.shown) << c.left;
    }
}

TEST_F(UIRunningTest, TheTimeLabelTurnsToTheWarningColourInTheLastFiveSeconds) {
    race->nowlasttime = 6.f;
    Frame();
    EXPECT_EQ(hud->lasttime->color(), engine::Color::White());
    race->nowlasttime = 2.5f; // the fixture's curve: 1 at 0 s, 0 at 5 s
    Frame();
    // The curve gives 0.5 at 2.5 s, so the colour is halfway from white (1, 1, 1) to red (1, 0,
    // 0).
    EXPECT_EQ(hud->lasttime->color(), engine::Color(1.f, 0.5f, 0.5f, 1.f));
    race->nowlasttime = 0.f;
    Frame();
    EXPECT_EQ(hud->lasttime->color(), engine::Color::Red());
}

TEST_F(UIRunningTest, FuelAndProgressFollowTheControllerAndProgressIsNotClamped) {
    race->maxdistance = 800.f;
    race->fuel = 75.f;
    engine::RectTransform& bar = *hud->progress->GetComponent<engine::RectTransform>();
    // A size other than zero makes the offsets non-zero to begin with, so the zero offsets checked
    // below show that the HUD clears them as it moves the anchor.
    bar.setSizeDelta(engine::Vector2(40.f, 10.f));
    const struct { float ridden, fraction; } cases[] = {{0.f, 0.f}, {200.f, 0.25f}, {808.f, 1.01f}};
    for (const auto& c : cases) {
        race->nowdistance = c.ridden;
        Frame();
        EXPECT_FLOAT_EQ(bar.anchorMax().x, c.fraction) << c.ridden;
        EXPECT_EQ(bar.anchorMax().y, 1.f);
        EXPECT_EQ(bar.offsetMin(), engine::Vector2(0.f, 0.f));
        EXPECT_EQ(bar.offsetMax(), engine::Vector2(0.f, 0.f));
    }
    // 75 fuel gives a fill of 0.25 and not 0.75, which matches the part used up out of 100.
    EXPECT_FLOAT_EQ(hud->fule->fillAmount(), 0.25f);
}

TEST_F(UIRunningTest, DistanceLabelsTruncateTowardZero) {
    race->maxdistance = 800.f;
    // Rounding to the nearest metre would print 1M here.
    race->nowdistance = 799.4f; // 0.6 short
    Frame();
    hud->updateendlongs();
    EXPECT_EQ(hud->endlongs->text(), "0M");

    engine::GameObject& bike = engine().CreateGameObject("bike");
    // toend() measures from the bike's own position: 812.7 − 800 = 12.7, cut to 12. The ridden
    // distance still stands at 799.4 and plays no part.
    race->player = bike.transform();
    bike.transform().setPosition(engine::Vector3(0.f, 0.f, 812.7f));
    hud->toend();
    EXPECT_EQ(hud->win_show->text(), "12M");
}

TEST_F(UIRunningTest, TheBoostBoxHidesAtZeroAndShowsALevelWithTheSetDataTrigger) {
    engine::Animator& animator = *hud->anm;
    hud->setbuff(2);
    EXPECT_TRUE(hud->bufffather->activeSelf());
    // Clears the trigger left by setbuff(2), as otherwise the check after hiding would see the old
    // one.
    animator.ResetTrigger("setdata");
    hud->setbuff(0);
    EXPECT_FALSE(hud->bufffather->activeSelf());
    EXPECT_FALSE(animator.GetBool("setdata")) << "hiding fires nothing";
    hud->setbuff(1);
    EXPECT_TRUE(hud->bufffather->activeSelf());
    EXPECT_EQ(hud->buffnum->text(), "1");
    EXPECT_TRUE(animator.GetBool("setdata"));
}

TEST_F(UIRunningTest, ShowingTheHudClearsItsLabelsAndHidesTheBoostBox) {
    hud->setbuff(3);
    hud->endlongs->setText("12M");
    hud->win_show->setText("4M");
    // With one second left the label takes on the warning colour, so finding it white later proves
    // a reset.
    race->nowlasttime = 1.f;
    Frame();
    core->gameend();
    Frame();
    // No frame runs after this call, so the values checked below come from showing the HUD and not
    // from a GUI pass.
    core->gamestart();
    EXPECT_EQ(hud->endlongs->text(), "");
    EXPECT_EQ(hud->win_show->text(), "");
    EXPECT_EQ(hud->lasttime->color(), engine::Color::White());
    EXPECT_FALSE(hud->bufffather->activeSelf());
}

TEST_F(UIRunningTest, WithoutARaceControllerTheHudKeepsItsEmptyState) {
    // The race scene is swapped for one that builds nothing, so the reload at the end of the race
    // leaves no controller behind.
    engine().sceneManager().Register("empty", [](engine::Engine&) {});
    core->scenelist = {"empty"};
    core->gameend();
    Frame();
    ASSERT_EQ(game::Single(), nullptr);
    core->gamestart();
    Frame(3);
    EXPECT_EQ(hud->lasttime->text(), "");
    EXPECT_EQ(hud->endlongs->text(), "");
    hud->toend(); // the past-the-finish label needs the controller's bike
    EXPECT_EQ(hud->win_show->text(), "");
}

TEST_F(UIRunningTest, TheBackButtonEndsTheRaceAndStopsTheCountdown) {
    race->changestate(gamestate::ready);
    core->readyTimer->readyStart();
    Frame(32); // half a second into the countdown
    hud->backbutton->GetComponent<UIEventClick>()->OnClick.Invoke(*hud->backbutton);
    EXPECT_FALSE(core->readyTimer->gameObject().activeSelf());
    EXPECT_FALSE(hud->gameObject().activeSelf());
    Frame(256); // four seconds: well past the countdown's end
    ASSERT_NE(game::Single(), nullptr);
    // Read from the controller of the reloaded scene, since `race` belongs to the race that was
    // ended.
    EXPECT_EQ(game::Single()->state(), gamestate::wait) << "the race never started";
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()) << "menus are back";
}

} // namespace
} // namespace motoway
