// Money, level rewards and trophies in the game data: the reward rule, payments with their
// coins, the clearing of a level with its trophy, flags and stars, and trophy grants.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/data/game_data.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei.h"
#include "game/ui/show_money.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class GameDataMoneyTest : public testing_support::RewardsFixture {
protected:
    // Looks the instance up on each call instead of keeping a reference, since a reload puts a new
    // instance in its place.
    game_data& data() { return game_data::Single(); }
    userdata& record() { return data().userdata; }
    /// A player who has cleared `cleared` levels with two stars each and plays the next.
    void ClearedLevels(int cleared) {
        // Level indexes start at 0, so the number of cleared levels is also the index of the next
        // one to play.
        record().leverStar.assign(static_cast<std::size_t>(cleared), 2);
        record().nowlevel = cleared;
    }
    bool PopupShown() const { return parts.popup->gameObject().activeSelf(); }
};

TEST_F(GameDataMoneyTest, TheRewardIsTheLevelsMoneyPlusATruncatedDistanceBonus) {
    // The cases fit a bonus of base * distance / 1000 with the fraction dropped: 200 * 150 / 1000
    // = 30, 250 * 199.9 / 1000 = 49.975, which becomes 49, and 400 * 1000 / 1000 = 400.
    const struct {
        int level;
        float distance;
        std::int32_t base, bonus;
    } cases[] = {
        {0, 150.f, 200, 30},   // level 1 pays 200
        {0, 4.f, 200, 0},      // 0.8 truncated
        {1, 199.9f, 250, 49},  // 49.975 truncated
        {4, 1000.f, 400, 400}, // past the table: its step goes on (200, 250, 300, 350, 400)
    };
    for (const auto& c : cases) {
        record().nowlevel = c.level;
        EXPECT_EQ(data().countmoney(c.distance), c.base + c.bonus) << c.level << " " << c.distance;
        // Besides returning the total, countmoney leaves the base, the bonus and their sum in the
        // game data, where the later steps of the payment find them.
        EXPECT_EQ(data().moneynum, c.base);
        EXPECT_EQ(data().addmoney, c.bonus);
        EXPECT_EQ(data().reaulemoney, c.base + c.bonus);
    }
}

TEST_F(GameDataMoneyTest, TheDoubledLevelRewardIsPaidWithTenCoinsAndReportedAndSaved) {
    record().nowlevel = 0;
    record().set_money(1000);
    // The three calls build on each other: countmoney works out 200 + 30 = 230, doublemoney makes
    // it 460, and getmoney pays it on top of the 1000.
    data().countmoney(150.f);
    data().doublemoney();
    data().getmoney();
    EXPECT_EQ(record().money(), 1460);
    // The test never calls savedata, so the payment must have written the file itself.
    EXPECT_EQ(ReadSave(paths().file).money_, 1460);
    EXPECT_EQ(Coins().size(), 10u);
    const auto reports = Reports("money_change");
    // Ten coins but a single report, and its value is the amount gained, not the new balance.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        reports[0].parameters(),
        (LogServerManager::Parameters{{"id", "money"}, {"value", "460"}, {"type", "通关0奖励"}}));
}

TEST_F(GameDataMoneyTest, CoinsStartFromTheLastTouchInInterfaceUnitsFromTheCentre) {
    const engine::Vector2 size = core->thistrans->rect().size();
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    // The touch is in screen pixels and the start in interface units around the centre, so start =
    // (touch / screen - 0.5) * size. A touch at a quarter of the width gives (0.25 - 0.5) * size.x
    // = -0.25 * size.x.
    const struct {
        engine::Vector2 touch, start;
    } cases[] = {
        {{w * 0.5f, h * 0.5f}, {0.f, 0.f}},
        {{w, 0.f}, {size.x * 0.5f, -size.y * 0.5f}},
        {{w * 0.25f, h}, {-size.x * 0.25f, size.y * 0.5f}},
    };
    for (const auto& c : cases) {
        core->lastv2 = c.touch;
        // Coins of the earlier cases are still there, so the new ones are counted from here and
        // the newest is read from the back.
        const std::size_t before = Coins().size();
        data().getmoney_mouse(5, 2);
        const auto coins = Coins();
        ASSERT_EQ(coins.size(), before + 2);
        EXPECT_NEAR(coins.back()->startv2.x, c.start.x, 1e-3f);
        EXPECT_NEAR(coins.back()->startv2.y, c.start.y, 1e-3f);
    }
    // Three payments of 5. The second argument sets the number of coins and has no effect on the
    // amount.
    EXPECT_EQ(record().money(), 15);
}

