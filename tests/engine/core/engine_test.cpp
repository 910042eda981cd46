// The frame: the order of the passes, the clock and the fixed-step loop.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::Filter;
using testing_support::Journal;
using testing_support::Recorder;

// Checks what a frame does: which passes run in which order, what the clock reads during each, and
// how many fixed steps it gets. Components log through their hooks and probe systems through the
// engine's calls into them, so the order of lines is the order of the frame. The frame time is
// capped, scaled and added to the clock, and the scaled time is paid out in fixed steps of 0.02.
// Clock and leftover time carry over between steps, so the Step calls within a test build on one
// another.
class Frame : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

/// Counts the engine's calls into a subsystem, to see where they fall in the frame.
class ProbeSystem : public EngineSystem {
public:
    explicit ProbeSystem(Journal& j) : m_j(j) {}
    void FixedStep(float) override { m_j.push_back("sys.FixedStep"); }
    void InputStep() override { m_j.push_back("sys.Input"); }
    void Animate(float) override { m_j.push_back("sys.Animate"); }
    void AfterLateUpdate(float, float) override { m_j.push_back("sys.AfterLateUpdate"); }
    void Render() override { m_j.push_back("sys.Render"); }
    void EndFrame() override { m_j.push_back("sys.EndFrame"); }

private:
    Journal& m_j;
};

// Never ends by itself: after each resume it waits again, and so marks the coroutine slot once per
// frame. Starting it writes nothing, as the loop begins with the wait.
Coroutine EveryFrame(Journal& j) {
    for (;;) {
        co_await NextFrame{};
        j.push_back("co.slot");
    }
}

TEST_F(Frame, PassesRunInTheirOrder) {
    engine().AddSystem<ProbeSystem>(*journal);
    Recorder& a = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    engine().CreateGameObject("B").AddComponent<Recorder>(journal, "B");
    // Gets the Start calls out of the way, so that after the clear the journal holds one ordinary
    // frame.
    Step(1, 0.02);
    a.StartCoroutine(EveryFrame(*journal));
    journal->clear();
    Step(1, 0.04); // two fixed steps
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "B.FixedUpdate", "sys.FixedStep",
                                      "A.FixedUpdate", "B.FixedUpdate", "sys.FixedStep",
                                      "sys.Input", "A.Update", "B.Update", "co.slot", "sys.Animate",
                                      "A.LateUpdate", "B.LateUpdate", "sys.AfterLateUpdate",
                                      "sys.Render", "A.OnGUI", "B.OnGUI", "sys.EndFrame"));
}

// Hooks declared the ways game code declares them: privately, through an in-between base, or
// only some of them.
class PrivateHooks final : public Component {
public:
    explicit PrivateHooks(Journal& j) : m_j(j) {}

private:
    // Private overrides still take part: C++ checks access on the type the call names, not on the
    // override it reaches.
    void FixedUpdate() override { m_j.push_back("private.FixedUpdate"); }
    void Update() override { m_j.push_back("private.Update"); }
    void LateUpdate() override { m_j.push_back("private.LateUpdate"); }
    void OnGUI() override { m_j.push_back("private.OnGUI"); }
    Journal& m_j;
};

class LateOnlyBase : public Component {
public:
    explicit LateOnlyBase(Journal& j) : m_j(j) {}
    // Sits one level above the type that is added, so a look at only the hooks Derived itself
    // declares would miss it.
    void LateUpdate() override { m_j.push_back("derived.LateUpdate"); }

protected:
    Journal& m_j;
};

class Derived final : public LateOnlyBase {
public:
    using LateOnlyBase::LateOnlyBase;
    void OnGUI() override { m_j.push_back("derived.OnGUI"); }
};

TEST_F(Frame, EveryHookAComponentTypeOverridesIsCalled) {
    engine().CreateGameObject("P").AddComponent<PrivateHooks>(*journal);
    engine().CreateGameObject("D").AddComponent<Derived>(*journal);
    Step(1, 0.02);
    // The order goes pass by pass, not object by object, and Derived has no lines for FixedUpdate
    // and Update because it overrides neither.
    EXPECT_THAT(*journal, ElementsAre("private.FixedUpdate", "private.Update", "private.LateUpdate",
                                      "derived.LateUpdate", "private.OnGUI", "derived.OnGUI"));
}

