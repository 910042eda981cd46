// The animator's rules: parameters and triggers, transitions (conditions, exit times,
// durations), blends, clips keying transforms and active flags, events, and the IK pass.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "engine/core/transform.h"
#include "tests/engine/anim/animator_fixture.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using anim_testing::AnimatorFixture;
using testing::ElementsAre;
using testing_support::SameRotation;
using testing_support::VecNear;

// If and IfNot test a bool or trigger, so their callers leave the threshold at 0; the comparing
// modes pass the number to compare with.
AnimatorCondition When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.f) {
    return {mode, std::move(parameter), threshold};
}

/// States A (x = 0) and B (x = 10), looping one-second clips, and what the test adds.
AnimatorController TwoStates(std::vector<AnimatorParameter> parameters,
                             std::vector<AnimatorTransition> transitions, float lengthA = 1.f) {
    // A comes first and is therefore the state that plays at the start. Only A's length can vary;
    // B lasts one second. As both clips hold a constant x, the bone's x gives the blend weight
    // directly: 2.5 means a quarter of B.
    AnimatorController c = AnimatorFixture::OneLayer(
        {AnimatorFixture::State("A", AnimatorFixture::Hold("a", 0.f, lengthA)),
         AnimatorFixture::State("B", AnimatorFixture::Hold("b", 10.f))});
    c.parameters = std::move(parameters);
    c.layers[0].transitions = std::move(transitions);
    return c;
}

class AnimatorTest : public AnimatorFixture {
protected:
    LogCapture log;
};

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    // With a one-second clip, exit time 1 falls on frame 8. The trigger is set after frame 2, so
    // it has to survive five further frames before the transition may use it.
    AnimatorTransition toB{.from = "A",
                           .to = "B",
                           .conditions = {When(AnimatorConditionMode::If, "go")},
                           .hasExitTime = true,
                           .exitTime = 1.f};
    AnimatorTransition toA{
        .from = "B", .to = "A", .conditions = {When(AnimatorConditionMode::If, "back")}};
    Animator& a = Animate(TwoStates({Param("go", AnimatorParameterType::Trigger),
                                     Param("back", AnimatorParameterType::Trigger)},
                                    {toB, toA}));
    Frames(2);
    a.SetTrigger("go");
    Frames(5); // 0.875 s: the exit time is still ahead
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a.GetBool("go")) << "waits for the transition";
    Frames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(a.GetBool("go")) << "consumed by the transition that fired";

    // Setting by hash and resetting by name reach the same parameter. No frame runs in between, so
    // the transition back to A never sees the trigger, and B is still playing three frames later.
    a.SetTrigger(Animator::StringToHash("back"));
    a.ResetTrigger("back");
    Frames(3);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
    a.SetTrigger("back");
    Frames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, ATransitionNeedsAllItsConditions) {
    using M = AnimatorConditionMode;
    // Speed is tested twice to form an open range: 6 passes, while 5 and 9 fail because both
    // comparisons are strict.
    AnimatorTransition toB{.from = "A",
                           .to = "B",
                           .conditions = {When(M::If, "ready"), When(M::Greater, "speed", 5.f),
                                          When(M::Less, "speed", 9.f), When(M::Equals, "gear", 2.f),
                                          When(M::IfNot, "stalled"),
                                          When(M::NotEqual, "lane", 0.f)}};
    Animator& a = Animate(TwoStates({Param("ready", AnimatorParameterType::Bool),
                                     Param("stalled", AnimatorParameterType::Bool), Param("speed"),
                                     Param("gear", AnimatorParameterType::Int),
                                     Param("lane", AnimatorParameterType::Int)},
                                    {toB}));
    struct Case {
        bool ready, stalled;
        float speed;
        int gear, lane;
        bool goes;
    };
    // The first row meets all six conditions. Each later row spoils exactly one of them, so a
    // condition that was ignored would show up as a wrong move to B.
    const Case cases[] = {
        {true, false, 6.f, 2, 1, true},  {false, false, 6.f, 2, 1, false},
        {true, true, 6.f, 2, 1, false},  {true, false, 5.f, 2, 1, false},
        {true, false, 9.f, 2, 1, false}, {true, false, 6.f, 3, 1, false},
        {true, false, 6.f, 2, 0, false},
    };
    for (const Case& c : cases) {
        // The first case ends in B, so each case has to start again from A. Parameters keep their
        // values from one case to the next, which is why all five are set every time.
        a.Play("A");
        a.SetBool("ready", c.ready);
        a.SetBool("stalled", c.stalled);
        a.SetFloat("speed", c.speed);
        a.SetInteger("gear", c.gear);
        a.SetInteger("lane", c.lane);
        Frames(1);
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).IsName("B"), c.goes)
            << c.ready << c.stalled << " speed " << c.speed << " gear " << c.gear << " lane "
            << c.lane;
    }
}

