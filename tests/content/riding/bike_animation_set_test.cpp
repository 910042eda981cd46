// The bike body's animator: it moves only `mainbody` and below, never the rigid body's own
// object, and its parameters lean and lift the bike as the drive feeds them.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/riding/bike_animation_set.h"
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "tests/content/riding/riding_fixture.h"

namespace {

namespace riding = content::riding;
using content_testing::RidingFixture;
using engine::AnimatorParameterType;

// Collects borrowed pointers to the clips a controller can play, layer by layer: a state's own
// clip when it has one, then the children of its blend tree. The controller must outlive the
// result, and a clip used by two states is listed twice.
std::vector<const engine::AnimationClip*> ClipsOf(const engine::AnimatorController& c) {
    std::vector<const engine::AnimationClip*> clips;
    for (const engine::AnimatorLayer& layer : c.layers)
        for (const engine::AnimatorState& state : layer.states) {
            if (state.clip) clips.push_back(state.clip.get());
            if (state.blendTree)
                for (const engine::BlendTreeChild& child : state.blendTree->children)
                    clips.push_back(child.clip.get());
        }
    return clips;
}

TEST(BikeAnimationSet, CurvesKeyMainbodyAndBelowOnly) {
    const auto controller = riding::BikeAnimatorController();
    const std::string main(riding::kMainBody);
    const auto clips = ClipsOf(*controller);
    // Without a minimum count, a controller that yielded no clips would pass the loop below with
    // nothing checked.
    ASSERT_GE(clips.size(), 3u);
    for (const engine::AnimationClip* clip : clips) {
        ASSERT_FALSE(clip->curves.empty()) << clip->name;
        // A search limited to position 0 is a prefix test. The added slash keeps out a sibling
        // whose name merely begins with the same letters, such as main followed by "2".
        for (const engine::ClipCurve& curve : clip->curves)
            EXPECT_TRUE(curve.path == main || curve.path.rfind(main + "/", 0) == 0)
                << clip->name << " keys '" << curve.path << "'";
    }
    struct Param {
        std::string_view name;
        AnimatorParameterType type;
    };
    for (const Param& p :
         {Param{"rise", AnimatorParameterType::Float}, Param{"turn", AnimatorParameterType::Float},
          Param{"start", AnimatorParameterType::Bool},
          Param{"stop", AnimatorParameterType::Bool}}) {
        const auto it = std::find_if(controller->parameters.begin(), controller->parameters.end(),
                                     [&](const auto& q) { return q.name == p.name; });
        // Stops here when the name is missing, because the next line dereferences the iterator.
        ASSERT_NE(it, controller->parameters.end()) << p.name;
        EXPECT_EQ(it->type, p.type) << p.name;
    }
}

TEST_F(RidingFixture, BikeLeansIntoTheTurnAndWheelsOnTheRearTyre) {
    engine::Animator& anm = *parts.bike.animator;
    engine::Transform& body = parts.bike.body->transform();
    engine::Transform& main = *parts.bike.mainbody;
    // Set once and left on, so the cases below share one running animator and each starts from the
    // pose the case before it left.
    anm.SetBool("start", true);
    struct Case {
        float turn, rise;
        float roll;   ///< mainbody's local z angle, degrees
        float noseUp; ///< degrees
    };
    // A positive turn gives a negative roll, and a rise of 1 keeps the bike level while -1 lifts
    // the nose.
    const Case cases[] = {
        {0.f, 1.f, 0.f, 0.f},
        {1.f, 1.f, -riding::kRideLean, 0.f},
        {-1.f, 1.f, riding::kRideLean, 0.f},
        {0.f, -1.f, 0.f, riding::kWheelie},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " rise " << c.rise);
        anm.SetFloat("turn", c.turn);
        anm.SetFloat("rise", c.rise);
        // The pose gets sixty steps to settle before it is measured to within half a degree.
        Step(60);
        // The signed difference from zero makes an angle of 350 count as -10, so leans to both
        // sides compare directly.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, main.localEulerAngles().z), c.roll, 0.5f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, main.localEulerAngles().x), -c.noseUp, 0.5f);
        // The rear tyre's contact stays where it was.
        const engine::Vector3 contact = main.TransformPoint({0.f, 0.f, riding::kRearAxleZ});
        // The same local point is taken through the unanimated body and the animated mainbody.
        // With the axle away from the origin, a pitch alone would swing it off, so the pose must
        // also shift mainbody to hold the tyre in place.
        const engine::Vector3 rest = body.TransformPoint({0.f, 0.f, riding::kRearAxleZ});
        EXPECT_NEAR(engine::Vector3::Distance(contact, rest), 0.f, 0.02f);
    }
}

} // namespace
