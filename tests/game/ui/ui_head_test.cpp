// The header bar: the labels and flag it finds, and the flag of the player's country.
#include "game/ui/ui_head.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_event_listener.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

class UIHeadTest : public testing_support::InterfaceFixture {};

TEST_F(UIHeadTest, TheHeaderFindsItsLabelsAndShowsTheCountryFlag) {
    StartGame(); // a new player: country 33
    BuildRoot();
    UI_head& head = *core->head;
    EXPECT_EQ(head.money->gameObject().name(), "money");
    EXPECT_EQ(head.playername->gameObject().name(), "name");
    EXPECT_EQ(head.ranking->gameObject().name(), "rank");
    EXPECT_NE(head.playername_obj->GetComponent<UIEventClick>(), nullptr);
    EXPECT_NE(head.ranking_obj->GetComponent<UIEventClick>(), nullptr);
    // Flags run from 0 to 33, so the new player's country 33 is the last one that has a flag.
    ASSERT_EQ(head.list_County.size(), 34u) << "every registered flag";
    ASSERT_NE(head.playerCountry->sprite(), nullptr);
    EXPECT_EQ(head.playerCountry->sprite()->name, "flag 33");

    // changeCoutry() takes the country from the save record, so the record is written first.
    game_data::Single().userdata.Country = 4;
    head.changeCoutry();
    EXPECT_EQ(head.playerCountry->sprite()->name, "flag 4");
}

TEST_F(UIHeadTest, ACountryWithoutAFlagLeavesTheFlagAsItWas) {
    StartGame();
    BuildRoot();
    UI_head& head = *core->head;
    // One past the end: 34 flags cover countries 0 to 33.
    game_data::Single().userdata.Country = 34;
    // The capture has to exist before changeCoutry() runs, or the warning would be missed.
    engine::LogCapture log;
    head.changeCoutry();
    // Flag 33 was set when the root was built; a failed lookup warns and must not clear the
    // sprite.
    EXPECT_EQ(head.playerCountry->sprite()->name, "flag 33");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no flag for country 34"));
}

} // namespace
} // namespace motoway