TEST_F(AnimatorTest, AnExitTimeBelowOneIsMetOnEveryLoopAndOneAboveItOnce) {
    AnimatorTransition atHalf{.from = "A",
                              .to = "B",
                              .conditions = {When(AnimatorConditionMode::If, "go")},
                              .hasExitTime = true,
                              .exitTime = 0.5f};
    Animator& a = Animate(TwoStates({Param("go", AnimatorParameterType::Bool)}, {atHalf}));
    // The mark at 0.5 is passed on frame 4 while go is still false. Setting go at 0.75 must not
    // make up for that: the transition waits for 1.5, which is frame 12.
    Frames(6); // 0.75: this loop's mark has passed without the condition
    a.SetBool("go", true);
    Frames(5); // 1.375
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
    Frames(1); // 1.5: the next loop's mark
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));

    GameObject& other = engine().CreateGameObject("Other");
    // Clip paths start at the animator's own object, so the second rig needs a Bone of its own for
    // the shared clip setup to move.
    engine().CreateGameObject("Bone", &other.transform());
    AnimatorTransition afterTwo{
        .from = "A", .to = "B", .conditions = {}, .hasExitTime = true, .exitTime = 2.f};
    auto& b = other.AddComponent<Animator>();
    b.setController(std::make_shared<const AnimatorController>(TwoStates({}, {afterTwo})));
    // Normalised time keeps counting past 1 while A loops, so exit time 2 means two full passes:
    // 15 frames reach 1.875 and the 16th reaches 2.
    Frames(15);
    EXPECT_TRUE(b.GetCurrentAnimatorStateInfo(0).IsName("A"));
    Frames(1);
    EXPECT_TRUE(b.GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, CrossFadesLastTheirDurationInSecondsOrAsAShareOfTheSource) {
    struct Case {
        bool fixed;
        float duration;
    };
    // A lasts 2 s, so a quarter of it is the same half second.
    for (const Case c : {Case{true, 0.5f}, Case{false, 0.25f}}) {
        SCOPED_TRACE(c.fixed ? "seconds" : "normalised");
        // The rig is reused for both cases, and an animator left over from the first would go on
        // writing the bone.
        for (auto* old : rig->GetComponents<Animator>())
            engine().Destroy(*old);
        Frames(1);
        AnimatorTransition fade{.from = "A",
                                .to = "B",
                                .conditions = {When(AnimatorConditionMode::If, "go")},
                                .duration = c.duration,
                                .fixedDuration = c.fixed};
        Animator& a =
            Animate(TwoStates({Param("go", AnimatorParameterType::Trigger)}, {fade}, 2.f));
        Frames(1);
        a.SetTrigger("go");
        // The frame in which the transition fires starts the fade at weight 0, so x is still 0. Of
        // the 0.5 s fade, two more frames cover 0.25 s (x = 5), a third 0.375 s (7.5), and the
        // fourth completes it and makes B the current state.
        Frames(1);
        EXPECT_TRUE(a.IsInTransition(0));
        EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
        EXPECT_FLOAT_EQ(BoneX(), 0.f) << "the fade begins on the source's pose";
        Frames(2);
        EXPECT_FLOAT_EQ(BoneX(), 5.f) << "halfway through";
        Frames(1);
        EXPECT_FLOAT_EQ(BoneX(), 7.5f);
        Frames(1);
        EXPECT_FALSE(a.IsInTransition(0));
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
        EXPECT_FLOAT_EQ(BoneX(), 10.f);
    }
}

