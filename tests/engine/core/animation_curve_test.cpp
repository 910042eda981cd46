// Keyframed curves: Hermite segments, step tangents and what happens outside the keys.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/animation_curve.h"

namespace engine {
namespace {

// Pins down what AnimationCurve::Evaluate returns between the keys, at them and beyond them. Most
// checks are rows of a table, each a curve, a time and the expected value, run through one
// parameterized test. The plain tests cover what needs a curve changed after construction: wrap
// modes, non-finite times under wrapping, and added keys. Key literals read time, value,
// in-tangent, out-tangent, and a key written with two numbers has flat tangents.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
};

class Curve : public testing::TestWithParam<CurveCase> {};

TEST_P(Curve, Evaluates) {
    const CurveCase& k = GetParam();
    EXPECT_NEAR(k.curve.Evaluate(k.t), k.expected, 1e-5f) << k.what << " at " << k.t;
}

// Two keys with tangents on a segment of length 2: at s = 0.25,
// v = 0.84375·v0 + 0.140625·d·o0 + 0.15625·v1 − 0.046875·d·i1.
const AnimationCurve kTangents{{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, -1.f, 0.f}};
// With all tangents zero, halfway through a segment is the mean of its two values: t = 2 lies
// midway between the keys at 1 and 3, so (10 + 4) / 2 = 7.
const AnimationCurve kThree{{0.f, 0.f, 0.f, 0.f}, {1.f, 10.f, 0.f, 0.f}, {3.f, 4.f, 0.f, 0.f}};
// The infinite out-tangent affects the first segment only: 1 holds up to but not at t = 1, where
// the value jumps to 5, and t = 1.5 is again a plain mean, (5 + 7) / 2 = 6.
const AnimationCurve kStepOut{{0.f, 1.f, 0.f, kInf}, {1.f, 5.f, 0.f, 0.f}, {2.f, 7.f, 0.f, 0.f}};
const AnimationCurve kStepIn{{0.f, 1.f, 0.f, 0.f}, {1.f, 5.f, kInf, 0.f}};

// Between 0 and 1 with flat tangents the blend is 3s² − 2s³, so s = 0.25 gives 0.1875 − 0.03125 =
// 0.15625.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, Curve,
    testing::Values(
        CurveCase{"hermite with tangents", kTangents, 0.5f,
                  0.140625f * 2 * 2 + 0.15625f + 0.046875f * 2},
        CurveCase{"flat tangents ease", AnimationCurve{{0.f, 0.f}, {1.f, 1.f}}, 0.25f, 0.15625f},
        CurveCase{"flat tangents midpoint", AnimationCurve{{0.f, 0.f}, {1.f, 1.f}}, 0.5f, 0.5f},
        CurveCase{"second segment of three", kThree, 2.f, 7.f},
        CurveCase{"on a middle key", kThree, 1.f, 10.f},
        CurveCase{"linear", AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f), 0.5f, 1.f},
        CurveCase{"step holds the first value", kStepOut, 0.99f, 1.f},
        CurveCase{"step reaches the next key", kStepOut, 1.f, 5.f},
        CurveCase{"after a step the next segment is smooth", kStepOut, 1.5f, 6.f},
        CurveCase{"infinite in-tangent steps too", kStepIn, 0.5f, 1.f},
        CurveCase{"clamped before the first key", kThree, -5.f, 0.f},
        CurveCase{"clamped after the last key", kThree, 30.f, 4.f},
        CurveCase{"one key is constant", AnimationCurve{{1.f, 3.f, 5.f, 5.f}}, -2.f, 3.f},
        CurveCase{"no key is zero", AnimationCurve{}, 0.5f, 0.f},
        CurveCase{"keys are sorted", AnimationCurve{{1.f, 1.f}, {0.f, 0.f}}, 0.5f, 0.5f}));

TEST(AnimationCurve, LoopAndPingPongWrapOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0.f, 0.f, 2.f, 2.f);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(2.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(5.f), 1.f, 1e-5f);
    // The reflection shows here: ping-pong maps -0.5 to 0.5, where a loop would give 1.5. A full
    // turn is 4 long, so -3 lands on 1.
    EXPECT_NEAR(c.Evaluate(-0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-3.f), 1.f, 1e-5f);
}

// A NaN time (a speed divided by zero upstream) must not send the key search out of the array.
TEST(AnimationCurve, NaNAndInfiniteTimesStayOnTheCurve) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c{{0.f, 5.f, 0.f, 0.f}, {1.f, 7.f, 0.f, 0.f}, {2.f, 9.f, 0.f, 0.f}};
    EXPECT_EQ(c.Evaluate(nan), 5.f);
    EXPECT_EQ(c.Evaluate(inf), 9.f);
    EXPECT_EQ(c.Evaluate(-inf), 5.f);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    EXPECT_EQ(c.Evaluate(nan), 5.f);
    EXPECT_EQ(c.Evaluate(inf), 5.f); // no place on a loop: the first key
    EXPECT_EQ(c.Evaluate(-inf), 5.f);
}

TEST(AnimationCurve, AddKeyKeepsTheKeysInTimeOrder) {
    AnimationCurve c = AnimationCurve::Linear(0.f, 0.f, 2.f, 2.f);
    c.AddKey({1.f, 10.f, 0.f, 0.f});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].time, 1.f);
    EXPECT_NEAR(c.Evaluate(1.f), 10.f, 1e-5f);
}

} // namespace
} // namespace engine
