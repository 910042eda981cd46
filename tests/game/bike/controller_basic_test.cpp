// The controller base: the put-back position of goout and the derailment timer.
#include "game/bike/controller_basic.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/road/map_basic.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

// Counts each put-back and then passes it on to the base, so the real behaviour still takes place.
class CountingController : public ControllerBasic {
public:
    void goout() override {
        ++gooutCalls;
        ControllerBasic::goout();
    }
    // The derailment check runs once a frame, so frame counts in the test translate directly into
    // time.
    void Update() override { IsDerailment(); }
    int gooutCalls = 0;
};

class ControllerBasicTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        engine::GameObject& route = engine().CreateGameObject("route");
        // Each waypoint has its own position and heading: number 4 is at x = 4, z = 40 with a yaw
        // of 20 degrees. Landing on a wrong one shows in both.
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& point = engine().CreateGameObject("p", &route.transform());
            point.transform().SetPositionAndRotation({float(i), 0.5f, 10.f * float(i)},
                                                     engine::Quaternion::Euler(0.f, 5.f * i, 0.f));
        }
        // Added once the children exist; the test relies on all ten being in its list.
        map = &route.AddComponent<MapBasic>();
        engine::GameObject& car = engine().CreateGameObject("car");
        body = &car.AddComponent<engine::Rigidbody>();
        controller = &car.AddComponent<CountingController>();
        controller->map = map;
    }
    MapBasic* map = nullptr;
    engine::Rigidbody* body = nullptr;
    CountingController* controller = nullptr;
};

TEST_F(ControllerBasicTest, GooutPutsTheVehicleThreeWaypointsBackAtRest) {
    ASSERT_EQ(map->map_ailist.size(), 10u);
    // The target is the sign minus 3, never below 0: 7 goes to 4, while 1 and 2 go to 0.
    const struct { int sign, waypoint; } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 4}, {9, 6}};
    for (const auto& c : cases) {
        controller->nowSign = c.sign;
        // Some speed to lose, or the check for rest would prove nothing.
        body->setVelocity({1.f, 2.f, 3.f});
        controller->goout();
        EXPECT_EQ(controller->transform().position(),
                  map->map_ailist[static_cast<std::size_t>(c.waypoint)]->position())
            << c.sign;
        EXPECT_NEAR(controller->transform().eulerAngles().y, 5.f * c.waypoint, 1e-3f);
        EXPECT_EQ(body->velocity(), engine::Vector3());
        // The put-back moves the vehicle only; its progress along the route is kept.
        EXPECT_EQ(controller->nowSign, c.sign);
    }
}

TEST_F(ControllerBasicTest, DerailmentFiresOnceTheTimeExceedsTheLimitAndCountsAgain) {
    controller->DerailmentTime = 10.f;
    // Frames of 1/8 s add up exactly, so "exceeds" is tested at the boundary itself.
    Step(1, 0.125); // the first frame starts the component
    // Drops the time of that first frame, so the count begins at zero.
    controller->lastSignTime = 0.f;
    Step(80, 0.125); // exactly 10 s: not above the limit
    EXPECT_EQ(controller->gooutCalls, 0);
    // The 81st frame makes 10.125 s, the first value above the limit.
    Step(1, 0.125);
    EXPECT_EQ(controller->gooutCalls, 1);
    // The timer starts over after firing, so the next put-back again takes 81 frames.
    EXPECT_FLOAT_EQ(controller->lastSignTime, 0.f);
    Step(80, 0.125);
    EXPECT_EQ(controller->gooutCalls, 1);
    Step(1, 0.125);
    EXPECT_EQ(controller->gooutCalls, 2);
}

} // namespace
} // namespace motoway
