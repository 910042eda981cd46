// Particle systems in a headless engine: how many particles live over time under rates, bursts
// and the play states, and where they go in world and local simulation.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// Makes systems in which little moves or varies by itself: a fixed seed, no speed, no emission and
// a lifetime of one second. Each test then turns on what it measures, which keeps the expected
// counts easy to work out.
class Particles : public testing_support::HeadlessFixture {
protected:
    ParticleSystem& Make(bool playOnAwake = true) {
        GameObject& go = engine().CreateGameObject("fx");
        go.SetActive(false); // so playOnAwake is set before the component wakes
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.randomSeed = 7;
        ps.startLifetime = 1.f;
        ps.startSpeed = 0.f;
        ps.emission.rateOverTime = 0.f;
        // The component wakes here and, with playOnAwake, starts playing before the test has set
        // any rate or burst; the tests change those on a running system.
        go.SetActive(true);
        return ps;
    }
    // 50 frames of 0.02 s: whole-number particle counts at every step.
    static constexpr double kDt = 0.02;
};

TEST_F(Particles, RateOverTimeReachesLifetimeTimesRateAndStopLetsThemDie) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 50.f;
    // 50 a second is one particle per frame, so 25 after half a second. One either way is allowed
    // for a birth or death that falls on the edge of a frame.
    StepSeconds(0.5, kDt);
    EXPECT_NEAR(ps.particleCount(), 25, 1);
    StepSeconds(1.5, kDt);
    EXPECT_NEAR(ps.particleCount(), 50, 1); // steady: rate x lifetime
    EXPECT_TRUE(ps.isPlaying());

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    const int atStop = ps.particleCount();
    // The living particles were born evenly over the last second, so about half die in this half
    // second and the rest within the next 0.6.
    StepSeconds(0.5, kDt);
    EXPECT_LT(ps.particleCount(), atStop);
    EXPECT_GT(ps.particleCount(), 0);
    StepSeconds(0.6, kDt);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play(); // from stopped: a fresh cycle
    Step(5, kDt);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    // With true the living particles go at once, while the plain Stop above let them live out
    // their time.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, BurstsOfAOneShotFireOnceThenTheSystemEndsItself) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 1.f;
    ps.startLifetime = 0.8f;
    // Pairs of time and count. The clock stands at 0.02, 0.52, 1.12 and 1.62 s at the checks
    // below: the first burst lives until about 0.8 and the second until about 1.3, which gives 30,
    // 50, 20 and 0.
    ps.emission.bursts = {{0.f, 30}, {0.5f, 20}};
    Step(1, kDt);
    EXPECT_EQ(ps.particleCount(), 30);
    StepSeconds(0.5, kDt);
    EXPECT_EQ(ps.particleCount(), 50);
    StepSeconds(0.6, kDt); // the first burst has died, the second still lives
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_TRUE(ps.isPlaying()) << "playing until its last particle is gone";
    // The duration of 1 s has passed without looping, so nothing more is emitted although
    // particles still live.
    EXPECT_FALSE(ps.isEmitting());
    StepSeconds(0.5, kDt);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, LoopingBurstsRepeatEachCycleAndMaxParticlesCaps) {
    ParticleSystem& ps = Make();
    ps.duration = 0.5f;
    // Long enough that no particle dies during the test, so the counts show births alone.
    ps.startLifetime = 10.f;
    ps.emission.bursts = {{0.1f, 10}};
    StepSeconds(1.2, kDt); // bursts at 0.1, 0.6, 1.1
    EXPECT_EQ(ps.particleCount(), 30);
    ps.maxParticles = 35;
    // The next burst, at 1.6, would raise the count to 40; the cap lets in only 5 of its 10.
    StepSeconds(0.5, kDt);
    EXPECT_EQ(ps.particleCount(), 35);
}

