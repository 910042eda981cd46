// A trophy row: its two views, the trophy's live render, the cooldown label and bar, and the
// collection that pays, adds a minute and, past nine minutes pending, opens the refresh dialog.
#include "game/ui/success_model.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/road/jiangbei_cube.h"
#include "game/road/jump_.h"
#include "game/ui/show_money.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class SuccessModelTest : public testing_support::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        engine::GameObject& dialogObject = Rect(core->gameObject(), "refresh");
        // Closed before the test begins, so a later activeSelf() of true means that the row opened
        // it.
        dialogObject.SetActive(false);
        dialog = &dialogObject.AddComponent<jump_>();
        rig->setactive(true); // as the achievements page does while it is shown
        // One cooldown for each of the ids 0 to 3 that the tests use; Cooldown() indexes this list
        // without a range check.
        game_data::Single().userdata.List_TrophyTime.assign(4, 0.f);
    }
    engine::GameObject& Rect(engine::GameObject& parent, const std::string& name) {
        return engine().CreateGameObject<engine::RectTransform>(name, &parent.transform());
    }
    /// A row as the achievements page makes it, started.
    successModel& Row(std::int32_t id, std::int32_t state) {
        engine::GameObject& obj = Rect(core->gameObject(), "row " + std::to_string(id));
        auto& row = obj.AddComponent<successModel>();
        row.id = id;
        row.state = state;
        row.page_getmoney = Rect(obj, "earned");
        row.getmoney_getbutton = Rect(*row.page_getmoney, "collect").AddComponent<engine::Button>();
        row.lasttime = Rect(*row.page_getmoney, "cooldown").AddComponent<engine::Text>();
        row.jindu = Rect(*row.page_getmoney, "bar").AddComponent<engine::Image>();
        row.addmoney = Rect(*row.page_getmoney, "money").AddComponent<engine::Text>();
        row.jiangbei = Rect(obj, "render").AddComponent<engine::RawImage>();
        row.page_notget = Rect(obj, "not earned");
        row.notget_text = Rect(*row.page_notget, "level").AddComponent<engine::Text>();
        row.refresh = *dialog;
        // This frame starts the row, so its id, its state and the widgets it uses have to be in
        // place by now.
        Frame();
        return row;
    }
    // Clicks through the button's own pointer handler, so a row that had not hooked its button
    // would pay nothing.
    void Collect(successModel& row) {
        engine::PointerEventData click;
        row.getmoney_getbutton->OnPointerClick(click);
    }
    // A reference into the save record itself: tests set the pending seconds through it and read
    // back what a collection added.
    float& Cooldown(std::size_t id) { return game_data::Single().userdata.List_TrophyTime[id]; }
    engine::GameObject& TrophyCamera(int id) { return rig->transform().GetChild(id)->gameObject(); }

    jump_* dialog = nullptr;
};

TEST_F(SuccessModelTest, AnEarnedRowShowsItsTrophyMoneyAndCooldown) {
    Cooldown(1) = 120.f;
    successModel& row = Row(1, 1);
    EXPECT_TRUE(row.page_getmoney->activeSelf());
    EXPECT_FALSE(row.page_notget->activeSelf());
    EXPECT_TRUE(TrophyCamera(1).activeSelf());
    EXPECT_FALSE(TrophyCamera(0).activeSelf());
    EXPECT_EQ(row.jiangbei->texture(),
              TrophyCamera(1).GetComponent<engine::Camera>()->targetTexture());
    // The amounts expected in these tests fit 50 + 10 * id: 50 for id 0, 60 here, 80 for id 3.
    EXPECT_EQ(row.addmoney->text(), "+60");
    EXPECT_EQ(row.lasttime->text(), "120s");
    // The bar fills as the wait runs out, measured against 600 seconds: 1 - 120 / 600 = 0.8.
    EXPECT_FLOAT_EQ(row.jindu->fillAmount(), 0.8f);

    Cooldown(1) = 0.5f;
    Frame();
    EXPECT_EQ(row.lasttime->text(), "0.5s");
    Cooldown(1) = -0.5f; // a cooldown that was not whole counts below zero
    Frame();
    EXPECT_EQ(row.lasttime->text(), "-0.5s");
    // 1 + 0.5 / 600 would pass the end of the bar, so the fill is held at 1.
    EXPECT_FLOAT_EQ(row.jindu->fillAmount(), 1.f);

    engine().Destroy(row.gameObject());
    Frame();
    EXPECT_FALSE(TrophyCamera(1).activeSelf()) << "a row that goes takes its trophy's camera off";
}

TEST_F(SuccessModelTest, ARowNotEarnedNamesTheLevelThatEarnsIt) {
    // State 0 is the unearned case; the rows with state 1 or 2 in the other tests can collect.
    successModel& row = Row(2, 0);
    EXPECT_TRUE(row.page_notget->activeSelf());
    EXPECT_FALSE(row.page_getmoney->activeSelf());
    EXPECT_EQ(row.notget_text->text(), "LEVEL 15");
    EXPECT_FALSE(TrophyCamera(2).activeSelf());
}

TEST_F(SuccessModelTest, TenQuickCollectionsPayAndTheEleventhOpensTheRefreshDialog) {
    userdata& record = game_data::Single().userdata;
    record.set_money(0);
    successModel& row = Row(3, 2);
    EXPECT_EQ(row.moneyPerCollection(), 80);
    // Each click pays at once and adds 60 seconds, with no frame between. The tenth still pays
    // because 540 seconds are pending when it arrives, which leaves 600.
    for (int i = 1; i <= 10; ++i) {
        Collect(row);
        EXPECT_EQ(record.money(), 80 * i);
        EXPECT_FLOAT_EQ(Cooldown(3), 60.f * static_cast<float>(i));
    }
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    const std::size_t reported = Reports("money_change").size();
    EXPECT_EQ(reported, 10u);
    // The reported value is the single payment of 80, not the balance of 800.
    EXPECT_EQ(
        Reports("money_change").back().parameters(),
        (LogServerManager::Parameters{{"id", "money"}, {"value", "80"}, {"type", "获取3成就"}}));

    // With 600 seconds pending the click is refused: money, cooldown and report count must stay as
    // they were, and the dialog is told which trophy asked.
    Collect(row);
    EXPECT_EQ(record.money(), 800);
    EXPECT_FLOAT_EQ(Cooldown(3), 600.f);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->id, 3);
    EXPECT_EQ(Reports("money_change").size(), reported);
}

TEST_F(SuccessModelTest, ACollectionSendsTwoCoinsFromTheLastTouchAndSaves) {
    // The touch is in screen pixels while the coins start in coordinates centred on the screen, so
    // the middle of the screen has to come out as (0, 0).
    core->lastv2 = {static_cast<float>(engine().screenWidth()) * 0.5f,
                    static_cast<float>(engine().screenHeight()) * 0.5f};
    successModel& row = Row(0, 1);
    Collect(row);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->startv2, engine::Vector2(0.f, 0.f));
    // Read back from the file rather than from memory, so it shows that the collection wrote the
    // save.
    EXPECT_EQ(ReadSave(paths().file).money_, 50);
}

} // namespace
} // namespace motoway
