// Joints as components: a ragdoll thrown at the ground holds together, a joint goes with either
// body (and comes back with it), kinematic bodies hand over to the joints and back, a joint breaks
// under its break force, and a seeded run replays the same.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/swing_twist_joint.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/physics/ragdoll_builder.h"

namespace engine {
namespace {

using physics_testing::BuildRagdoll;
using physics_testing::LargestJointGap;
using physics_testing::Ragdoll;

class JointTest : public physics_testing::PhysicsFixture {
protected:
    void Throw(const Ragdoll& r, const Vector3& v) {
        for (Rigidbody* b : r.bodies)
            b->setVelocity(v);
    }
};

TEST_F(JointTest, RagdollThrownAtTheGroundHoldsTogether) {
    Ground();
    Ragdoll r = BuildRagdoll(engine(), {0.f, 1.f, 0.f});
    Steps(1);
    ASSERT_EQ(world.stats().joints, 10);
    Throw(r, {0.f, -9.f, 12.f}); // 15 m/s, forwards and down
    float most = 0.f;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        most = std::max(most, LargestJointGap(r.joints));
    }
    // Stretched by the landing (8 cm at its worst), closed again once it lies still.
    EXPECT_LT(most, 0.1f);
    EXPECT_LT(LargestJointGap(r.joints), 0.02f);
    // It came down and slid to a stop on the ground rather than passing through it.
    for (Rigidbody* b : r.bodies) {
        EXPECT_GT(b->transform().position().y, 0.f) << b->gameObject().name();
        EXPECT_LT(b->velocity().magnitude(), 0.5f) << b->gameObject().name();
    }
    EXPECT_GT(r.bodies[0]->transform().position().z, 2.f);
}

/// Two links hung from the world: Upper on the world, Lower on Upper.
class JointRemoval : public JointTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        upper = &DynamicBox("Upper", {0.f, 5.f, 0.f}, {0.1f, 0.4f, 0.1f});
        upper->AddComponent<SwingTwistJoint>().setAnchor({0.f, 0.2f, 0.f});
        lower = &DynamicBox("Lower", {0.f, 4.6f, 0.f}, {0.1f, 0.4f, 0.1f});
        joint = &lower->AddComponent<SwingTwistJoint>();
        joint->setConnectedBody(upper->GetComponent<Rigidbody>());
        joint->setAnchor({0.f, 0.2f, 0.f});
        Steps(50);
        ASSERT_EQ(world.stats().joints, 2);
        ASSERT_NEAR(lower->transform().position().y, 4.6f, 0.01f);
    }

    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    SwingTwistJoint* joint = nullptr;
};

