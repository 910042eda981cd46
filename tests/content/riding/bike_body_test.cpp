// The bike body: its effects wait stopped for the game, and its mass, drag and wheels put the
// drive's torque law (30 + addspeed × (bracket − speed / maxspeed) on each wheel) on the game's
// speed scale.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "tests/content/riding/riding_fixture.h"

namespace {

using content_testing::RidingFixture;

TEST_F(RidingFixture, BikeEffectsAllExistAndWaitStopped) {
    Step(10);
    const auto effects = parts.bike.audiolist.all();
    ASSERT_EQ(effects.size(), 8u);
    for (const engine::ParticleSystem* ps : effects) {
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject().name();
        EXPECT_TRUE(ps->transform().IsChildOf(parts.bike.body->transform()));
    }
    const auto& boost = parts.bike.jiasupar;
    ASSERT_NE(boost.par1, nullptr);
    ASSERT_NE(boost.par2, nullptr);
    EXPECT_FALSE(boost.par1->isPlaying());
    EXPECT_FALSE(boost.par2->isPlaying());
    EXPECT_NE(boost.startcolor, boost.endcolor);
    ASSERT_NE(parts.bike.shadow, nullptr);
}

TEST_F(RidingFixture, DriveTorqueLawTopsOutOnTheSpeedScale) {
    struct Case {
        const char* what;
        float addspeed, maxspeed, bracket; ///< Addspeed × 5, Maxsspeed; boost raises the bracket
        bool fromRest;         ///< else it carries on from the case before, as boosts come mid-ride
        float lowest, highest; ///< of 2.7 × |velocity| once it has settled
    };
    // The slowest and the fastest bike of the table, and the fastest at boost level 5.
    const Case cases[] = {
        {"Wren 125", 500.f, 100.f, 1.f, true, 88.f, 105.f},
        {"Albatross 1200", 1050.f, 180.f, 1.f, true, 155.f, 185.f},
        {"Albatross 1200 boosted", 1050.f, 180.f, 1.45f, false, 215.f, 250.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Rigidbody& rb = *parts.bike.rigidbody;
        // Back to the start each time (the road is only so long); the boost keeps its speed.
        rb.setPosition({0.f, rb.position().y, 0.f});
        if (c.fromRest) {
            rb.setVelocity({});
            Step(5);
        }
        float speed = 0.f;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            speed = 2.7f * rb.velocity().magnitude();
            const float torque = 30.f + c.addspeed * (c.bracket - speed / c.maxspeed);
            parts.bike.wheelcol1->setMotorTorque(torque);
            parts.bike.wheelcol2->setMotorTorque(torque);
            Step(1);
        }
        const engine::Vector3 at = parts.bike.body->transform().position();
        SCOPED_TRACE(testing::Message() << "at " << at.x << " " << at.y << " " << at.z);
        EXPECT_GE(speed, c.lowest);
        EXPECT_LE(speed, c.highest);
        EXPECT_TRUE(parts.bike.wheelcol1->isGrounded());
        EXPECT_TRUE(parts.bike.wheelcol2->isGrounded());
        EXPECT_LT(std::abs(parts.bike.body->transform().position().x), 0.5f) << "runs straight";
    }
}

} // namespace
