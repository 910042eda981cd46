/*
 * Checks that the packer gives out rectangles that stay inside the page and never overlap, and
 * returns nothing once a request has no room. One test uses a long run of mixed sizes, the others
 * small pages whose exact positions can be worked out by hand.
 */
#include "engine/ui/text/shelf_packer.h"

#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Placed {
    glm::ivec2 at;
    glm::ivec2 size;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Placed& a, const Placed& b) {
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
           b.at.y < a.at.y + a.size.y;
}

TEST(ShelfPacker, PlacesMixedSizesInsideThePageWithoutOverlapUntilFull) {
    ShelfPacker packer(128, 128);
    std::vector<Placed> placed;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        // Widths run from 5 to 27 and heights from 6 to 24 in a fixed, repeatable mix: i = 1 gives
        // 12 x 17.
        const glm::ivec2 size{5 + (i * 7) % 23, 6 + (i * 11) % 19};
        const auto at = packer.Insert(size.x, size.y);
        if (!at) {
            // Carry on after a refusal, since a later, smaller rectangle may still fit.
            ++refused;
            continue;
        }
        const Placed p{*at, size};
        EXPECT_GE(p.at.x, 0);
        EXPECT_GE(p.at.y, 0);
        EXPECT_LE(p.at.x + size.x, 128);
        EXPECT_LE(p.at.y + size.y, 128);
        for (const Placed& other : placed)
            ASSERT_FALSE(Overlap(p, other)) << "rectangle " << i;
        placed.push_back(p);
    }
    EXPECT_GT(refused, 0) << "400 rectangles cannot all fit 128x128";
    EXPECT_GT(placed.size(), 30u);
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
    ShelfPacker packer(32, 32);
    EXPECT_FALSE(packer.Insert(33, 4));
    EXPECT_FALSE(packer.Insert(4, 33));
    EXPECT_FALSE(packer.Insert(0, 4));
    ASSERT_TRUE(packer.Insert(32, 32));
    EXPECT_FALSE(packer.Insert(1, 1));
}

TEST(ShelfPacker, FillsAShelfLeftToRightBeforeOpeningTheNext) {
    ShelfPacker packer(30, 30);
    EXPECT_EQ(packer.Insert(10, 10), glm::ivec2(0, 0));
    // A lower rectangle joins the shelf that the 10 high one opened.
    EXPECT_EQ(packer.Insert(10, 8), glm::ivec2(10, 0));
    EXPECT_EQ(packer.Insert(10, 10), glm::ivec2(20, 0));
    // The first shelf is used up at 3 * 10 = 30, so the next starts at its height, y = 10.
    EXPECT_EQ(packer.Insert(10, 10), glm::ivec2(0, 10));
}

} // namespace
} // namespace engine