TEST_F(AnimatorTest, PlayJumpsCrossFadeBlendsAndTheStateInfoTellsWhereItIs) {
    Animator& a = Animate(TwoStates({}, {}));
    // The third argument is a normalised start time: 0.25 plus two frames of 1/8 s in a one-second
    // clip gives 0.5.
    a.Play("B", 0, 0.25f);
    Frames(2);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("B"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_FLOAT_EQ(BoneX(), 10.f);
    // A fade asked for between frames already advances in the next frame, unlike one started by a
    // transition, whose first frame still shows the source. Two frames are thus half of 0.5 s, and
    // x goes from 10 to 5.
    a.CrossFadeInFixedTime("A", 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(BoneX(), 5.f);
    // Finishing the running fade puts the source at A's 0, so one frame of the 0.25 s fade gives
    // 5. Fading on from the mixed 5 would give 7.5 instead.
    a.CrossFade("B", 0.25f); // a quarter of A's second; the running fade is finished first
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 5.f);
    Frames(1);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(BoneX(), 10.f);

    // An unknown state or parameter name only logs a warning; the current state plays on.
    a.Play("Nowhere");
    a.SetFloat("nothing", 1.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, BlendTreesMixTheirChildrenByTheParameters) {
    auto line = std::make_shared<BlendTree>();
    line->parameterX = "speed";
    // Each child is a clip, a threshold and a 2D position. The one-parameter tree places its
    // children by threshold, so speed 0.25 between 0 and 1 gives 0.25 * 10 = 2.5; the position
    // stays empty.
    line->children = {{Hold("slow", 0.f), 0.f, {}}, {Hold("fast", 10.f), 1.f, {}}};
    auto plane = std::make_shared<BlendTree>();
    plane->type = BlendTreeType::FreeformCartesian2D;
    plane->parameterX = "x";
    plane->parameterY = "y";
    // The 2D tree places its children by position instead, and the thresholds are left at 0. The
    // three different x values show which clips take part in the mix.
    plane->children = {{Hold("c", 0.f), 0.f, Vector2(0.f, 0.f)},
                       {Hold("r", 10.f), 0.f, Vector2(1.f, 0.f)},
                       {Hold("u", 20.f), 0.f, Vector2(0.f, 1.f)}};
    AnimatorController c = OneLayer({State("Line", line), State("Plane", plane)});
    c.parameters = {Param("speed"), Param("x"), Param("y")};
    Animator& a = Animate(c);
    a.SetFloat("speed", 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 2.5f);
    a.SetFloat("speed", 4.f);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 10.f) << "clamped at the last child";

    // The parameters set next belong to the whole animator, not to a state, so they can be set
    // before the first frame in which Plane is evaluated.
    a.Play("Plane");
    a.SetFloat("x", 0.f);
    a.SetFloat("y", 1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 20.f);
    // At (0.5, 0) the centre and right clips share the weight equally: 0.5 * 0 + 0.5 * 10 = 5. Any
    // weight left on the upper clip would raise this, as it holds 20.
    a.SetFloat("x", 0.5f);
    a.SetFloat("y", 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 5.f) << "halfway from the centre to the right child";
}

TEST_F(AnimatorTest, ClipsKeyTransformsOfChildrenByPathAndTheirActiveFlags) {
    // Tip hangs below Bone, so its path from the rig has two parts, Bone/Tip.
    Transform& tip = engine().CreateGameObject("Tip", bone).transform();
    GameObject& lamp = engine().CreateGameObject("Lamp", &rig->transform());
    Transform& wheel = engine().CreateGameObject("Wheel", &rig->transform()).transform();
    // Only x of the position is keyed below. The y of 2 set here shows that the animator leaves
    // unkeyed components alone.
    bone->setLocalPosition({0.f, 2.f, 0.f});
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.f;
    // Halfway through, these curves give x = 2, a yaw of 45 degrees, a scale of 2 and an active
    // value of 0.5.
    clip->Key("Bone", ClipProperty::LocalPositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 4.f))
        .Key("Bone", ClipProperty::LocalEulerY, AnimationCurve::Linear(0.f, 0.f, 1.f, 90.f))
        .Key("Bone/Tip", ClipProperty::LocalScaleX, AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f))
        .Key("Lamp", ClipProperty::Active, AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    // A rotation can also be keyed as the four components of a quaternion. All four are needed to
    // rebuild it, even those that are zero for this turn about the x axis.
    const Quaternion turned = Quaternion::AngleAxis(30.f, Vector3::right());
    clip->Key("Wheel", ClipProperty::LocalRotationX, AnimationCurve::Constant(0.f, 1.f, turned.x))
        .Key("Wheel", ClipProperty::LocalRotationY, AnimationCurve::Constant(0.f, 1.f, turned.y))
        .Key("Wheel", ClipProperty::LocalRotationZ, AnimationCurve::Constant(0.f, 1.f, turned.z))
        .Key("Wheel", ClipProperty::LocalRotationW, AnimationCurve::Constant(0.f, 1.f, turned.w));
    Animate(OneLayer({State("Go", clip)}));
    Frames(4); // 0.5 s
    EXPECT_THAT(bone->localPosition(), VecNear({2.f, 2.f, 0.f})) << "y was not keyed: kept";
    EXPECT_THAT(bone->localRotation(), SameRotation(Quaternion::Euler(0.f, 45.f, 0.f)));
    EXPECT_FLOAT_EQ(tip.localScale().x, 2.f);
    EXPECT_FLOAT_EQ(tip.localScale().y, 1.f);
    EXPECT_THAT(wheel.localRotation(), SameRotation(turned));
    EXPECT_TRUE(lamp.activeSelf()) << "0.5 still counts as on";
    // At 0.625 s the active curve has fallen to 0.375, below the half that still counts as on.
    Frames(1);
    EXPECT_FALSE(lamp.activeSelf());
    // This brings the time to 1.625 s, well past the end of the clip. Wrapping round would put x
    // at 2.5; holding the last key keeps it at 4.
    Frames(8);
    EXPECT_THAT(bone->localPosition(), VecNear({4.f, 2.f, 0.f})) << "a clip without loop holds";
}

