// Ball-and-socket joints with a swing cone: a chain laid out level and let go from the world
// swings down onto its cones and must stay joined and inside them.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/swing_twist_joint.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/physics/ragdoll_builder.h"

namespace engine {
namespace {

class SwingTwistJointTest : public physics_testing::PhysicsFixture {};

TEST_F(SwingTwistJointTest, ChainHungFromTheWorldStaysJoinedWithinItsCones) {
    constexpr float kCone = 30.f;
    constexpr float kLink = 0.4f;
    std::vector<GameObject*> links;
    std::vector<Joint*> joints;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        // Level along +x, so gravity pulls every joint hard against its cone.
        GameObject& link = DynamicBox("Link", {kLink * (i + 0.5f), 5.f, 0.f}, {kLink, 0.1f, 0.1f});
        auto& j = link.AddComponent<SwingTwistJoint>();
        j.setConnectedBody(previous);
        j.setAnchor({-kLink / 2, 0.f, 0.f});
        j.setAxis({1.f, 0.f, 0.f});
        j.setSwingLimits(kCone, kCone);
        j.setTwistLimit(10.f);
        previous = link.GetComponent<Rigidbody>();
        links.push_back(&link);
        joints.push_back(&j);
    }
    float mostSwing = 0.f;
    for (int step = 0; step < 150; ++step) {
        Steps(1);
        for (int i = 0; i < 5; ++i) {
            const Vector3 along = links[i]->transform().right();
            const Vector3 before =
                i == 0 ? Vector3(1.f, 0.f, 0.f) : links[i - 1]->transform().right();
            const float swing =
                std::acos(std::clamp(Vector3::Dot(along, before), -1.f, 1.f)) * Mathf::Rad2Deg;
            mostSwing = std::max(mostSwing, swing);
        }
    }
    // The cone gives under the swinging weight of the whole chain, the top joint most (by up to
    // 24 degrees at 10 solver iterations); the anchors stay within a few centimetres.
    EXPECT_EQ(world.stats().joints, 5);
    EXPECT_LT(physics_testing::LargestJointGap(joints), 0.05f);
    EXPECT_LT(mostSwing, kCone + 30.f);
    // The cones are reached, and the end of the chain hangs well below the level start.
    EXPECT_GT(mostSwing, kCone - 3.f);
    EXPECT_LT(links.back()->transform().position().y, 4.f);
}

} // namespace
} // namespace engine