TEST_F(Frame, ClockScalesAndCapsTheFrameTime) {
    std::vector<float> fixedDt, updateDt;
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    r.On("FixedUpdate", [&](Recorder& c) { fixedDt.push_back(c.time().deltaTime()); });
    r.On("Update", [&](Recorder& c) {
        updateDt.push_back(c.time().deltaTime());
        c.time().setTimeScale(0.5f); // from the next frame on
    });
    // Reads again after Update changed the scale: the second 0.04 shows that the running frame
    // keeps its delta.
    r.On("LateUpdate", [&](Recorder& c) { updateDt.push_back(c.time().deltaTime()); });
    Step(1, 0.04);
    EXPECT_THAT(updateDt, ElementsAre(0.04f, 0.04f));
    EXPECT_THAT(fixedDt, ElementsAre(0.02f, 0.02f));
    Step(1, 0.04);
    EXPECT_FLOAT_EQ(updateDt.back(), 0.02f);
    EXPECT_FLOAT_EQ(engine().time().unscaledDeltaTime(), 0.04f);
    // 0.04 from the first frame plus 0.04 · 0.5 from the second; the unscaled clock has 0.04 +
    // 0.04.
    EXPECT_FLOAT_EQ(engine().time().time(), 0.06f);
    EXPECT_FLOAT_EQ(engine().time().unscaledTime(), 0.08f);
    EXPECT_THAT(fixedDt, ElementsAre(0.02f, 0.02f, 0.02f)); // still 0.02 of scaled time

    engine().time().setTimeScale(1.f);
    Step(1, 2.0); // a stall: capped to a third of a second
    EXPECT_FLOAT_EQ(engine().time().unscaledDeltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(engine().time().deltaTime(), 1.f / 3.f);
    // The cap does not apply to the real clock: 0.04 + 0.04 + 2.0.
    EXPECT_FLOAT_EQ(engine().time().realtimeSinceStartup(), 2.08f);
    EXPECT_EQ(engine().time().frameCount(), 3);
}

struct FixedCase {
    const char* name;
    double dt;
    float timeScale;
    int frames;
    int steps;
};

class FixedSteps : public Frame, public testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, CatchUpWithScaledTime) {
    const FixedCase& k = GetParam();
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    engine().time().setTimeScale(k.timeScale);
    Step(k.frames, k.dt);
    EXPECT_EQ(r.Count("FixedUpdate"), k.steps);
    EXPECT_EQ(r.Count("Update"), k.frames);
}

// Below the caps, steps are frames · dt · scale / 0.02: HalfSpeed gives 10 · 0.1 · 0.5 / 0.02 =
// 25. A frame of 1.0 is cut to a third of a second, which holds 16 whole steps; three of them give
// 48, not the 50 of a full second, so the rest is dropped. 0.3 at four times the speed asks for 60
// steps and gets 16 too.
INSTANTIATE_TEST_SUITE_P(Frame, FixedSteps,
                         testing::Values(FixedCase{"OnePerFrame", 0.02, 1.f, 10, 10},
                                         FixedCase{"Sixty", 1.0 / 60.0, 1.f, 60, 50},
                                         FixedCase{"Thirty", 1.0 / 30.0, 1.f, 30, 50},
                                         FixedCase{"OddFrames", 0.05, 1.f, 4, 10},
                                         FixedCase{"ThreePerFrame", 0.06, 1.f, 5, 15},
                                         FixedCase{"HalfSpeed", 0.1, 0.5f, 10, 25},
                                         FixedCase{"DoubleSpeed", 0.02, 2.f, 10, 20},
                                         FixedCase{"Paused", 0.02, 0.f, 10, 0},
                                         FixedCase{"CappedAtSixteen", 1.0, 1.f, 3, 48},
                                         FixedCase{"FastForwardCapped", 0.3, 4.f, 2, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, FixedStepsResumeOnTimeAfterAPause) {
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    Step(5, 0.02);
    engine().time().setTimeScale(0.f);
    // Scaled time stands still here, so these 20 frames owe no fixed steps; five frames later the
    // count is 5 + 5.
    Step(20, 0.02);
    EXPECT_EQ(r.Count("FixedUpdate"), 5);
    engine().time().setTimeScale(1.f);
    Step(5, 0.02);
    EXPECT_EQ(r.Count("FixedUpdate"), 10); // no burst for the paused frames
}

TEST_F(Frame, LoadSceneNowInsideAFrameIsANamedMisuse) {
    // This style runs the death test in a freshly started copy of the test program instead of a
    // bare fork, which matters when the process has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine().sceneManager().Register("s", [](Engine&) {});
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    r.On("Update", [](Recorder& c) { c.engine().LoadSceneNow("s"); });
    EXPECT_DEATH(Step(), "LoadSceneNow called inside a frame");
}

/// Reads the engine's clock where a subsystem is called.
class ClockProbe : public EngineSystem {
public:
    ClockProbe(const Time& t, std::vector<std::string>& out) : m_t(t), m_out(out) {}
    void FixedStep(float) override { Read("sys.FixedStep"); }
    void Render() override { Read("sys.Render"); }
    void Read(const char* where) {
        m_out.push_back(fmt::format("{} {:.2f} {:.2f}", where, m_t.time(), m_t.deltaTime()));
    }

private:
    const Time& m_t;
    std::vector<std::string>& m_out;
};

TEST_F(Frame, TheFixedStepReadsTheFixedClockEverythingElseTheFramesClock) {
    std::vector<std::string> readings;
    ClockProbe& probe = engine().AddSystem<ClockProbe>(engine().time(), readings);
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    // hook is captured by value, since the loop variable is gone by the time the lambda runs.
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"})
        r.On(hook, [&probe, hook](Recorder&) { probe.Read(hook); });
    Step(1, 0.05); // fixed steps at 0.02 and 0.04
    // Start runs before the fixed steps yet reads the frame's clock, so the fixed clock covers the
    // steps only and is switched back before Update. The 0.01 left over runs no step.
    EXPECT_THAT(readings,
                ElementsAre("Start 0.05 0.05", "FixedUpdate 0.02 0.02", "sys.FixedStep 0.02 0.02",
                            "FixedUpdate 0.04 0.02", "sys.FixedStep 0.04 0.02", "Update 0.05 0.05",
                            "LateUpdate 0.05 0.05", "sys.Render 0.05 0.05"));
}

} // namespace
} // namespace engine
