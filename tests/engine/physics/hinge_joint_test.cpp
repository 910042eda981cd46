// Hinges: the angle follows the right-hand rule about the main axis and stays within its limits
// however hard the hinge is pushed either way.
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

class HingeJointTest : public physics_testing::PhysicsFixture {};

TEST_F(HingeJointTest, AngleStaysWithinItsLimitsWhilePushedBothWays) {
    // A bar along +x hinged to the world at its left end, about +z, without gravity.
    GameObject& bar = DynamicBox("Bar", {0.5f, 2.f, 0.f}, {1.f, 0.1f, 0.1f});
    bar.GetComponent<Rigidbody>()->setUseGravity(false);
    auto& hinge = bar.AddComponent<HingeJoint>();
    hinge.setAnchor({-0.5f, 0.f, 0.f});
    hinge.setAxis({0.f, 0.f, 1.f});
    hinge.setLimits(-30.f, 60.f);
    Rigidbody& rb = *bar.GetComponent<Rigidbody>();

    struct Push {
        float torque;
        float limit;
    };
    for (const Push push : {Push{5.f, 60.f}, Push{-5.f, -30.f}}) {
        float least = 1e9f, most = -1e9f;
        for (int i = 0; i < 100; ++i) {
            rb.AddTorque({0.f, 0.f, push.torque});
            Steps(1);
            least = std::min(least, hinge.angle());
            most = std::max(most, hinge.angle());
        }
        SCOPED_TRACE(push.torque);
        // Running onto a limit overshoots it by a few degrees for a step or two.
        EXPECT_GT(least, -30.f - 5.f);
        EXPECT_LT(most, 60.f + 5.f);
        EXPECT_NEAR(hinge.angle(), push.limit, 2.f);
        // Turned about +z by the right-hand rule: a positive angle lifts the free end.
        const float end = bar.transform().TransformPoint({0.5f, 0.f, 0.f}).y;
        EXPECT_EQ(end > 2.f, push.limit > 0.f);
    }
    EXPECT_LT(
        Vector3::Distance(bar.transform().TransformPoint(hinge.anchor()), hinge.connectedAnchor()),
        0.01f);
}

} // namespace
} // namespace engine