TEST_P(JointRemoval, LetsTheLowerLinkFallFreeAndComesBackWithIt) {
    const std::string how = GetParam();
    Rigidbody& upperBody = *upper->GetComponent<Rigidbody>();
    if (how == "DestroyUpperObject") engine().Destroy(*upper);
    if (how == "DestroyUpperBody") engine().Destroy(upperBody);
    if (how == "DisableUpperBody") upperBody.setEnabled(false);
    if (how == "DisableJoint") joint->setEnabled(false);
    if (how == "DestroyJoint") engine().Destroy(*joint);
    Steps(25); // 0.5 s: a free fall of 1.23 m
    EXPECT_NEAR(lower->transform().position().y, 4.6f - 0.5f * 9.81f * 0.25f, 0.05f);
    // Upper still hangs from the world unless it went itself.
    const bool upperHangs = how == "DisableJoint" || how == "DestroyJoint";
    EXPECT_EQ(world.stats().joints, upperHangs ? 1 : 0);
    if (upperHangs) {
        EXPECT_NEAR(upper->transform().position().y, 5.f, 0.01f);
    }
    if (how == "DisableUpperBody") upperBody.setEnabled(true);
    if (how == "DisableJoint") joint->setEnabled(true);
    if (how.starts_with("Disable")) {
        // Made again where it was first made: the lower link is pulled back to the upper one.
        Steps(100);
        EXPECT_EQ(world.stats().joints, 2);
        EXPECT_LT(physics_testing::JointGap(*joint), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(JointTest, JointRemoval,
                         testing::Values("DestroyUpperObject", "DestroyUpperBody",
                                         "DisableUpperBody", "DisableJoint", "DestroyJoint"));

TEST_F(JointTest, KinematicRagdollCarriedAlongTurnsDynamicAtItsSpeedAndBackAtRest) {
    Ragdoll r = BuildRagdoll(engine(), {0.f, 1.f, 0.f});
    for (Rigidbody* b : r.bodies)
        b->setIsKinematic(true);
    // Carried along +z at 15 m/s, as the rider is by the bike.
    for (int i = 0; i < 20; ++i) {
        for (Rigidbody* b : r.bodies)
            b->transform().setPosition(glm::vec3(b->transform().position()) +
                                       glm::vec3(0.f, 0.f, 0.3f));
        Steps(1);
    }
    EXPECT_EQ(world.stats().kinematicBodies, 11);
    for (Rigidbody* b : r.bodies)
        b->setIsKinematic(false);
    Steps(1);
    for (Rigidbody* b : r.bodies)
        EXPECT_NEAR(b->velocity().z, 15.f, 0.5f) << b->gameObject().name();
    Steps(50);
    EXPECT_LT(LargestJointGap(r.joints), 0.02f);
    for (Rigidbody* b : r.bodies)
        b->setIsKinematic(true);
    Steps(1);
    const Vector3 held = r.bodies[0]->transform().position();
    Steps(20);
    EXPECT_EQ(world.stats().joints, 10);
    EXPECT_EQ(r.bodies[0]->velocity(), Vector3::zero());
    EXPECT_EQ(r.bodies[0]->transform().position(), held);
}

TEST_F(JointTest, BreaksUnderMoreThanItsBreakForceAndStaysBroken) {
    GameObject& weight = DynamicBox("Weight", {0.f, 5.f, 0.f}, Vector3::one(), 10.f);
    auto& j = weight.AddComponent<SwingTwistJoint>();
    j.setAnchor({0.f, 0.5f, 0.f});
    j.setBreakForce(150.f); // holds the 98 N of the weight, not a pull of 200 N more
    Steps(20);
    EXPECT_FALSE(j.isBroken());
    EXPECT_EQ(world.stats().joints, 1);
    weight.GetComponent<Rigidbody>()->AddForce({0.f, -200.f, 0.f});
    Steps(1);
    EXPECT_TRUE(j.isBroken());
    Steps(10);
    EXPECT_EQ(world.stats().joints, 0);
    EXPECT_LT(weight.transform().position().y, 4.9f);
}

std::vector<Vector3> ThrowSeeded(std::uint64_t seed) {
    EngineConfig config;
    config.headless = true;
    config.seed = seed;
    Engine e(config);
    e.AddSystem<PhysicsWorld>();
    GameObject& ground = e.CreateGameObject("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().setSize({100.f, 1.f, 100.f});
    Ragdoll r = BuildRagdoll(e, {0.f, 1.f, 0.f});
    for (Rigidbody* b : r.bodies)
        b->setVelocity(glm::vec3(0.f, -9.f, 12.f) + glm::vec3(e.random().insideUnitSphere()));
    for (int i = 0; i < 150; ++i)
        e.Step(0.02);
    std::vector<Vector3> out;
    for (Rigidbody* b : r.bodies)
        out.push_back(b->transform().position());
    return out;
}

TEST_F(JointTest, SeededRunsReplayTheSame) {
    const std::vector<Vector3> first = ThrowSeeded(7);
    EXPECT_EQ(ThrowSeeded(7), first);
    EXPECT_NE(ThrowSeeded(8), first);
}

} // namespace
} // namespace engine