TEST_F(GameDataMoneyTest, ClearingALevel) {
    // Levels are 0-based here: index 4 is level 5, which earns trophy 0.
    const struct {
        const char* what;
        int cleared;               ///< levels cleared before (2 stars each)
        int level;                 ///< the level index played
        bool scenelistTaken;       ///< isscenelist
        std::int32_t trophyBefore; ///< -1: no entry yet
        std::int32_t stars;
        // From here on the fields are what clearance must leave behind. A first clear appends its
        // stars and moves nowlevel on by one. A replay raises the stored stars from 2 to 3 but
        // does not lower them to 1, and nowlevel stays where it was.
        std::vector<std::int32_t> leverStar;
        std::int32_t nowlevel;
        std::int32_t trophyAfter; ///< -1: no entry
        // In these cases the popup comes with a new trophy only, so replaying level 5 with an
        // entry of 1 or 2 shows none. The offer flag is raised on the first clear of level 5
        // unless the offer was already taken.
        bool popup, rankshow, isshowscene;
    } cases[] = {
        {"level 5 first", 4, 4, false, -1, 2, {2, 2, 2, 2, 2}, 5, 1, true, false, true},
        {"level 5, offer taken", 4, 4, true, -1, 2, {2, 2, 2, 2, 2}, 5, 1, true, false, false},
        {"level 3 first", 2, 2, false, -1, 1, {2, 2, 1}, 3, -1, false, true, false},
        {"level 1 first", 0, 0, false, -1, 3, {3}, 1, -1, false, false, false},
        {"level 5, 3 stars", 5, 4, false, 1, 3, {2, 2, 2, 2, 3}, 4, 1, false, false, false},
        {"level 5, 1 star", 5, 4, false, 1, 1, {2, 2, 2, 2, 2}, 4, 1, false, false, false},
        {"level 5, trophy 2", 5, 4, false, 2, 3, {2, 2, 2, 2, 3}, 4, 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearedLevels(c.cleared);
        // Has to follow ClearedLevels, which sets nowlevel to the next level; the replay cases put
        // it back to 4.
        record().nowlevel = c.level;
        record().isscenelist = c.scenelistTaken;
        // The same record serves all cases, so flags, trophies and popup left by the case before
        // are reset here.
        record().rankshow = record().isshowscene = record().isOpenSucccessModelRad = false;
        record().getachievement.clear();
        if (c.trophyBefore >= 0) record().getachievement.push_back(c.trophyBefore);
        parts.popup->gameObject().SetActive(false);
        const std::size_t reportsBefore = Reports("stage_end").size();

        data().clearance(c.stars);

        EXPECT_EQ(record().leverStar, c.leverStar);
        EXPECT_EQ(record().nowlevel, c.nowlevel);
        if (c.trophyAfter < 0) {
            EXPECT_TRUE(record().getachievement.empty());
        } else {
            ASSERT_EQ(record().getachievement.size(), 1u);
            EXPECT_EQ(record().getachievement[0], c.trophyAfter);
        }
        EXPECT_EQ(PopupShown(), c.popup);
        EXPECT_EQ(record().isOpenSucccessModelRad, c.popup) << "the red dot goes with the popup";
        if (c.popup) {
            EXPECT_EQ(parts.popup->id, 0);
        }
        EXPECT_EQ(record().rankshow, c.rankshow);
        EXPECT_EQ(record().isshowscene, c.isshowscene);
        const auto reports = Reports("stage_end");
        // Reports pile up over the cases, so exactly one more than before is expected, and the
        // last one belongs to this case.
        ASSERT_EQ(reports.size(), reportsBefore + 1);
        // The report names the level just played, even where clearance has already moved nowlevel
        // on to the next.
        EXPECT_EQ(reports.back().parameters()[0],
                  (std::pair<std::string, std::string>{"id", std::to_string(c.level)}));
        EXPECT_EQ(reports.back().parameters()[2],
                  (std::pair<std::string, std::string>{"result", std::to_string(c.stars)}));
        // Read back without a call to savedata: clearance has to store the result itself.
        const userdata saved = ReadSave(paths().file);
        EXPECT_EQ(saved.leverStar, c.leverStar);
        EXPECT_EQ(saved.nowlevel, c.nowlevel);
    }
}

TEST_F(GameDataMoneyTest, GrantingATrophyFillsTheListAndPopsUpOnlyTheFirstTime) {
    data().setachievement(2, 1);
    // The list was shorter than the index, so places 0 and 1 are filled with 0 before the 1 is put
    // at place 2.
    EXPECT_EQ(record().getachievement, (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(parts.popup->id, 2);
    EXPECT_EQ(ReadSave(paths().file).getachievement, record().getachievement);

    // Popup and red dot are cleared once here, so the two checks at the end cover the three calls
    // that follow.
    parts.popup->gameObject().SetActive(false);
    record().isOpenSucccessModelRad = false;
    data().setachievement(2, 2);
    EXPECT_EQ(record().getachievement[2], 2);
    data().setachievement(2, 1);
    EXPECT_EQ(record().getachievement[2], 2) << "a grant never overwrites a 2";
    data().setachievement(2, 0);
    EXPECT_EQ(record().getachievement[2], 0) << "only a grant is held back by a 2";
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(record().isOpenSucccessModelRad);
}

} // namespace
} // namespace motoway
