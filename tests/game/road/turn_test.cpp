// The spinner turns about its own vertical axis, however its object is tilted.
#include "game/road/turn.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class TurnTest : public testing_support::HeadlessFixture {};

TEST_F(TurnTest, ItSpinsAboutItsOwnUpAtItsRate) {
    engine::GameObject& sign = engine().CreateGameObject("sign");
    sign.transform().setRotation(engine::Quaternion::Euler(0.f, 0.f, 30.f));
    sign.AddComponent<turn>().speed = 90.f;
    const engine::Vector3 up = sign.transform().up();
    const engine::Vector3 forward = sign.transform().forward();
    Step(1, 0.25); // its start and first turn
    Step(1, 0.25);
    EXPECT_NEAR(engine::Vector3::Angle(sign.transform().up(), up), 0.f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Angle(sign.transform().forward(), forward), 45.f, 1e-2f);
}

} // namespace
} // namespace motoway
