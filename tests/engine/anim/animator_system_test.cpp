// The animator system: which animators run, on which clock, and where in the frame.
#include <gtest/gtest.h>

#include "engine/anim/animator_system.h"
#include "engine/core/transform.h"
#include "tests/engine/anim/animator_fixture.h"

namespace engine {
namespace {

using anim_testing::AnimatorFixture;

class AnimatorSystemTest : public AnimatorFixture {
protected:
    Animator& Sliding() {
        // The bone moves from 0 to 8 in one second, so each frame of 1/8 s adds exactly 1 to x and
        // the expected values below simply count the frames that ran.
        return Animate(OneLayer({State("Slide", Slide("slide", 0.f, 8.f, 1.f))}));
    }
};

TEST_F(AnimatorSystemTest, UnscaledAnimatorsRunWhileTheGameIsPausedScaledOnesDoNot) {
    struct Case {
        AnimatorUpdateMode mode;
        float x;
    };
    for (const Case c :
         {Case{AnimatorUpdateMode::Normal, 1.f}, Case{AnimatorUpdateMode::UnscaledTime, 3.f}}) {
        // Both cases share one rig, so the previous animator has to go or two of them would write
        // the same bone.
        for (auto* old : rig->GetComponents<Animator>())
            engine().Destroy(*old);
        engine().time().setTimeScale(1.f);
        Frames(1);
        Animator& a = Sliding();
        a.updateMode = c.mode;
        Frames(1); // one eighth of the slide
        engine().time().setTimeScale(0.f);
        // Two frames at time scale 0: the Normal animator stays at 1, while the unscaled one takes
        // two more steps to 3.
        Frames(2);
        EXPECT_FLOAT_EQ(BoneX(), c.x) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimatorSystemTest, ADisabledAnimatorMovesNothing) {
    Animator& a = Sliding();
    Frames(1);
    a.setEnabled(false);
    Frames(4);
    EXPECT_FLOAT_EQ(BoneX(), 1.f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    a.setEnabled(true);
    rig->SetActive(false);
    // Had time gone on while the animator or its object was off, these eight frames would show in
    // the last check; it expects 2, one step past 1.
    Frames(4);
    EXPECT_FLOAT_EQ(BoneX(), 1.f) << "nor one on an inactive object";
    rig->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 2.f) << "and it goes on from where it stopped";
}

/// Reads the bone in Update and LateUpdate.
class PoseWatcher : public Component {
public:
    explicit PoseWatcher(Transform& bone) : bone(bone) {}
    Transform& bone;
    // The slide never yields -1, so a callback that did not run fails its check.
    float inUpdate = -1.f, inLateUpdate = -1.f;
    void Update() override { inUpdate = bone.localPosition().x; }
    void LateUpdate() override { inLateUpdate = bone.localPosition().x; }
};

TEST_F(AnimatorSystemTest, ThePoseIsWrittenBetweenUpdateAndLateUpdate) {
    Sliding();
    auto& watcher = rig->AddComponent<PoseWatcher>(*bone);
    // The second frame tells the two callbacks apart: Update still reads the 1 written in frame
    // one, then the animator writes 2 and LateUpdate reads that.
    Frames(2);
    EXPECT_FLOAT_EQ(watcher.inUpdate, 1.f) << "last frame's pose";
    EXPECT_FLOAT_EQ(watcher.inLateUpdate, 2.f) << "this frame's pose";
}

} // namespace
} // namespace engine
