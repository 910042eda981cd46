// The rider: a tree of joints the IK and the ragdoll can drive, and the pose that puts it on
// every bike with its hands on the grips and its feet on the pegs. The limb solver itself is
// tested with the engine (tests/engine/anim/two_bone_ik_test.cpp).
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/models/rider_model.h"
#include "content/models/rider_pose.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "tests/content/content_fixture.h"

namespace {

namespace rider = content::paths::rider;
namespace bike = content::paths::bike;
using content_testing::ContentFixture;
using content_testing::FindDeep;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

TEST_F(ContentFixture, RiderPartsAreJointsInTheDocumentedTree) {
    GameObject& r = Spawn(content::paths::kRider);
    const content::models::RiderProportions& k = content::models::kRider;
    struct Joint {
        std::string_view part, parent;
        float length; ///< distance from the parent joint; < 0: not checked
    };
    const Joint joints[] = {
        {rider::kHips, "Rider", k.hipHeight},
        {rider::kSpine, rider::kHips, k.spineHeight},
        {rider::kHead, rider::kSpine, -1.f},
        {rider::kUpperArmL, rider::kSpine, -1.f},
        {rider::kLowerArmL, rider::kUpperArmL, k.upperArm},
        {rider::kHandL, rider::kLowerArmL, k.lowerArm},
        {rider::kUpperArmR, rider::kSpine, -1.f},
        {rider::kLowerArmR, rider::kUpperArmR, k.upperArm},
        {rider::kHandR, rider::kLowerArmR, k.lowerArm},
        {rider::kUpperLegL, rider::kHips, -1.f},
        {rider::kLowerLegL, rider::kUpperLegL, k.upperLeg},
        {rider::kFootL, rider::kLowerLegL, k.lowerLeg},
        {rider::kUpperLegR, rider::kHips, -1.f},
        {rider::kLowerLegR, rider::kUpperLegR, k.upperLeg},
        {rider::kFootR, rider::kLowerLegR, k.lowerLeg},
    };
    for (const Joint& j : joints) {
        Transform* part = FindDeep(r.transform(), j.part);
        ASSERT_NE(part, nullptr) << j.part;
        ASSERT_NE(part->parent(), nullptr);
        EXPECT_EQ(part->parent()->gameObject().name(), j.parent) << j.part;
        EXPECT_NE(part->gameObject().GetComponent<engine::MeshRenderer>(), nullptr)
            << j.part << " is drawn";
        if (j.length > 0.f) {
            EXPECT_NEAR(part->localPosition().magnitude(), j.length, 1e-4f) << j.part;
        }
    }
    // Left and right mirror each other.
    EXPECT_FLOAT_EQ(FindDeep(r.transform(), rider::kUpperArmL)->localPosition().x,
                    -FindDeep(r.transform(), rider::kUpperArmR)->localPosition().x);
}

class RiderOnBike : public ContentFixture,
                    public ::testing::WithParamInterface<std::string_view> {};

TEST_P(RiderOnBike, HandsHoldTheGripsAndFeetRestOnThePegs) {
    GameObject& b = Spawn(GetParam());
    b.transform().setPosition({3.f, 0.f, 10.f});
    b.transform().setEulerAngles({0.f, 25.f, 0.f});
    GameObject& r = Spawn(content::paths::kRider);
    r.transform().SetParent(&b.transform(), false);
    r.transform().setLocalPosition(b.transform().Find(bike::kSeat)->localPosition());
    content::models::PoseRiderOnBike(r.transform(), b.transform());
    const Transform& t = b.transform();
    const Vector3 ankle =
        b.transform().TransformDirection({0.f, content::models::kAnkleHeight, 0.f});
    auto gap = [&](std::string_view joint, std::string_view anchor, bool foot) {
        const Vector3 want =
            glm::vec3(t.Find(anchor)->position()) + (foot ? glm::vec3(ankle) : glm::vec3(0.f));
        return Vector3::Distance(FindDeep(r.transform(), joint)->position(), want);
    };
    EXPECT_LT(gap(rider::kHandR, bike::kRightGrip, false), 0.02f);
    EXPECT_LT(gap(rider::kHandL, bike::kLeftGrip, false), 0.02f);
    EXPECT_LT(gap(rider::kFootR, bike::kRightPeg, true), 0.02f);
    EXPECT_LT(gap(rider::kFootL, bike::kLeftPeg, true), 0.02f);
    // The head stays above the hands: the rider leans, he does not fold.
    EXPECT_GT(FindDeep(r.transform(), rider::kHead)->position().y,
              t.Find(bike::kRightGrip)->position().y);

    // At a stop the left foot goes down: on the ground point, or as far towards it as the leg
    // reaches on the tall bikes.
    const float pegY = FindDeep(r.transform(), rider::kFootL)->position().y;
    content::models::PoseRiderOnBike(r.transform(), b.transform(), true);
    EXPECT_LT(FindDeep(r.transform(), rider::kFootL)->position().y, pegY - 0.15f);
    EXPECT_LT(gap(rider::kFootL, bike::kLeftFootGround, true), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Garage, RiderOnBike, ::testing::ValuesIn(content::paths::kBikes));

} // namespace
