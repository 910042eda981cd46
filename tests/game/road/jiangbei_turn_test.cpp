// The trophy display's swing: the curve's value at the running time scales 20 degrees about z.
#include "game/road/jiangbei_turn.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class JiangbeiTurnTest : public testing_support::HeadlessFixture {};

TEST_F(JiangbeiTurnTest, TheCurveSwingsTheDisplayFromItsRestPose) {
    // The expected angle is 90 - 20 * curve value: 1 gives 70, and -0.5 swings the other way to
    // 100. The x and y angles stay at -125 and 7.
    const struct {
        float curveValue;
        float z;
    } cases[] = {{0.f, 90.f}, {1.f, 70.f}, {-0.5f, 100.f}};
    for (const auto& c : cases) {
        engine::GameObject& obj = engine().CreateGameObject("display");
        auto& turn = obj.AddComponent<jiangbei_turn>();
        turn.cur = engine::AnimationCurve::Constant(0.f, 10.f, c.curveValue);
        // Four frames of 0.25 s make 1 s, which moves index to 0.3. The curve is constant, so the
        // pose does not depend on that time.
        Step(4, 0.25);
        EXPECT_FLOAT_EQ(turn.index, 0.3f);
        const engine::Quaternion expected = engine::Quaternion::Euler({-125.f, 7.f, c.z});
        EXPECT_LT(engine::Quaternion::Angle(obj.transform().rotation(), expected), 0.01f)
            << c.curveValue;
        engine().Destroy(obj);
    }
}

TEST_F(JiangbeiTurnTest, TheTimeAlongTheCurveRunsAtThreeTenthsOfTheFrameTime) {
    engine::GameObject& obj = engine().CreateGameObject("display");
    auto& turn = obj.AddComponent<jiangbei_turn>();
    turn.cur = engine::AnimationCurve::Linear(0.f, 0.f, 3.f, 1.f);
    // After 5 s the index is 1.5, halfway along a curve that rises from 0 to 1 over 3. It reads
    // 0.5, so z is 90 - 20 * 0.5 = 80.
    Step(20, 0.25); // 5 s: the curve read at 1.5
    EXPECT_FLOAT_EQ(turn.index, 1.5f);
    const engine::Quaternion expected = engine::Quaternion::Euler({-125.f, 7.f, 80.f});
    EXPECT_LT(engine::Quaternion::Angle(obj.transform().rotation(), expected), 0.01f);
}

} // namespace
} // namespace motoway
