// The bot's choice of line across the road: clear of what it can still dodge, through a can
// only when that is safe, inside the walls.
#include "app/autoplay/lane_choice.h"

#include <gtest/gtest.h>

namespace app::autoplay {
namespace {

/// A road 15.2 wide between its walls, the bike at z 100 doing 30 units a second.
RoadAhead Road(float bikeX) {
    RoadAhead road;
    road.bikeX = bikeX;
    road.bikeZ = 100.f;
    road.speed = 30.f;
    road.leftEdge = -7.6f;
    road.rightEdge = 7.6f;
    return road;
}

/// A car's body (1.8 wide, 4.4 long) at x, `ahead` units in front of the bike.
Footprint Car(float x, float ahead) {
    return {x - 0.9f, x + 0.9f, 100.f + ahead, 104.4f + ahead};
}

TEST(LaneChoice, ChoosesAClearReachableLineTakingCansOnlyWhenSafe) {
    const struct {
        const char* what;
        float bikeX;
        std::vector<Footprint> obstacles;
        std::vector<engine::Vector2> cans;
        float lo, hi; ///< where the chosen line must lie
    } cases[] = {
        {"nothing ahead: stays", 1.5f, {}, {}, 1.5f, 1.5f},
        {"car ahead in the lane: a free lane beside it",
         1.5f,
         {Car(1.5f, 45.f)},
         {},
         // Clear of the body by half the bike and its room, and no further than the next lane.
         -4.f,
         6.f},
        {"car ahead, can in a free lane: takes it",
         1.5f,
         {Car(1.5f, 45.f)},
         {{-3.f, 160.f}},
         -3.6f,
         -2.4f},
        {"can right behind a car: left alone", 1.5f, {Car(1.5f, 30.f)}, {{1.5f, 136.f}}, -4.f, 6.f},
        {"can ahead, nothing in the way: takes it", 0.f, {}, {{4.5f, 170.f}}, 3.9f, 5.1f},
        {"can beyond the wall's room: not chased into the wall",
         0.f,
         {},
         {{7.2f, 170.f}},
         0.f,
         0.f},
        {"cars in every lane but one",
         0.f,
         {Car(-6.f, 50.f), Car(-3.f, 50.f), Car(0.f, 50.f), Car(6.f, 50.f)},
         {},
         2.15f,
         3.85f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoadAhead road = Road(c.bikeX);
        road.obstacles = c.obstacles;
        road.cans = c.cans;
        const float line = ChooseLine(road, c.bikeX);
        EXPECT_GE(line, c.lo);
        EXPECT_LE(line, c.hi);
        for (const Footprint& o : c.obstacles)
            EXPECT_TRUE(line < o.minX - 1.25f || line > o.maxX + 1.25f) << line;
    }
}

} // namespace
} // namespace app::autoplay
