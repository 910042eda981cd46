// The rider: the hierarchy the rider animation and the chase camera count on, a ragdoll that
// rests while riding, a joint table that fits the ragdoll's bones, and an animator whose
// states respond to the parameters the rider animation feeds.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/riding/rider_rig.h"
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/content/riding/riding_fixture.h"

namespace {

namespace riding = content::riding;
using content_testing::FindDeep;
using content_testing::RidingFixture;
using engine::Transform;

// The path is walked by child index, not by name, so a new sibling placed ahead of either child
// fails this test even when every object still exists.
TEST_F(RidingFixture, RiderBodyIsChildZeroOfChildZeroOfTheAnimatorsObject) {
    const riding::RiderParts& r = parts.rider;
    ASSERT_NE(r.root, nullptr);
    EXPECT_EQ(r.root->GetComponent<engine::Animator>(), r.animator);
    EXPECT_EQ(r.root->transform().parent(), parts.bike.mainbody) << "rides on mainbody";
    Transform* body = r.root->transform().GetChild(0)->GetChild(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, r.body);
    EXPECT_EQ(body->gameObject().name(), content::paths::rider::kHips);
    EXPECT_NE(body->gameObject().GetComponent<engine::Rigidbody>(), nullptr)
        << "the body the camera follows is the ragdoll's root";
}

// No step is taken before these checks, so they read the rig exactly as the scene build left it.
TEST_F(RidingFixture, RagdollRestsWhileRidingAndItsJointsFitItsBones) {
    const riding::RiderParts& r = parts.rider;
    ASSERT_EQ(r.ragdollBodies.size(), riding::kRagdollBones.size());
    for (const engine::Rigidbody* rb : r.ragdollBodies)
        EXPECT_TRUE(rb->isKinematic()) << rb->gameObject().name();
    for (const engine::Collider* c : r.ragdollColliders) {
        EXPECT_FALSE(c->enabled()) << c->gameObject().name();
        // Once on, it joins the nearest body above it: a bone of the rider, not the bike.
        const Transform* owner = &c->transform();
        // The climb starts at the collider's own object, so a collider on a bone finds that bone
        // at once and one on a child object finds its parent bone.
        while (owner && !owner->gameObject().GetComponent<engine::Rigidbody>())
            owner = owner->parent();
        ASSERT_NE(owner, nullptr);
        // The rider hangs below the bike's mainbody, so a collider with no bone above it could
        // climb on into the bike. Looking the body up in the ragdoll's own list catches that case.
        EXPECT_NE(std::find(r.ragdollBodies.begin(), r.ragdollBodies.end(),
                            owner->gameObject().GetComponent<engine::Rigidbody>()),
                  r.ragdollBodies.end())
            << c->gameObject().name();
    }
    // Every bone but the hips hangs from the nearest bone above it, by exactly one joint.
    for (const riding::RagdollBone& bone : riding::kRagdollBones) {
        Transform* t = FindDeep(*r.figure, bone.part);
        ASSERT_NE(t, nullptr) << bone.part;
        // The count comes first because the find_if result below is dereferenced, which is valid
        // only when an entry for this bone exists.
        const auto joints =
            std::count_if(riding::kRagdollJoints.begin(), riding::kRagdollJoints.end(),
                          [&](const auto& j) { return j.body == bone.part; });
        if (bone.part == content::paths::rider::kHips) {
            EXPECT_EQ(joints, 0);
            continue;
        }
        ASSERT_EQ(joints, 1) << bone.part;
        const auto& joint =
            *std::find_if(riding::kRagdollJoints.begin(), riding::kRagdollJoints.end(),
                          [&](const auto& j) { return j.body == bone.part; });
        // Unlike the collider climb, this one starts at the parent, so a body on the bone itself
        // is not taken for the one above it.
        const Transform* above = t->parent();
        while (above && !above->gameObject().GetComponent<engine::Rigidbody>())
            above = above->parent();
        ASSERT_NE(above, nullptr);
        EXPECT_EQ(above->gameObject().name(), joint.connectedBody) << bone.part;
        EXPECT_LE(joint.lowLimit, joint.highLimit) << bone.part;
    }
}

// The stages build on each other: parameters set for one stay set for the next, and each check
// relies on the state reached before it.
TEST_F(RidingFixture, RiderAnimatorGoesFromWaitThroughGoToRideAndUpInTheAir) {
    engine::Animator& anm = *parts.rider.animator;
    Transform& hips = *parts.rider.body;
    Step(5);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    EXPECT_TRUE(anm.GetBool("grounded")) << "grounded until told otherwise";
    EXPECT_FLOAT_EQ(anm.GetFloat("right"), 0.5f);
    anm.SetFloat("speed", 1.f);
    anm.SetBool("go", true);
    // Ten steps are few enough to catch Go still current, and the sixty that follow must carry the
    // animator past it into Ride.
    Step(10);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Go"));
    Step(60);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Ride"));
    // The seated height is read in Ride as the baseline for Air. It is local, so movement of the
    // bike itself does not count: from 0.90, say, the hips must pass 0.98.
    const float seated = hips.localPosition().y;
    anm.SetBool("grounded", false);
    Step(30);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Air"));
    EXPECT_GT(hips.localPosition().y, seated + 0.08f) << "up on the pegs";
    // Speed and go are still set, so landing has to lead back to Ride.
    anm.SetBool("grounded", true);
    Step(30);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Ride"));
}

} // namespace
