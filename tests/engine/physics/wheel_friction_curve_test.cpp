/*
 * Checks a wheel friction curve at sampled slips and by its slope. One parameterized test
 * evaluates a fixed curve at each table slip and at its negative; a separate test takes the
 * sideways preset and measures its slope with central differences.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/wheel_friction_curve.h"
#include "tests/engine/physics/param_names.h"

namespace engine {
namespace {

struct CurvePoint {
    float slip;
    float value;
};

std::string Name(const CurvePoint& p) { return "slip_" + physics_testing::NameOf(p.slip); }
void PrintTo(const CurvePoint& p, std::ostream* os) { *os << "slip " << p.slip << " -> " << p.value; }

class FrictionCurve : public testing::TestWithParam<CurvePoint> {};

TEST_P(FrictionCurve, PassesThroughItsKeyPointsAndIsOdd) {
    const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    EXPECT_NEAR(c.Evaluate(GetParam().slip), GetParam().value, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-GetParam().slip), -GetParam().value, 1e-5f);
}

// The slips halfway along each segment pin the shape: 0.2 gives 0.75, where a straight line to the
// peak at 0.4 would give 0.5, and 0.6 gives 0.75, midway between 1 and 0.5. At 5, far past the
// last key point, the value must still be 0.5.
INSTANTIATE_TEST_SUITE_P(WheelFrictionCurve, FrictionCurve,
                         testing::Values(CurvePoint{0.f, 0.f}, CurvePoint{0.2f, 0.75f}, CurvePoint{0.4f, 1.f},
                                         CurvePoint{0.6f, 0.75f}, CurvePoint{0.8f, 0.5f},
                                         CurvePoint{5.f, 0.5f}),
                         physics_testing::CaseName());

TEST(WheelFrictionCurveShape, IsFlatAtTheExtremumAndAtTheAsymptoteAndRisesMonotonicallyBefore) {
    const WheelFrictionCurve c = WheelFrictionCurve::Sideways();
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(c.extremumSlip + h) - c.Evaluate(c.extremumSlip - h)) / (2.f * h), 0.f, 1e-2f);
    EXPECT_NEAR((c.Evaluate(c.asymptoteSlip + h) - c.Evaluate(c.asymptoteSlip - h)) / (2.f * h), 0.f, 1e-2f);
    for (float s = 0.f; s < c.extremumSlip; s += 0.01f) EXPECT_LT(c.Evaluate(s), c.Evaluate(s + 0.01f));
}

} // namespace
} // namespace engine
