// Easing curves: exact ends, the known shapes of the in/out curves, the back curves' dip and
// overshoot, and how whole numbers are stepped.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/tween_ease.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

// One sampled point of a curve: the value reached and the time it was reached at.
struct Extreme {
    float value, at;
};
// Scans the curve from 0 to 1 at 1001 evenly spaced times and keeps the highest or lowest value.
// The comparison is strict, so of equal values the earliest time is kept.
Extreme Sample(Ease ease, bool highest) {
    Extreme e{EaseValue(ease, 0.f, 0.f, 1.f), 0.f};
    for (int i = 1; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        const float v = EaseValue(ease, t, 0.f, 1.f);
        if (highest ? v > e.value : v < e.value) e = {v, t};
    }
    return e;
}

TEST(TweenEaseTest, EveryCurveStartsAndEndsOnItsValuesAndHasItsMidpoint) {
    struct Case {
        Ease ease;
        float half; ///< value at t = 0.5 going from 0 to 1
    };
    // An out curve is its in curve turned around, so the two midpoints add up to 1: 0.25 and 0.75,
    // 0.125 and 0.875, -0.0876975 and 1.0876975.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},     {Ease::QuadIn, 0.25f},       {Ease::QuadOut, 0.75f},
        {Ease::QuadInOut, 0.5f},  {Ease::CubicIn, 0.125f},     {Ease::CubicOut, 0.875f},
        {Ease::CubicInOut, 0.5f}, {Ease::BackIn, -0.0876975f}, {Ease::BackOut, 1.0876975f},
        {Ease::BackInOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.f, 2.f, 6.f), 2.f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.f, 2.f, 6.f), 6.f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f, 0.f, 1.f), c.half, 1e-5f);
        // QuadIn gives 2 + 4 * 0.25 = 3 here, while BackIn lands below the start, at about 1.65.
        EXPECT_NEAR(EaseValue(c.ease, 0.5f, 2.f, 6.f), 2.f + 4.f * c.half, 1e-5f)
            << "scales with the range";
    }
}

TEST(TweenEaseTest, BackOutOvershootsThenSettlesAndBackInDipsFirst) {
    const Extreme over = Sample(Ease::BackOut, true);
    EXPECT_NEAR(over.value, 1.1f, 5e-4f) << "the usual ten per cent";
    EXPECT_GT(over.at, 0.5f);
    EXPECT_LT(over.at, 0.7f);
    EXPECT_LT(EaseValue(Ease::BackOut, 0.1f, 0.f, 1.f), 1.f) << "rises to the end first";
    float last = over.value;
    // Each sample is compared with the one before it, so this proves a steady fall from the peak,
    // not just a low end.
    for (float t = over.at + 0.01f; t <= 1.f; t += 0.01f) {
        const float v = EaseValue(Ease::BackOut, t, 0.f, 1.f);
        EXPECT_LE(v, last) << "falls back onto the end at " << t;
        EXPECT_GE(v, 1.f) << t;
        last = v;
    }

    const Extreme dip = Sample(Ease::BackIn, false);
    EXPECT_NEAR(dip.value, -0.1f, 5e-4f);
    EXPECT_GT(dip.at, 0.3f);
    EXPECT_LT(dip.at, 0.5f);
    EXPECT_GT(EaseValue(Ease::BackIn, 0.9f, 0.f, 1.f), 0.f) << "then heads for the end";
    // With the ends swapped the dip of about -0.08 becomes 1.08.
    EXPECT_GT(EaseValue(Ease::BackIn, 0.3f, 1.f, 0.f), 1.f) << "shrinking, it first grows a little";
}

TEST(TweenEaseTest, WholeNumbersRoundOnTheLineAndCutOffOnCurves) {
    EXPECT_EQ(EaseValue(Ease::Linear, 0.25f, 0, 10), 3) << "2.5 rounds away from zero";
    // Halves go away from zero on both sides, so -2.5 gives -3 and not -2.
    EXPECT_EQ(EaseValue(Ease::Linear, 0.25f, 0, -10), -3);
    EXPECT_EQ(EaseValue(Ease::Linear, 0.2f, 0, 10), 2);
    EXPECT_EQ(EaseValue(Ease::QuadIn, 0.5f, 0, 10), 2) << "2.5 cut off";
    // Cutting off goes toward zero; rounding down would give -3.
    EXPECT_EQ(EaseValue(Ease::QuadIn, 0.5f, 0, -10), -2);
    // The curve stands at about -0.08 here, so 100 + 8.02 is cut to 108.
    EXPECT_EQ(EaseValue(Ease::BackIn, 0.3f, 100, 0), 108) << "back curves leave the range";
    EXPECT_EQ(EaseValue(Ease::Linear, 0.5f, 120000, 119400), 119700);
    // The full int range: the difference does not fit an int, and nothing may overflow.
    EXPECT_EQ(EaseValue(Ease::Linear, 0.f, INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(EaseValue(Ease::Linear, 1.f, INT_MIN, INT_MAX), INT_MAX);
    // The curve is at about 1.1 here, which is past what an int can hold.
    EXPECT_EQ(EaseValue(Ease::BackOut, 0.6f, 0, INT_MAX), INT_MAX) << "overshoot saturates";
}

TEST(TweenEaseTest, VectorsEaseEachComponentOnItsOwn) {
    // QuadOut is at 0.75 halfway: y falls from 10 by 7.5 to 2.5, and z climbs from -4 by 6 to 2.
    const Vector3 v =
        EaseValue(Ease::QuadOut, 0.5f, Vector3(0.f, 10.f, -4.f), Vector3(1.f, 0.f, 4.f));
    EXPECT_THAT(v, testing_support::VecNear(Vector3(0.75f, 2.5f, 2.f), 1e-5f));
}

} // namespace
} // namespace engine
