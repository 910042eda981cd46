// Math helpers: rotation conventions, angle helpers and the scalar functions the game leans on.
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using testing_support::SameRotation;
using testing_support::VecNear;

// Pins down the conventions of the math helpers with tables of inputs and expected results. Euler,
// look-rotation and scalar rows each feed a parameterised test, while plain tests cover sweeps,
// float-to-int conversion and interpolation. Rotations are compared as rotations or by where they
// send a vector, since different angles or quaternion signs can describe the same turn.
struct EulerCase {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
};

class EulerRotates : public testing::TestWithParam<EulerCase> {};

// Each row turns one vector, so the order of the axes shows in the result. For {90, 90, 0}, pitch
// first takes +z to -y and the heading about y leaves it there; heading first would have ended at
// +x. For {0, 90, 90}, the roll takes +y to -x and the heading then carries that to +z.
TEST_P(EulerRotates, AboutZThenXThenYOnFixedAxes) {
    const EulerCase& k = GetParam();
    EXPECT_THAT(Quaternion::Euler(k.euler) * k.in, VecNear(k.out));
}

INSTANTIATE_TEST_SUITE_P(
    Math, EulerRotates,
    testing::Values(EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // a heading of 90 faces +x
                    EulerCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // a pitch of 90 faces down
                    EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // a roll of 90 lifts +x
                    EulerCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // x before y
                    EulerCase{{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},  // z before y
                    EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x
                    EulerCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}));

TEST(Math, EulerAnglesRoundTripInTheZeroTo360Range) {
    // The sweep takes 11 pitches, 15 headings and 9 rolls, so 1485 rotations. The count check at
    // the end guards against loop bounds that quietly skip most of them.
    int checked = 0;
    for (float x = -170.f; x <= 180.f; x += 35.f)
        for (float y = -360.f; y <= 360.f; y += 50.f)
            for (float z = -180.f; z <= 180.f; z += 45.f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (float a : {e.x, e.y, e.z}) {
                    EXPECT_GE(a, 0.f);
                    EXPECT_LT(a, 360.f);
                }
                // Compares rotations, not angles, because one rotation has several readings: a
                // pitch of 110 equals a pitch of 70 with heading and roll each turned by 180.
                EXPECT_THAT(Quaternion::Euler(e), SameRotation(q))
                    << "euler " << x << ", " << y << ", " << z;
                ++checked;
            }
    EXPECT_GT(checked, 1000);
    // Each angle is brought into range by whole turns: -10 + 360 = 350, 370 - 360 = 10 and -45 +
    // 360 = 315. The pitch is short of vertical, so this reading is the one expected back.
    EXPECT_THAT(Quaternion::Euler(-10.f, 370.f, -45.f).eulerAngles(),
                VecNear({350.f, 10.f, 315.f}, 1e-3f));
}

TEST(Math, EulerAnglesStayExactNearStraightUpAndDown) {
    // Pitches a hair short of vertical still have one reading; straight up or down the roll
    // folds into the heading, but the rotation must survive the round trip all the same.
    const float pitches[] = {89.f, 89.8f, 89.9f, 89.99f, 90.f, -89.8f, -90.f, 269.8f, 270.f};
    for (float x : pitches) {
        const Quaternion q = Quaternion::Euler(x, 30.f, 60.f);
        EXPECT_THAT(Quaternion::Euler(q.eulerAngles()), SameRotation(q)) << "pitch " << x;
    }
    // Here the angles themselves must return, not just the rotation. The sine of the pitch is
    // almost flat near vertical: at 89.9 degrees a float step of 6e-8 in the sine is worth about
    // 0.002 degrees, so the tolerance is wider than in the test above.
    EXPECT_THAT(Quaternion::Euler(89.9f, 30.f, 60.f).eulerAngles(),
                VecNear({89.9f, 30.f, 60.f}, 0.01f));
    EXPECT_THAT(Quaternion::Euler(-89.8f, 30.f, 60.f).eulerAngles(),
                VecNear({270.2f, 30.f, 60.f}, 0.01f));
}

// The first two vectors are the inputs and the last two the axes expected after turning. expectUp
// differs from up whenever up is not perpendicular to forward.
struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectForward; ///< rotation × (0, 0, 1)
    Vector3 expectUp;      ///< rotation × (0, 1, 0)
};

class LookRotation : public testing::TestWithParam<LookCase> {};

