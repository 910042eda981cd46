// The simple mover: it turns with steering and speed, and its aim stays within maxspeed.
#include "game/bike/easycontroller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/controller_basic.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class EasyControllerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        engine().AddSystem<engine::PhysicsWorld>();
        engine::GameObject& car = engine().CreateGameObject("car");
        body = &car.AddComponent<engine::Rigidbody>();
        // Without gravity the body's velocity comes from the mover alone.
        body->setUseGravity(false);
        controller = &car.AddComponent<ControllerBasic>();
        mover = &car.AddComponent<easycontroller>();
        // Full drive throughout; only the second test adds steering.
        controller->forward = 1.f;
    }
    engine::Rigidbody* body = nullptr;
    ControllerBasic* controller = nullptr;
    easycontroller* mover = nullptr;
};

TEST_F(EasyControllerTest, TheAimedVelocityIsCappedAtMaxspeed) {
    mover->maxspeed = 5.f;
    // 600 frames of 0.02 s are 12 s, ample time to reach the cap.
    Step(600, 0.02);
    // The cap binds the aimed velocity, with room for rounding only. The body follows that aim, so
    // its own speed gets a wider tolerance.
    EXPECT_LE(mover->velocity.magnitude(), 5.f + 1e-4f);
    EXPECT_NEAR(body->velocity().magnitude(), 5.f, 0.05f);
    EXPECT_GT(body->velocity().z, 4.9f);
}

TEST_F(EasyControllerTest, WithoutACapTheSpeedKeepsGrowingAndSteeringTurnsTheBody) {
    Step(600, 0.02);
    // Speed has to be built up before steering, because the turn depends on it.
    EXPECT_GT(body->velocity().magnitude(), 20.f);
    controller->turn = 1.f;
    const float yawBefore = mover->transform().eulerAngles().y;
    // A single frame keeps the turn small, so the yaw cannot wrap past 360 degrees and spoil the
    // comparison.
    Step(1, 0.02);
    EXPECT_GT(mover->transform().eulerAngles().y, yawBefore);
}

} // namespace
} // namespace motoway