TEST_F(AnimatorTest, AnOverrideLayerBlendsOverTheBaseByItsWeight) {
    AnimatorController c = TwoStates({}, {});
    AnimatorLayer top;
    // The upper layer takes a quarter of the result and the base keeps the rest: 0.75 * 0 + 0.25 *
    // 20 = 5, and once B plays below, 0.75 * 10 + 0.25 * 20 = 12.5.
    top.weight = 0.25f;
    top.states = {State("Up", Hold("up", 20.f))};
    c.layers.push_back(top);
    Animator& a = Animate(c);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 5.f);
    // Naming layer 0 changes the base alone; the upper layer goes on playing Up.
    a.Play("B", 0);
    Frames(1);
    EXPECT_FLOAT_EQ(BoneX(), 12.5f);
    EXPECT_EQ(a.layerCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Events

class Footsteps : public Component {
public:
    std::vector<std::string> heard;
    int plain = 0;
    // Clip events find their receiver by these registered names. A handler may take the event's
    // text, as Step does, or nothing, as Tick does.
    void Awake() override {
        RegisterHandler(*this, "Step", &Footsteps::Step);
        RegisterHandler(*this, "Tick", &Footsteps::Tick);
    }
    void Step(const std::string& foot) { heard.push_back(foot); }
    void Tick() { ++plain; }
};

class AnimatorEvents : public AnimatorTest {
protected:
    // Each event holds a time in seconds, a handler name and a text. The events are added while
    // the clip is still mutable, since a state holds its clip as const.
    Animator& Walk(float length, bool loop, std::vector<AnimationEvent> events) {
        auto clip = Slide("walk", 0.f, 1.f, length, loop);
        clip->events = std::move(events);
        return Animate(OneLayer({State("Walk", clip)}));
    }
};

TEST_F(AnimatorEvents, FireOncePerCrossingOnEveryLoopWithTheirText) {
    auto& feet = rig->AddComponent<Footsteps>();
    // The events are listed out of time order on purpose of the check: left at 0.25 must still be
    // heard before right at 0.75.
    Walk(1.f, true, {{0.75f, "Step", "right"}, {0.25f, "Step", "left"}, {0.f, "Tick", ""}});
    Frames(3); // 0.375
    EXPECT_THAT(feet.heard, ElementsAre("left"));
    EXPECT_EQ(feet.plain, 1) << "an event at the start fires as the state begins";
    Frames(5); // 1.0
    EXPECT_THAT(feet.heard, ElementsAre("left", "right"));
    EXPECT_EQ(feet.plain, 2) << "and again as the next loop begins";
    // The second pass runs from 1.0 to 2.0 and crosses 1.25 and 1.75, which adds one left and one
    // right.
    Frames(8);
    EXPECT_THAT(feet.heard, ElementsAre("left", "right", "left", "right"));
}

TEST_F(AnimatorEvents, ABigStepFiresEveryCrossingItCoversInOrder) {
    auto& feet = rig->AddComponent<Footsteps>();
    Walk(0.1f, true, {{0.02f, "Step", "l"}, {0.07f, "Step", "r"}});
    // In normalised time the marks are 0.2 and 0.7, and the step runs from 0 to 2.5. It crosses
    // 0.2, 0.7, 1.2, 1.7 and 2.2, hence three l and two r, alternating.
    Step(1, 0.25); // 2.5 loops of the clip in one update
    EXPECT_THAT(feet.heard, ElementsAre("l", "r", "l", "r", "l"));
}

TEST_F(AnimatorEvents, AClipWithoutLoopFiresItsEventsOnce) {
    auto& feet = rig->AddComponent<Footsteps>();
    // The event lies exactly on the clip's end, reached on frame 4, and must still fire. A loop
    // would have fired it three times in the 1.5 s that follow from the start.
    Walk(0.5f, false, {{0.5f, "Step", "end"}});
    Frames(12);
    EXPECT_THAT(feet.heard, ElementsAre("end"));
}

TEST_F(AnimatorEvents, ReachEveryComponentAndFollowComponentsThatComeAndGo) {
    auto& first = rig->AddComponent<Footsteps>();
    Walk(1.f, true, {{0.5f, "Step", "x"}});
    Frames(4);
    EXPECT_EQ(first.heard.size(), 1u);
    auto& second = rig->AddComponent<Footsteps>();
    // Twelve frames in all reach 1.5 s, the second crossing, which is the first one the new
    // component can hear.
    Frames(8);
    EXPECT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(second.heard.size(), 1u) << "a handler added later is found";
    // The destroyed component must not be read from here on, so only the second is checked after
    // the crossing at 2.5 s.
    engine().Destroy(first);
    Frames(8);
    EXPECT_EQ(second.heard.size(), 2u);
}

// An event nobody hears is reported once, when it fires; a receiver that joins the object after
// its animator bound, but before the event comes, is no fault.
TEST_F(AnimatorEvents, AnEventWithoutReceiverIsReportedOnceWhenItFires) {
    // Counts captured log lines that contain the text; a line counts once however often the text
    // occurs in it.
    const auto reports = [this](std::string_view name) {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.text.find(name) != std::string::npos;
        return n;
    };
    Walk(1.f, true, {{0.5f, "Nobody", ""}, {0.75f, "Step", "late"}});
    Frames(2); // 0.25: bound, nothing fired yet
    EXPECT_EQ(reports("no receiver"), 0);
    auto& feet = rig->AddComponent<Footsteps>();
    // Now at 1.5 s: Nobody has been crossed twice, at 0.5 and 1.5, yet may be reported only once.
    // Step has been crossed once, at 0.75, after its receiver joined.
    Frames(10);
    EXPECT_EQ(reports("Nobody"), 1) << "once, not on every crossing";
    EXPECT_EQ(reports("'Step'"), 0);
    EXPECT_THAT(feet.heard, ElementsAre("late"));
}

// ---------------------------------------------------------------------------------------------
// IK

/// Sets one goal from the IK pass, as game code does.
class FootPlanter : public Component {
public:
    float weight = 1.f;
    Vector3 goal{0.3f, 0.5f, 0.f};
    // One entry for each call, so a test can check both which layers ran the IK pass and how
    // often.
    std::vector<int> layers;
    bool useHint = false;
    Vector3 hint;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        auto* a = GetComponent<Animator>();
        // The goal, hint and weights are set anew in each pass, so a test can change the fields
        // between frames and see the effect in the next one.
        a->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
        a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
        a->SetIKHintPosition(AvatarIKGoal::LeftFoot, hint);
        a->SetIKHintPositionWeight(AvatarIKGoal::LeftFoot, useHint ? 1.f : 0.f);
    }
};

