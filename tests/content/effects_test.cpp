// The particle effects: each template is a system that waits to be played (the fuel glow
// excepted), emits within its budget once playing, and goes the way the game expects.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "tests/content/content_fixture.h"

namespace {

namespace effect = content::paths::effect;
using content_testing::ContentFixture;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

std::vector<ParticleSystem*> Systems(GameObject& go) {
    return go.GetComponentsInChildren<ParticleSystem>(true);
}

// The parameter is the template path of one effect.
class Effect : public ContentFixture, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(Effect, WaitsToBePlayedThenEmitsWithinItsBudget) {
    GameObject& fx = Spawn(GetParam());
    std::vector<ParticleSystem*> systems = Systems(fx);
    ASSERT_FALSE(systems.empty());
    // The boost aura is built from two named children, so its root need not carry a system; the
    // other effects must have theirs on the root, where the tests below fetch it with
    // GetComponent.
    if (GetParam() == effect::kBoostAura) {
        ASSERT_NE(fx.transform().Find("par1"), nullptr);
        ASSERT_NE(fx.transform().Find("par2"), nullptr);
    } else {
        EXPECT_NE(fx.GetComponent<ParticleSystem>(), nullptr) << "the root carries the system";
    }
    // Nothing has called Play yet, so whatever is playing after these steps started by itself.
    Step(10);
    for (ParticleSystem* ps : systems)
        EXPECT_EQ(ps->isPlaying(), GetParam() == effect::kFuelGlow);
    for (ParticleSystem* ps : systems)
        ps->Play();
    // A trail emits by distance: carry it along the road.
    for (int i = 0; i < 30; ++i) {
        // Half a unit per step over 30 steps carries the effect 15 units; standing still, a system
        // that emits by distance would stay empty and fail the count below.
        fx.transform().Translate({0.f, 0.f, 0.5f}, engine::Space::World);
        Step(1);
    }
    for (ParticleSystem* ps : systems) {
        EXPECT_GT(ps->particleCount(), 0) << fx.name() << "/" << ps->gameObject().name();
        EXPECT_LE(ps->particleCount(), ps->maxParticles);
    }
}

// Test names may hold only letters, digits and underscores, so the path is cut after its last
// slash: "A/Sparks" becomes "Sparks". Without a slash, rfind returns npos, adding 1 wraps to 0,
// and the whole name is kept.
INSTANTIATE_TEST_SUITE_P(All, Effect, ::testing::ValuesIn(effect::kAll), [](const auto& info) {
    return std::string(info.param.substr(info.param.rfind('/') + 1));
});

TEST_F(ContentFixture, OneShotBurstsFinishOnTheirOwn) {
    for (std::string_view path : {effect::kSparks, effect::kPickupBurst}) {
        GameObject& fx = Spawn(path);
        auto* ps = fx.GetComponent<ParticleSystem>();
        ps->Play();
        Step(3);
        EXPECT_GT(ps->particleCount(), 10) << path << " bursts at once";
        // A particle born at the very end of the duration can live for the longest lifetime, so
        // both are waited out, with 0.2 s to spare. With a duration of 0.5 and a lifetime of 0.4
        // that makes 1.1 s.
        StepSeconds(ps->duration + ps->startLifetime.max + 0.2);
        EXPECT_FALSE(ps->isPlaying()) << path;
        EXPECT_EQ(ps->particleCount(), 0) << path;
    }
}

/// Mean world position and velocity of the live particles, after `seconds` of play.
struct Flow {
    Vector3 position, velocity;
};
// The caller passes in how to advance time, because this is a free function and cannot reach the
// fixture's StepSeconds.
Flow Measure(ParticleSystem& ps, double seconds, const std::function<void(double)>& step) {
    ps.Play();
    step(seconds);
    Flow out;
    for (const engine::Particle& p : ps.particles()) {
        out.position = glm::vec3(out.position) + glm::vec3(ps.WorldPosition(p));
        // Particles simulated in world space already have world velocities; the others are turned
        // from the system's own axes, so that the results can be compared along the same axes.
        const Vector3 v = ps.simulationSpace == engine::SimulationSpace::World
                              ? p.velocity
                              : ps.transform().TransformDirection(p.velocity);
        out.velocity = glm::vec3(out.velocity) + glm::vec3(v);
    }
    // With no live particles this divides by 1 and leaves both means at zero, which then fails the
    // speed checks of the test below.
    const float n = static_cast<float>(std::max(1, ps.particleCount()));
    out.position = glm::vec3(out.position) / n;
    out.velocity = glm::vec3(out.velocity) / n;
    return out;
}

TEST_F(ContentFixture, BikeFlamesBlowBackwardsAndWeatherFalls) {
    auto step = [this](double s) { StepSeconds(s); };
    for (std::string_view path :
         {effect::kBoostFlame, effect::kRunOutFlame, effect::kExhaustSmoke}) {
        GameObject& fx = Spawn(path);
        const Flow flow = Measure(*fx.GetComponent<ParticleSystem>(), 0.5, step);
        EXPECT_LT(flow.velocity.z, -0.3f) << path << " leaves along the bike's -z";
    }
    GameObject& rain = Spawn(effect::kRain);
    const Flow wet = Measure(*rain.GetComponent<ParticleSystem>(), 0.4, step);
    // Rain must fall faster than 12 units a second, while snow has to stay between 0.5 and 4, so
    // the two ranges cannot overlap.
    EXPECT_LT(wet.velocity.y, -12.f);
    EXPECT_GT(wet.position.y, 0.f) << "it falls from above its object";
    GameObject& snow = Spawn(effect::kSnow);
    const Flow white = Measure(*snow.GetComponent<ParticleSystem>(), 1.0, step);
    EXPECT_LT(white.velocity.y, -0.5f);
    EXPECT_GT(white.velocity.y, -4.f) << "snow drifts down, rain pours";
    GameObject& fire = Spawn(effect::kFire);
    EXPECT_GT(Measure(*fire.GetComponent<ParticleSystem>(), 0.5, step).velocity.y, 0.3f)
        << "flames rise";
}

TEST_F(ContentFixture, SpeedTrailStaysBehindAMovingBike) {
    GameObject& fx = Spawn(effect::kSpeedTrail);
    auto* ps = fx.GetComponent<ParticleSystem>();
    ps->Play();
    for (int i = 0; i < 20; ++i) {
        // At 0.6 per step, 20 steps carry the trail 12 units, twice the longest streak allowed
        // below, so particles that failed to fade would show.
        fx.transform().Translate({0.f, 0.f, 0.6f}, engine::Space::World);
        Step(1);
    }
    // Should no particle be alive, minZ keeps its huge starting value and the first check below
    // fails, so an empty trail cannot pass.
    float minZ = 1e9f, maxZ = -1e9f;
    for (const engine::Particle& p : ps->particles()) {
        minZ = std::min(minZ, ps->WorldPosition(p).z);
        maxZ = std::max(maxZ, ps->WorldPosition(p).z);
    }
    // At 36 m/s a streak of about a tenth of a second: a few metres, not a stripe down the road.
    EXPECT_LT(minZ, fx.transform().position().z - 2.5f) << "a streak of light left behind";
    EXPECT_GT(minZ, fx.transform().position().z - 6.f) << "the streak fades within metres";
    // The hundredth allows for rounding: light may start at the bike but not ahead of it.
    EXPECT_LE(maxZ, fx.transform().position().z + 0.01f);
}

} // namespace
