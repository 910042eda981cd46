// The route-laying aid: a marker dropped, under the map object and at the carrier's pose, each
// time the carrier has moved more than 10 units over the ground; height does not count.
#include "game/road/drawing_route.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class DrawingRouteTest : public testing_support::HeadlessFixture {
protected:
    DrawingRouteTest() {
        engine().resources().Register("road/route_marker", [](engine::GameObject&) {});
        marker = &engine().Instantiate(*engine().resources().Load("road/route_marker"));
        map = &engine().CreateGameObject("map");
        engine::GameObject& carrier = engine().CreateGameObject("carrier");
        carrier.transform().setPosition(engine::Vector3(1.f, 2.f, 3.f));
        route = &carrier.AddComponent<DrawingRoute>();
        route->route = marker;
        route->map = map;
        Step();
    }
    void MoveBy(const engine::Vector3& d) {
        route->transform().setPosition(route->transform().position() + d);
        Step();
    }

    engine::GameObject* marker = nullptr;
    engine::GameObject* map = nullptr;
    DrawingRoute* route = nullptr;
};

TEST_F(DrawingRouteTest, DropsAMarkerOnlyPastTenUnitsOverTheGround) {
    struct Case {
        engine::Vector3 move;
        std::size_t drops;
    };
    const Case cases[] = {
        {{0.f, 9.9f, 0.f}, 0},  // straight up
        {{0.f, -9.9f, 0.f}, 0}, // straight down
        {{6.f, 0.f, 8.f}, 0},   // exactly 10 is not past
        {{0.f, 0.f, 10.1f}, 1},
    };
    const engine::Vector3 start = route->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x + c.move.y + c.move.z);
        route->transform().setPosition(start);
        route->routelist.clear();
        route->lastv3 = start;
        MoveBy(c.move);
        EXPECT_EQ(route->routelist.size(), c.drops);
    }
}

TEST_F(DrawingRouteTest, TheDropStandsAtTheCarriersPoseUnderTheMap) {
    route->transform().setRotation(engine::Quaternion::Euler(0.f, 30.f, 0.f));
    MoveBy({0.f, 0.f, 10.1f});
    MoveBy({0.f, 0.f, 5.f}); // measured from the last drop, not from the start
    ASSERT_EQ(route->routelist.size(), 1u);
    const engine::Vector3 dropped(1.f, 2.f, 13.1f);
    EXPECT_EQ(route->routelist[0], dropped);
    EXPECT_EQ(route->lastv3, dropped);
    ASSERT_EQ(map->transform().childCount(), 1);
    const engine::Transform& made = *map->transform().GetChild(0);
    EXPECT_NEAR(engine::Vector3::Distance(made.position(), dropped), 0.f, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(made.rotation(), route->transform().rotation()), 0.f,
                1e-3f);
    MoveBy({0.f, 0.f, 5.2f});
    EXPECT_EQ(route->routelist.size(), 2u);
}

} // namespace
} // namespace motoway