class AnimatorIK : public AnimatorTest {
protected:
    /// A straight leg: hip at (0, 1, 0), knee and foot 0.4 below each other.
    AnimatorIK() {
        // In world space the hip is at y = 1, the knee at 0.6 and the foot at 0.2, which gives the
        // leg a reach of 0.8. The clips key only Bone, so this straight leg is the pose that IK
        // starts from.
        hip = &engine().CreateGameObject("Hip", &rig->transform()).transform();
        hip->setLocalPosition({0.f, 1.f, 0.f});
        knee = &engine().CreateGameObject("Knee", hip).transform();
        knee->setLocalPosition({0.f, -0.4f, 0.f});
        foot = &engine().CreateGameObject("Foot", knee).transform();
        foot->setLocalPosition({0.f, -0.4f, 0.f});
        planter = &rig->AddComponent<FootPlanter>();
        auto avatar = std::make_shared<Avatar>();
        // The limb is given as paths from the rig, in the order upper joint, middle joint, end.
        avatar->limb(AvatarIKGoal::LeftFoot) = {"Hip", "Hip/Knee", "Hip/Knee/Foot"};
        AnimatorController c = TwoStates({}, {});
        // OnAnimatorIK is called for layers that have this flag set, and this is the controller's
        // only layer.
        c.layers[0].ikPass = true;
        animator = &Animate(c);
        animator->setAvatar(avatar);
    }
    Transform *hip, *knee, *foot;
    FootPlanter* planter;
    Animator* animator;
};

