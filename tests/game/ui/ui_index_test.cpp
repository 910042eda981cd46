// The showroom of owned bikes: what the main menu loads from the save, stepping through it,
// and a bike added to it.
#include "game/ui/ui_index.h"

#include <gtest/gtest.h>

#include "game/race/ui_core.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

class UIIndexTest : public testing_support::InterfaceFixture {
protected:
    /// The showroom made from a save owning `owned`.
    show_model& Showroom(std::vector<std::string> owned) {
        // The owned bikes go into the save before BuildRoot(), because the showroom loads them
        // while the root is being built.
        StartGame().userdata.hascarid = std::move(owned);
        BuildRoot();
        return core->index->car_model;
    }
    std::vector<std::int32_t> Ids(const show_model& showroom) {
        std::vector<std::int32_t> ids;
        for (const modeldata& entry : showroom.modellist)
            ids.push_back(entry.id);
        return ids;
    }
    std::int32_t usecar() { return game_data::Single().userdata.usecar; }
};

TEST_F(UIIndexTest, OwnedBikesLoadInTableOrderAndTheLastOfThemIsSelected) {
    show_model& showroom = Showroom({"3", "1"});
    EXPECT_EQ(Ids(showroom), (std::vector<std::int32_t>{1, 3}));
    // listid counts from 0 while id counts from 1, so bike 3 has listid 2. usecar follows listid,
    // but nowid is the position in modellist: here 1, the second of two entries.
    EXPECT_EQ(showroom.modellist[1].listid, 2);
    EXPECT_EQ(showroom.nowid, 1);
    EXPECT_EQ(usecar(), 2);
}

TEST_F(UIIndexTest, NextAndLastWrapAroundTheShowroom) {
    show_model& showroom = Showroom({"1", "3"});
    // From the last position, 1, next() wraps to 0, and last() from 0 wraps back to 1; usecar
    // jumps between 0 and 2 because bike 2 is not owned.
    showroom.next();
    EXPECT_EQ(showroom.nowid, 0);
    EXPECT_EQ(usecar(), 0);
    showroom.last();
    EXPECT_EQ(showroom.nowid, 1);
    EXPECT_EQ(usecar(), 2);
    showroom.last();
    EXPECT_EQ(showroom.nowid, 0);
}

TEST_F(UIIndexTest, ASingleBikeStaysSelectedAndAnAddedBikeGoesLastAndIsSelected) {
    show_model& showroom = Showroom({"1"});
    showroom.next();
    showroom.last();
    EXPECT_EQ(showroom.nowid, 0);
    EXPECT_EQ(usecar(), 0);

    // addcar() takes the number counted from 0, so 1 adds the bike whose id is 2.
    core->index->addcar(1);
    EXPECT_EQ(Ids(showroom), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(showroom.nowid, 1);
    EXPECT_EQ(usecar(), 1);
    showroom.next();
    EXPECT_EQ(usecar(), 0);
}

} // namespace
} // namespace motoway