// Where +z and +y end up fixes the whole rotation, because the third axis follows from those two.
// The length check comes first, as a quaternion that is not of unit length would not stand for a
// pure rotation.
TEST_P(LookRotation, TurnsForwardOntoTheDirectionKeepingUpAsClose) {
    const LookCase& k = GetParam();
    const Quaternion q = Quaternion::LookRotation(k.forward, k.up);
    EXPECT_NEAR(glm::length(glm::quat(q)), 1.f, 1e-5f);
    EXPECT_THAT(q * Vector3::forward(), VecNear(k.expectForward));
    EXPECT_THAT(q * Vector3::up(), VecNear(k.expectUp));
}

// For forward {0, 1, 1}, up loses its part along forward, {0, 0.5, 0.5}, and the remaining {0,
// 0.5, -0.5} is scaled to length one. Forward need not be a unit vector, as the row with -5 shows.
// When forward is parallel to up nothing remains to build from, so the last two rows fix the
// answer: the same as pitching +z straight up or down.
INSTANTIATE_TEST_SUITE_P(
    Math, LookRotation,
    testing::Values(LookCase{{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
                    LookCase{{0, 0, -5}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
                    LookCase{{0, 1, 1},
                             {0, 1, 0},
                             {0, 0.70710678f, 0.70710678f},
                             {0, 0.70710678f, -0.70710678f}},
                    LookCase{{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                    LookCase{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},     // identity
                    LookCase{{0, 3, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},    // along up
                    LookCase{{0, -2, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}})); // against up

// got is filled in while the table is built, before the test bodies run, so the test itself only
// compares. what serves both as failure text and as the source of the test's name.
struct ScalarCase {
    const char* what;
    float got;
    float expected;
};

class Scalar : public testing::TestWithParam<ScalarCase> {};

TEST_P(Scalar, Gives) {
    EXPECT_NEAR(GetParam().got, GetParam().expected, 1e-4f) << GetParam().what;
}

// LerpAngle adds part of the shortest turn and does not wrap the result: 350 to 10 is +20, so
// halfway is 360, and 720 to 30 is +30, giving 750. A half turn counts as +180, even towards -180.
// Repeat stays at or above zero and below the length, so -1 over 3 gives 2. PingPong rises and
// falls over twice the length: 3 over 2 is one past the peak and gives 1. Angle yields 0 when a
// vector is zero or too short to have a usable direction.
INSTANTIATE_TEST_SUITE_P(
    Math, Scalar,
    testing::Values(
        ScalarCase{"LerpAngle across 0", Mathf::LerpAngle(10.f, 350.f, 0.5f), 0.f},
        ScalarCase{"LerpAngle unwrapped", Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f},
        ScalarCase{"LerpAngle short way back", Mathf::LerpAngle(0.f, 270.f, 0.5f), -45.f},
        ScalarCase{"LerpAngle clamps t", Mathf::LerpAngle(0.f, 90.f, 2.f), 90.f},
        ScalarCase{"LerpAngle clamps negative t", Mathf::LerpAngle(20.f, 90.f, -1.f), 20.f},
        ScalarCase{"LerpAngle far apart", Mathf::LerpAngle(720.f, 30.f, 1.f), 750.f},
        ScalarCase{"Lerp clamps", Mathf::Lerp(2.f, 4.f, 1.5f), 4.f},
        ScalarCase{"DeltaAngle", Mathf::DeltaAngle(10.f, 350.f), -20.f},
        ScalarCase{"DeltaAngle half turn", Mathf::DeltaAngle(0.f, -180.f), 180.f},
        ScalarCase{"MoveTowards step", Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f},
        ScalarCase{"MoveTowards down", Mathf::MoveTowards(10.f, 0.f, 3.f), 7.f},
        ScalarCase{"MoveTowards arrives", Mathf::MoveTowards(0.f, 10.f, 20.f), 10.f},
        ScalarCase{"MoveTowards exact", Mathf::MoveTowards(1.f, 4.f, 3.f), 4.f},
        ScalarCase{"Repeat", Mathf::Repeat(7.f, 3.f), 1.f},
        ScalarCase{"Repeat negative", Mathf::Repeat(-1.f, 3.f), 2.f},
        ScalarCase{"Repeat at length", Mathf::Repeat(3.f, 3.f), 0.f},
        ScalarCase{"Repeat fraction", Mathf::Repeat(-0.25f, 1.f), 0.75f},
        ScalarCase{"PingPong rising", Mathf::PingPong(1.5f, 2.f), 1.5f},
        ScalarCase{"PingPong falling", Mathf::PingPong(3.f, 2.f), 1.f},
        ScalarCase{"PingPong turn", Mathf::PingPong(4.f, 2.f), 0.f},
        ScalarCase{"PingPong peak", Mathf::PingPong(2.f, 2.f), 2.f},
        ScalarCase{"PingPong negative", Mathf::PingPong(-0.5f, 2.f), 0.5f},
        ScalarCase{"Angle right angle", Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90.f},
        ScalarCase{"Angle opposite", Vector3::Angle({1, 1, 0}, {-2, -2, 0}), 180.f},
        ScalarCase{"Angle same", Vector3::Angle({1, 2, 3}, {2, 4, 6}), 0.f},
        ScalarCase{"Angle 45", Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.f},
        ScalarCase{"Angle zero vector", Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.f},
        ScalarCase{"Angle tiny vector", Vector3::Angle({1e-20f, 0, 0}, {0, 1, 0}), 0.f}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "Angle 45" becomes
        // "Angle_45". The labels must still differ after this change, because gtest requires
        // unique names.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Math, RoundToIntRoundsHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4, and -0.5 gives 0. Other
    // values go to the nearest whole number.
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                                           {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {1.4f, 1},
                                           {1.6f, 2},  {-1.6f, -2}, {-1.4f, -1}, {7.f, 7}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(Mathf::RoundToInt(v), expected) << v;
}

// A plain cast is undefined for NaN and out-of-range values (the sanitizer build traps it).
TEST(Math, FloatToIntHelpersSaturateAndMapNaNToZero) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        int round, floor, ceil;
    };
    // Columns are input, round, floor and ceil. Near the top, floats below 2^31 lie 128 apart, and
    // the largest int is not among them: as a float it becomes 2^31. A range check must therefore
    // reject 2^31 itself, not only values above it.
    const Case cases[] = {
        {nan, 0, 0, 0},
        {inf, kMax, kMax, kMax},
        {-inf, kMin, kMin, kMin},
        {3e9f, kMax, kMax, kMax},
        {-3e9f, kMin, kMin, kMin},
        {2147483648.f, kMax, kMax, kMax},                   // 2^31, one past the top
        {-2147483648.f, kMin, kMin, kMin},                  // exactly the bottom
        {2147483520.f, 2147483520, 2147483520, 2147483520}, // the largest float below 2^31
        {-2.5f, -2, -3, -2},
        {2.5f, 2, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
    }
}

TEST(Math, VectorLerpAndMoveTowardsStopAtTheTarget) {
    EXPECT_THAT(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), VecNear({1, 2, 3}));
    EXPECT_THAT(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3.f), VecNear({2, 4, 6}));
    EXPECT_THAT(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.f), VecNear({0, 0, 0}));
    EXPECT_THAT(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.f), VecNear({0, 0, 4}));
    // The target is 5 away, so a step of 6 has to stop there and not overshoot.
    EXPECT_THAT(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 6.f), VecNear({0, 3, 4}));
}

TEST(Math, QuaternionLerpTakesTheShortArcClampsAndNormalises) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90.f, Vector3::up());
    // Its dot product with the identity is negative. Blending halfway without flipping the sign
    // would give 135 degrees the other way instead of 45.
    const Quaternion negB = glm::quat(-b.w, -b.x, -b.y, -b.z); // the same rotation
    const Quaternion half = Quaternion::AngleAxis(45.f, Vector3::up());
    EXPECT_THAT(Quaternion::Lerp(a, b, 0.5f), SameRotation(half, 0.1f));
    EXPECT_THAT(Quaternion::Lerp(a, negB, 0.5f), SameRotation(half, 0.1f));
    // A plain blend of two unit quaternions is too short: at 0.3 between these two, with the sign
    // flipped, its length is about 0.94.
    EXPECT_NEAR(glm::length(glm::quat(Quaternion::Lerp(a, negB, 0.3f))), 1.f, 1e-5f);
    EXPECT_THAT(Quaternion::Lerp(a, b, 2.f), SameRotation(b));
    EXPECT_THAT(Quaternion::Lerp(a, b, -1.f), SameRotation(a));
    EXPECT_THAT(Quaternion::Slerp(a, negB, 0.5f), SameRotation(half, 0.1f));
    // An arc cosine magnifies rounding near 1: a dot product short by 6e-8 already reads as about
    // 0.04 degrees. The tolerance is therefore looser than for the 90-degree pair.
    EXPECT_NEAR(Quaternion::Angle(b, negB), 0.f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.f, 0.01f);
}

} // namespace
} // namespace engine
