// One tween's life, advanced by hand: the values it writes and reports, the order of its
// callbacks, its delay, completing and killing it, and ending quietly once what it is bound to
// has been destroyed.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/tween_kinds.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// The format %g drops trailing zeros, so 1.0 is logged as "1" and 0.125 stays as it is. It keeps
// six significant digits, just enough for the ranks near 120000 to appear whole.
std::string Entry(const char* what, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %g", what, v);
    return buf;
}

/// Writes what it is told into a log that outlives it.
class Recorder : public Component {
public:
    // Has to be set before the first callback. It points at the fixture's log, so entries can
    // still be read once the recorder is destroyed.
    Log* log = nullptr;
    // Optional hook that lets a test act on the tween from inside its own step callback.
    std::function<void()> onStep;
    void Set(float v) { log->push_back(Entry("set", v)); }
    // Logs before calling the hook, so whatever the hook causes appears after this entry.
    void Step(float v) {
        log->push_back(Entry("step", v));
        if (onStep) onStep();
    }
    void StepInt(int v) { log->push_back(Entry("step", v)); }
    // Logs x alone, which is enough because the scales used here are uniform.
    void StepScale(Vector3 v) { log->push_back(Entry("scale", v.x)); }
    void Done() { log->push_back("done"); }
};

class TweenTest : public testing_support::HeadlessFixture {
protected:
    Recorder& MakeRecorder(const std::string& name = "recorder") {
        auto& r = engine().CreateGameObject(name).AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    /// A float tween from 0 to 1 written to `r`, reported to and completing on `r` as well.
    std::unique_ptr<ValueTween<float>> FloatTween(Recorder& r, float duration) {
        // The setter logs "set" and the step callback logs "step", so the order of writing and
        // reporting can be read from the log.
        auto t = std::make_unique<ValueTween<float>>(1, duration, 0, 0.f, 1.f,
                                                     BoundCallback<float>(r, &Recorder::Set));
        t->setOnStep({r, &Recorder::Step});
        t->setOnComplete({r, &Recorder::Done});
        return t;
    }
    // Advances once and returns what that single step logged, since the log is cleared first.
    // Scaled and unscaled time get the same amount. The default of 0.125 is half of a 0.25 s
    // tween.
    Log Advance(Tween& t, float dt = 0.125f) {
        log.clear();
        t.Advance(dt, dt);
        return log;
    }

    Log log;
};

TEST_F(TweenTest, WritesThenReportsEachFrameAndCompletesAfterTheEndValue) {
    Recorder& r = MakeRecorder();
    auto t = FloatTween(r, 0.25f);
    EXPECT_EQ(Advance(*t), (Log{"set 0.5", "step 0.5"}));
    EXPECT_EQ(Advance(*t), (Log{"set 1", "step 1", "done"}));
    EXPECT_TRUE(t->finished());
    EXPECT_TRUE(Advance(*t).empty()) << "a finished tween does nothing";

    // Has no step callback, so the log shows just the write and the completion.
    ValueTween<float> instant(2, 0.f, 0, 3.f, 4.f, {r, &Recorder::Set});
    instant.setOnComplete({r, &Recorder::Done});
    EXPECT_EQ(Advance(instant), (Log{"set 4", "done"})) << "no duration: the end at once";
}

TEST_F(TweenTest, AWholeNumberIsReportedEveryFrameAndEndsOnItsTarget) {
    Recorder& r = MakeRecorder();
    // The setter is left empty: the tween has nothing to write to and still reports its values.
    ValueTween<int> small(1, 1.f, 0, 0, 3, {});
    small.setOnStep({r, &Recorder::StepInt});
    log.clear();
    // Nine steps for a tween that is over after eight, so a ninth entry would show that it ran on.
    // The fourth step stands at exactly 1.5 and is rounded up to 2.
    for (int i = 0; i < 9; ++i)
        small.Advance(0.125f, 0.125f);
    EXPECT_EQ(log,
              (Log{"step 0", "step 1", "step 1", "step 2", "step 2", "step 2", "step 3", "step 3"}))
        << "3/8 of the way per frame, rounded; a value that repeats is still reported";

    // A rank counting up from last place over 1.5 s at 60 frames a second.
    ValueTween<int> rank(2, 1.5f, 0, 120000, 119400, {});
    rank.setOnStep({r, &Recorder::StepInt});
    log.clear();
    int frames = 0;
    while (!rank.finished() && frames < 200) {
        // Each frame takes off 600 / 90 = 6.67, so the first value is 119993.33, rounded to
        // 119993. The 45th frame is exactly halfway, at 119700.
        rank.Advance(1.f / 60.f, 1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 90);
    ASSERT_EQ(log.size(), 90u);
    EXPECT_EQ(log.front(), "step 119993");
    EXPECT_EQ(log[44], "step 119700");
    EXPECT_EQ(log.back(), "step 119400");
}

TEST_F(TweenTest, WaitsOutItsDelayWithoutTouchingTheTarget) {
    Recorder& r = MakeRecorder();
    auto t = FloatTween(r, 0.25f);
    // The step that uses up the delay writes the start value, and movement begins with the next
    // one. The delay of two steps therefore puts the end in the fourth step.
    t->setDelay(0.25f);
    EXPECT_TRUE(Advance(*t).empty());
    EXPECT_EQ(Advance(*t), (Log{"set 0", "step 0"})) << "the delay is over: it starts";
    EXPECT_EQ(Advance(*t), (Log{"set 0.5", "step 0.5"}));
    EXPECT_EQ(Advance(*t), (Log{"set 1", "step 1", "done"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnceAndKillStopsWhereItIs) {
    Recorder& r = MakeRecorder();
    auto completed = FloatTween(r, 1.f);
    Advance(*completed);
    log.clear();
    completed->Complete();
    EXPECT_EQ(log, (Log{"set 1", "step 1", "done"}));
    completed->Complete();
    EXPECT_EQ(log.size(), 3u) << "completes once";

    auto killed = FloatTween(r, 1.f);
    Advance(*killed);
    log.clear();
    killed->Kill();
    // Completing after a kill must stay silent, or a cancelled tween would still jump to its end.
    killed->Complete();
    EXPECT_TRUE(Advance(*killed).empty()) << "no write and no completion after a kill";
    EXPECT_TRUE(log.empty());

    auto itself = FloatTween(r, 1.f);
    // Completing runs the step callback again, which calls Complete a second time from inside the
    // first. That inner call must do nothing, or the two would call each other without end, and
    // the outer Advance must not go on afterwards.
    r.onStep = [&] { itself->Complete(); };
    EXPECT_EQ(Advance(*itself), (Log{"set 0.125", "step 0.125", "set 1", "step 1", "done"}))
        << "completed from its own step callback";
    // The hook refers to a local variable of this test, so it is removed before that variable goes
    // away.
    r.onStep = nullptr;
}

TEST_F(TweenTest, BeginsFromTheScaleItFindsWhenItStartsToMove) {
    Recorder& r = MakeRecorder();
    Transform& target = engine().CreateGameObject("target").transform();
    // No start value is given, only the end.
    ScaleTween t(1, 0.25f, 0, target, Vector3::zero());
    t.setDelay(0.125f);
    t.setEase(Ease::BackIn);
    t.setOnStep({r, &Recorder::StepScale});
    t.Advance(0.0625f, 0.0625f);
    target.setLocalScale(Vector3(2.f, 2.f, 2.f)); // set while the tween still waits
    // This step uses up the delay, and the reported 2 shows that the scale was read now and not
    // when the tween was made.
    EXPECT_EQ(Advance(t, 0.0625f), (Log{"scale 2"}));
    t.Advance(0.0625f, 0.0625f);
    EXPECT_GT(target.localScale().x, 2.f) << "back-in moves away from the end first";
    // More than the 0.1875 s that are left, so the tween has to stop at its end and not run past
    // it.
    t.Advance(0.25f, 0.25f);
    EXPECT_EQ(target.localScale(), Vector3::zero());
    EXPECT_TRUE(t.finished());
}

enum class When { Moving, InDelay, FreedUnseen };
// Indexed by the value of When, so both must keep the same order.
constexpr const char* kWhen[] = {", moving", ", in its delay", ", freed before it advanced again"};

TEST_F(TweenTest, EndsWithoutTouchingAnythingOnceWhatItIsBoundToIsDestroyed) {
    struct Case {
        const char* bound;
        bool scale;       ///< a scale tween on the doomed object, else a setter on its component
        bool ownerDoomed; ///< the doomed object is only an owner given with BindTo
    };
    const std::vector<Case> cases = {
        {"the setter's receiver", false, false},
        {"the scaled transform", true, false},
        {"an owner", false, true},
    };
    for (const Case& c : cases) {
        for (When when : {When::Moving, When::InDelay, When::FreedUnseen}) {
            SCOPED_TRACE(std::string(c.bound) + kWhen[static_cast<int>(when)]);
            // Survives the doomed object and gets the step and completion callbacks, so anything
            // the tween still does shows up in the log.
            Recorder& witness = MakeRecorder("witness");
            GameObject& doomed = engine().CreateGameObject("doomed");
            Recorder& onDoomed = doomed.AddComponent<Recorder>();
            onDoomed.log = &log;
            std::unique_ptr<Tween> t;
            if (c.scale) {
                auto s =
                    std::make_unique<ScaleTween>(1, 1.f, 0, doomed.transform(), Vector3::one());
                s->setOnStep({witness, &Recorder::StepScale});
                t = std::move(s);
            } else {
                // When just the owner is doomed, the values go to the witness, which lives on.
                // Nothing but the BindTo link can then end the tween.
                Recorder& target = c.ownerDoomed ? witness : onDoomed;
                auto v = std::make_unique<ValueTween<float>>(
                    1, 1.f, 0, 0.f, 1.f, BoundCallback<float>(target, &Recorder::Set));
                v->setOnStep({witness, &Recorder::Step});
                if (c.ownerDoomed) v->BindTo(doomed);
                t = std::move(v);
            }
            t->setOnComplete({witness, &Recorder::Done});
            t->setDelay(when == When::InDelay ? 0.5f : 0.f);
            // One step of 0.125 s leaves the tween either moving or still inside its 0.5 s delay.
            Advance(*t);

            // Only marks the object; it is freed during the next Step, which makes the checks
            // before that possible.
            engine().Destroy(doomed);
            // In the third situation these checks are skipped, so that the tween's first step
            // after the destruction comes when the object is already freed.
            if (when != When::FreedUnseen) {
                EXPECT_TRUE(Advance(*t).empty()) << "being destroyed this frame is enough";
                EXPECT_TRUE(t->finished());
                t->Complete();
                EXPECT_TRUE(log.empty()) << "not even Complete writes to it";
            }
            Step(); // the object is freed: a tween that kept a pointer would now read freed memory
            EXPECT_TRUE(Advance(*t).empty());
            EXPECT_TRUE(t->finished());
            // Clears the witness away so that the next round starts without leftovers.
            engine().Destroy(witness.gameObject());
            Step();
        }
    }
}

} // namespace
} // namespace engine