TEST_F(AnimatorIK, TheWeightBlendsFromTheAnimatedPoseToTheGoal) {
    struct Case {
        float weight;
        Vector3 foot;
    };
    for (const Case c : {Case{0.f, {0.f, 0.2f, 0.f}}, Case{1.f, {0.3f, 0.5f, 0.f}},
                         Case{0.5f, {0.15f, 0.35f, 0.f}}}) {
        planter->weight = c.weight;
        // For weight 0.5 the foot belongs midway between (0, 0.2, 0) and (0.3, 0.5, 0). If each
        // frame started from the last result instead of the original pose, a second frame would
        // already move it to (0.225, 0.425, 0).
        Frames(3); // the same each frame: a partial weight does not creep
        EXPECT_THAT(foot->position(), VecNear(c.foot, 1e-4f)) << "weight " << c.weight;
        // IK may only turn the joints; the thigh has to keep its length of 0.4.
        EXPECT_NEAR(Vector3::Distance(hip->position(), knee->position()), 0.4f, 1e-4f);
    }
    EXPECT_THAT(planter->layers, testing::Each(0));
    // Three cases of three frames each make nine calls.
    EXPECT_EQ(planter->layers.size(), 9u) << "once per update for the one IK layer";
}

TEST_F(AnimatorIK, TheKneeBendsToTheHintOrElseToTheRigsSide) {
    Frames(1);
    // The goal is about 0.58 from the hip, less than the reach of 0.8, so the knee has to leave
    // the line between them by about 0.27. Neither the goal nor the straight leg says in which
    // direction.
    EXPECT_GT(knee->position().z, 0.05f) << "a straight leg bends to the avatar's side (+z)";
    planter->useHint = true;
    // The hint lies behind the leg, on the -z side, so the knee must swing over while the foot
    // still meets the same goal.
    planter->hint = {0.f, 0.6f, -1.f};
    Frames(1);
    EXPECT_THAT(foot->position(), VecNear(planter->goal, 1e-4f));
    EXPECT_LT(knee->position().z, -0.05f);
}

TEST_F(AnimatorIK, AnUnreachableGoalStretchesTheLegTowardsIt) {
    // The goal is 2 away from the hip at the same height, so the leg points straight along x and
    // the foot stops at its reach, x = 0.8.
    planter->goal = {2.f, 1.f, 0.f};
    Frames(1);
    EXPECT_THAT(foot->position(), VecNear({0.8f, 1.f, 0.f}, 1e-3f));
}

TEST_F(AnimatorIK, WeightsAreClampedAndRotationGoalsTurnTheFoot) {
    // Clamping happens in the setter, so it can be read back without running a frame: 3 becomes 1
    // and -1 becomes 0.
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 3.f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, -1.f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 0.f);
    const Quaternion flat = Quaternion::Euler(0.f, 90.f, 0.f);
    // FootPlanter sets no rotation goal, so the one given here, outside the IK pass, still holds
    // when the frame runs.
    animator->SetIKRotation(AvatarIKGoal::LeftFoot, flat);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1.f);
    Frames(1);
    // The world rotation is compared: the foot must face the goal's way however the hip and knee
    // were turned to reach the position goal.
    EXPECT_THAT(foot->rotation(), SameRotation(flat, 0.01f));
}

} // namespace
} // namespace engine
