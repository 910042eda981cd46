// The two-bone limb solver: reaches what it can, stretches straight at what it cannot, bends
// to the hint's side and keeps the bones' lengths.
#include <gtest/gtest.h>

#include "engine/anim/two_bone_ik.h"
#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using testing_support::VecNear;

class TwoBone : public testing_support::HeadlessFixture {
protected:
    /// A chain root -> mid -> end with bones of 0.4 and 0.3 along -y.
    void SetUp() override {
        root = &engine().CreateGameObject("root").transform();
        mid = &engine().CreateGameObject("mid", root).transform();
        mid->setLocalPosition({0.f, -0.4f, 0.f});
        end = &engine().CreateGameObject("end", mid).transform();
        end->setLocalPosition({0.f, -0.3f, 0.f});
    }
    Transform *root = nullptr, *mid = nullptr, *end = nullptr;
};

TEST_F(TwoBone, ReachesAReachableTargetBendingTowardsTheHint) {
    const Vector3 target{0.f, -0.5f, 0.1f};
    SolveTwoBone(*root, *mid, *end, target, {0.f, 0.f, 1.f});
    EXPECT_NEAR(Vector3::Distance(end->position(), target), 0.f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(root->position(), mid->position()), 0.4f, 1e-4f)
        << "bones keep their length";
    EXPECT_GT(mid->position().z, 0.1f) << "the knee goes the way of the hint";
    SolveTwoBone(*root, *mid, *end, target, {0.f, 0.f, -1.f});
    EXPECT_NEAR(Vector3::Distance(end->position(), target), 0.f, 1e-4f);
    EXPECT_LT(mid->position().z, 0.f);
}

TEST_F(TwoBone, PointsStraightAtATargetOutOfReach) {
    const Vector3 target{2.f, 0.f, 0.f};
    SolveTwoBone(*root, *mid, *end, target, {0.f, 1.f, 0.f});
    EXPECT_NEAR(end->position().x, 0.7f, 1e-3f);
    EXPECT_NEAR(end->position().y, 0.f, 1e-2f);
    EXPECT_NEAR(mid->position().x, 0.4f, 1e-2f);
}

TEST_F(TwoBone, WorksForBonesAlongAnyAxisAndUnderATurnedParent) {
    // The same limb laid along +z under a turned, moved parent.
    Transform& parent = engine().CreateGameObject("parent").transform();
    parent.setPosition({1.f, 2.f, 3.f});
    parent.setEulerAngles({0.f, 70.f, 20.f});
    root->SetParent(&parent, false);
    mid->setLocalPosition({0.f, 0.f, 0.4f});
    end->setLocalPosition({0.f, 0.f, 0.3f});
    const Vector3 target = Vector3(root->position()) + Vector3(0.2f, -0.4f, 0.1f);
    SolveTwoBone(*root, *mid, *end, target, {1.f, 0.f, 0.f});
    EXPECT_THAT(end->position(), VecNear(target, 1e-4f));
    EXPECT_NEAR(Vector3::Distance(mid->position(), end->position()), 0.3f, 1e-4f);
    EXPECT_THAT(mid->localPosition(), VecNear({0.f, 0.f, 0.4f})) << "only rotations change";
}

} // namespace
} // namespace engine
