// A piece's lane path: the centre points it gathers, the lane markers it lays across each
// segment's midpoint under the segment's end point, and the markers turned along their lanes.
#include "game/road/line_list.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/bike/forworld_drive.h"
#include "tests/game/road/road_fixture.h"

namespace motoway {
namespace {

class LineListTest : public testing_support::RoadFixture {};

// The half width of 6 gives a road 12 wide, so four lanes are 3 wide each with centres at 4.5,
// 1.5, -1.5 and -4.5. With zero or negative lanes each segment still has its entry in allline, but
// an empty one.
TEST_F(LineListTest, LanesSpreadAcrossEachSegmentsMidpointFromThePlusXSide) {
    struct Case {
        int lanes;
        std::vector<float> x;
    };
    const Case cases[] = {
        {4, {4.5f, 1.5f, -1.5f, -4.5f}},
        {1, {0.f}},
        {0, {}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lanes);
        engine::GameObject& piece = Piece();
        line_list& lanePath = LanePath(piece, 3, c.lanes);
        lanePath.setdata();
        ASSERT_EQ(lanePath.line.size(), 3u);
        ASSERT_EQ(lanePath.allline.size(), 2u);
        // The direction across the road, from the first lane towards the last.
        EXPECT_EQ(lanePath.vector, engine::Vector3(-1.f, 0.f, 0.f));
        // Three points 10 apart lie at z = -10, 0 and 10, so the two midpoints are at -5 and 5.
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& markers = lanePath.allline[k];
            ASSERT_EQ(markers.size(), c.x.size());
            for (std::size_t j = 0; j < markers.size(); ++j) {
                EXPECT_NEAR(markers[j]->position().x, c.x[j], 1e-5f);
                EXPECT_NEAR(markers[j]->position().z, k == 0 ? -5.f : 5.f, 1e-5f);
                EXPECT_EQ(markers[j]->parent(), lanePath.line[k + 1].get());
                // Mind the order of the indices: getnext() takes the lane first and the segment
                // second, while allline is indexed by segment first.
                EXPECT_EQ(lanePath.getnext(static_cast<int>(j), static_cast<int>(k)),
                          markers[j].get());
            }
        }
    }
}

TEST_F(LineListTest, APathOfFewerThanTwoPointsHasNoSegments) {
    for (int points : {0, 1}) {
        line_list& lanePath = LanePath(Piece(), points, 2);
        lanePath.setdata();
        EXPECT_EQ(lanePath.line.size(), static_cast<std::size_t>(points));
        EXPECT_TRUE(lanePath.allline.empty());
    }
}

TEST_F(LineListTest, MarkersTravelWithTheirPiece) {
    engine::GameObject& piece = Piece();
    line_list& lanePath = LanePath(piece, 2, 1);
    lanePath.setdata();
    // Moved after setdata() and not laid again: the marker follows from z = 0 to 100 through its
    // parents.
    piece.transform().setPosition(engine::Vector3(0.f, 0.f, 100.f));
    EXPECT_NEAR(lanePath.getnext(0, 0)->position().z, 100.f, 1e-5f);
}

TEST_F(LineListTest, MarkersTurnTowardsTheirLaneInTheNextSegmentExceptTheLast) {
    engine::GameObject& piece = Piece();
    line_list& lanePath = LanePath(piece, 4, 2);
    // Bend the road to the right after the second point, so the turn shows.
    lanePath.transform().GetChild(2)->setPosition(engine::Vector3(5.f, 0.f, 0.f));
    // The points must be moved before setdata(), which lays the markers from where the points are
    // at that moment.
    lanePath.transform().GetChild(3)->setPosition(engine::Vector3(15.f, 0.f, 10.f));
    lanePath.setdata();

    // With an argument only that segment's markers turn, so segment 0 keeps its identity rotation.
    lanePath.updatequate(1);
    EXPECT_EQ(lanePath.getnext(0, 0)->rotation(), engine::Quaternion::identity());
    // The expected direction runs from a marker to the one of the same lane in the next segment,
    // so id + 1 must exist.
    const auto facing = [&](int row, int id) {
        const engine::Vector3 to =
            lanePath.getnext(row, id + 1)->position() - lanePath.getnext(row, id)->position();
        return to.normalized();
    };
    for (int row = 0; row < 2; ++row) {
        const engine::Vector3 forward = lanePath.getnext(row, 1)->forward();
        EXPECT_NEAR(engine::Vector3::Distance(forward, facing(row, 1)), 0.f, 1e-4f);
    }

    lanePath.updatequate();
    for (int id = 0; id < 2; ++id)
        for (int row = 0; row < 2; ++row) {
            const engine::Vector3 forward = lanePath.getnext(row, id)->forward();
            EXPECT_NEAR(engine::Vector3::Distance(forward, facing(row, id)), 0.f, 1e-4f);
        }
    // Four points make three segments. The last has no next marker to turn towards and is left as
    // it was laid.
    EXPECT_EQ(lanePath.getnext(0, 2)->rotation(), engine::Quaternion::identity());
}

TEST_F(LineListTest, TakesTheBikeDriveAtStart) {
    line_list& lanePath = LanePath(Piece(), 2, 1);
    // LanePath() does not set player, so the path has to find the bike by itself during this
    // frame.
    Step();
    EXPECT_EQ(lanePath.player.get(), bike);
}

} // namespace
} // namespace motoway