TEST_F(Particles, PauseTimeScaleZeroAndEmissionOffHoldDifferentThings) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 20.f;
    ps.startSpeed = 1.f;
    StepSeconds(0.5, kDt);
    const int n = ps.particleCount();
    const Vector3 p0 = ps.particles().front().position;

    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    StepSeconds(0.5, kDt);
    EXPECT_EQ(ps.particleCount(), n);
    EXPECT_EQ(ps.particles().front().position, p0);
    ps.Play(); // resumes, no restart
    EXPECT_TRUE(ps.isPlaying());
    // Half a second had been played before the pause; a restart would have put the clock back near
    // 0.
    EXPECT_GT(ps.time(), 0.4f);

    engine().time().setTimeScale(0.f);
    Step(1, kDt); // the new scale counts from the next frame's clock
    const int frozen = ps.particleCount();
    const float frozenTime = ps.time();
    StepSeconds(0.5, kDt);
    EXPECT_EQ(ps.particleCount(), frozen);
    EXPECT_EQ(ps.time(), frozenTime);
    engine().time().setTimeScale(1.f);
    Step(1, kDt);

    ps.emission.enabled = false;
    // Longer than the lifetime of 1 s, so the particles born before the switch are all gone.
    StepSeconds(1.1, kDt);
    EXPECT_EQ(ps.particleCount(), 0) << "no new particles while emission is off";
    EXPECT_TRUE(ps.isPlaying()) << "emission off does not stop the system";
    ps.emission.enabled = true;
    StepSeconds(0.5, kDt);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST_F(Particles, WorldParticlesStayBehindAndLocalOnesFollowTheEmitterWhenReparented) {
    GameObject& bike = engine().CreateGameObject("bike");
    bike.transform().setPosition({0, 0, 100});
    ParticleSystem& world = Make();
    ParticleSystem& local = Make();
    world.simulationSpace = SimulationSpace::World;
    local.simulationSpace = SimulationSpace::Local;
    for (ParticleSystem* ps : {&world, &local}) {
        ps->startLifetime = 10.f;
        ps->shape.type = ParticleShape::Point;
        // The emission rate is 0, so this is the one particle each system holds, and index 0 below
        // means it.
        ps->Emit(1);
    }
    const Vector3 start = world.WorldPosition(world.particles()[0]);
    EXPECT_EQ(start, Vector3(0, 0, 0));

    // The pick-up effect's case: moved onto the bike while it plays.
    world.transform().SetParent(&bike.transform(), false);
    local.transform().SetParent(&bike.transform(), false);
    Step(1, kDt);
    EXPECT_TRUE(world.isPlaying());
    EXPECT_TRUE(local.isPlaying());
    EXPECT_EQ(world.WorldPosition(world.particles()[0]), start);
    EXPECT_EQ(local.WorldPosition(local.particles()[0]), Vector3(0, 0, 100));
    bike.transform().setPosition({5, 0, 200});
    // Checked without a step in between: the local particle's world position follows from the
    // emitter's present transform, while the world particle's does not depend on it.
    EXPECT_EQ(world.WorldPosition(world.particles()[0]), start);
    EXPECT_EQ(local.WorldPosition(local.particles()[0]), Vector3(5, 0, 200));
}

TEST_F(Particles, EmissionFollowsTheTransformAndGravityPullsDown) {
    ParticleSystem& ps = Make();
    ps.simulationSpace = SimulationSpace::World;
    ps.shape.type = ParticleShape::Point;
    ps.shape.angle = 0.f;
    ps.startSpeed = 10.f;
    ps.gravityModifier = 1.f;
    ps.transform().setPosition({3, 0, 0});
    ps.transform().setRotation(Quaternion::Euler(0, 90, 0)); // forward is now +x
    ps.Emit(1);
    // 50 frames of 0.02 s are one second: at speed 10 the particle goes from x = 3 to 13, and its
    // fall speed reaches 9.81. The distance fallen is about 4.9 but depends on how the steps are
    // summed, so its bound is loose.
    Step(50, kDt);
    // Should the particle be gone, at() throws instead of reading past the end.
    const Particle& p = ps.particles().at(0);
    EXPECT_NEAR(p.velocity.x, 10.f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.velocity.z, 0.f, 1e-3f);
    EXPECT_NEAR(p.position.x, 13.f, 1e-3f);
    EXPECT_LT(p.position.y, -4.5f);
}

TEST_F(Particles, PlayOnAwakeWaitsForActivationAndDeactivationStopsAndClears) {
    ParticleSystem& idle = Make(false);
    EXPECT_FALSE(idle.isPlaying());

    GameObject& go = engine().CreateGameObject("rain");
    go.SetActive(false);
    auto& rain = go.AddComponent<ParticleSystem>();
    rain.emission.rateOverTime = 100.f;
    EXPECT_FALSE(rain.isPlaying()) << "inactive objects do not play on awake";
    go.SetActive(true);
    EXPECT_TRUE(rain.isPlaying());
    Step(10, kDt);
    EXPECT_GT(rain.particleCount(), 0);
    EXPECT_FALSE(rain.worldBounds().empty);
    go.SetActive(false);
    // No step comes in between, so stopping and clearing must happen within SetActive itself.
    EXPECT_FALSE(rain.isPlaying());
    EXPECT_EQ(rain.particleCount(), 0);
}

} // namespace
} // namespace engine
