// Coroutines: when each wait resumes within the frame, nesting, stopping, and routines that
// switch off their own object.
#include <algorithm>
#include <memory>
#include <string>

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

// Drives coroutines frame by frame on a headless engine and judges them by the order of lines in
// one shared journal. The host component writes its hooks there and the routines write their own
// lines, so a line's place shows in which slot of the frame a wait resumed. A routine runs inside
// StartCoroutine up to its first wait and goes on inside Step; starting it from a hook or between
// two steps therefore decides which frame its waits count from. Many tests end with activeCount,
// which shows whether a routine is left over.
class Coroutines : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Recorder* host = nullptr;

    void SetUp() override {
        host = &engine().CreateGameObject("Host").AddComponent<Recorder>(journal, "H");
    }
    void Note(const std::string& line) { journal->push_back(line); }
    /// Starts `routine` on the host in the Update of the next frame.
    template <class F> void StartInNextUpdate(F makeRoutine) { StartInNext("Update", makeRoutine); }
    /// Starts `routine` on the host the next time it gets `hook`.
    template <class F> void StartInNext(const char* hook, F makeRoutine) {
        // The hook fires again and again, FixedUpdate even several times a frame, so the flag lets
        // only the first call start a routine. It lives in the stored lambda itself, hence the
        // capture by value and the mutable; a reference would dangle once this function returns.
        bool started = false;
        host->On(hook, [started, makeRoutine](Recorder& r) mutable {
            if (started) return;
            started = true;
            r.StartCoroutine(makeRoutine());
        });
    }
    /// The journal without FixedUpdate and OnGUI lines, whose number depends on the frame time.
    Journal Lines() const {
        auto endsWith = [](const std::string& l, const std::string& tail) {
            // Must come first: sizes are unsigned, so for a line shorter than the tail the
            // subtraction below would wrap to a huge position and compare would throw.
            return l.size() >= tail.size() &&
                   l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        };
        Journal out;
        for (auto& l : *journal)
            if (!endsWith(l, ".FixedUpdate") && !endsWith(l, ".OnGUI")) out.push_back(l);
        return out;
    }
};

// The name is taken by value because a coroutine's frame keeps copies of its parameters but not of
// what references point to; a temporary string would be gone after the first wait. The journal and
// the engine are references and must outlive the routine.
Coroutine Wait(Journal& j, std::string name, float seconds, bool realtime, Engine& e) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    j.push_back(name + "@" + std::to_string(e.time().frameCount()));
}

struct WaitCase {
    const char* name;
    float timeScale;
    float seconds;
    bool realtime;
    int resumeFrame; ///< at dt = 0.1 s, started in frame 1; 0 = not within 50 frames
    const char* startedIn = "Update";
};

class TimedWait : public Coroutines, public testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWait, ResumesInTheFirstFrameTheTimeHasElapsed) {
    const WaitCase& k = GetParam();
    engine().time().setTimeScale(k.timeScale);
    StartInNext(k.startedIn, [&] { return Wait(*journal, "w", k.seconds, k.realtime, engine()); });
    Step(50, 0.1);
    const Journal resumed = Filter(*journal, "w@");
    if (k.resumeFrame == 0) {
        EXPECT_TRUE(resumed.empty());
        EXPECT_EQ(engine().coroutines().activeCount(), 1u);
    } else {
        EXPECT_THAT(resumed, ElementsAre("w@" + std::to_string(k.resumeFrame)));
    }
}

// In frames of 0.1 s, a wait of 0.3 started in frame 1 takes three more frames and ends in frame
// 4; at half speed each frame adds 0.05, so it takes six more and ends in frame 7. A zero wait
// still costs a frame. From FixedUpdate, 0.1 + 0.25 = 0.35 is first passed at 0.4, in frame 4;
// counted from the first step at 0.02 it would be 0.27 and frame 3.
INSTANTIATE_TEST_SUITE_P(Coroutines, TimedWait,
                         testing::Values(WaitCase{"Scaled", 1.f, 0.3f, false, 4},
                                         WaitCase{"HalfSpeed", 0.5f, 0.3f, false, 7},
                                         WaitCase{"Paused", 0.f, 0.3f, false, 0},
                                         WaitCase{"RealtimeWhilePaused", 0.f, 0.3f, true, 4},
                                         WaitCase{"Zero", 1.f, 0.f, false, 2},
                                         // Counted from the frame's time (0.1), not the step's.
                                         WaitCase{"FromFixedUpdate", 1.f, 0.25f, false, 4,
                                                  "FixedUpdate"}),
                         [](const auto& info) { return std::string(info.param.name); });

Coroutine OneFrame(Journal& j, std::string name) {
    j.push_back(name + ".begin");
    co_await NextFrame{};
    j.push_back(name + ".next");
    co_await NextFrame{};
    j.push_back(name + ".end");
}

TEST_F(Coroutines, NextFrameResumesAfterUpdateAndBeforeLateUpdateOfTheNextFrame) {
    // Drops what the journal received while SetUp built the host, so the list starts at f1.
    journal->clear();
    StartInNextUpdate([&] { return OneFrame(*journal, "co"); });
    Note("f1");
    Step();
    Note("f2");
    Step();
    Note("f3");
    Step();
    EXPECT_THAT(Lines(), ElementsAre("f1", "H.Start", "H.Update", "co.begin", "H.LateUpdate", "f2",
                                     "H.Update", "co.next", "H.LateUpdate", "f3", "H.Update",
                                     "co.end", "H.LateUpdate"));
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

TEST_F(Coroutines, OneFrameWaitsResumeBeforeElapsedTimedWaits) {
    // The timed wait was started first and elapses in frame 2, yet the one-frame wait goes first.
    StartInNextUpdate([&] { return Wait(*journal, "timed", 0.f, false, engine()); });
    Step();
    host->StartCoroutine(OneFrame(*journal, "frame"));
    Step();
    // Without this, a missing timed line would leave its iterator at end() and the comparison
    // below would pass for nothing.
    ASSERT_EQ(Filter(*journal, "timed@").size(), 1u);
    const auto timed = std::find(journal->begin(), journal->end(), "timed@2");
    const auto frame = std::find(journal->begin(), journal->end(), "frame.next");
    EXPECT_LT(frame, timed);
}

Coroutine EndOfFrame(Journal& j) {
    j.push_back("co.begin");
    co_await WaitForEndOfFrame{};
    j.push_back("co.endOfFrame");
    co_await WaitForEndOfFrame{};
    j.push_back("co.secondEndOfFrame");
}

TEST_F(Coroutines, WaitForEndOfFrameResumesAfterTheWholeFrameBeforeDestroyedObjectsGo) {
    GameObject& victim = engine().CreateGameObject("Victim");
    victim.AddComponent<Recorder>(journal, "V");
    host->On("Update", [&](Recorder& r) {
        // Acts in the first frame only. In the second the captured victim reference dangles, so
        // the lines below must not be reached.
        if (r.Count("Update") != 1) return;
        r.StartCoroutine(EndOfFrame(*journal));
        r.engine().Destroy(victim);
    });
    journal->clear();
    Note("f1");
    Step(1, 0.02); // one fixed step per frame
    Note("f2");
    Step(1, 0.02);
    // V has a Start but no Update: H comes first in the pass and destroys it before its turn,
    // while its OnDisable and OnDestroy wait until the end-of-frame routine has run.
    EXPECT_THAT(Lines(), ElementsAre("f1", "H.Start", "V.Start", "H.Update", "co.begin",
                                     "H.LateUpdate", "co.endOfFrame", "V.OnDisable", "V.OnDestroy",
                                     "f2", "H.Update", "H.LateUpdate", "co.secondEndOfFrame"));
    // The fixed step of the next frame comes after the first end of frame.
    const auto eof = std::find(journal->begin(), journal->end(), "co.endOfFrame");
    // Searches the raw journal, since Lines() leaves FixedUpdate out.
    EXPECT_NE(std::find(eof, journal->end(), "H.FixedUpdate"), journal->end());
}

// Writes its line when the coroutine frame holding it is destroyed, which makes the release of a
// routine's locals visible whether it ended or was stopped.
struct Guard {
    Journal* j;
    std::string name;
    ~Guard() { j->push_back(name + ".released"); }
};

Coroutine Inner(Journal& j, std::string name, int frames) {
    Guard g{&j, name};
    j.push_back(name + ".begin");
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    j.push_back(name + ".end");
}

Coroutine Outer(Journal& j) {
    j.push_back("outer.begin");
    co_await Inner(j, "a", 1);
    j.push_back("outer.between");
    co_await Inner(j, "none", 0); // never suspends
    co_await Inner(j, "b", 2);
    j.push_back("outer.end");
}

TEST_F(Coroutines, AwaitingARoutineRunsItNestedAndResumesTheCallerWhenItEnds) {
    Step();
    host->StartCoroutine(Outer(*journal));
    Note("f2");
    Step();
    Note("f3");
    Step();
    Note("f4");
    Step();
    Journal routine;
    for (auto& l : *journal)
        if (l.rfind("H.", 0) != 0) routine.push_back(l);
    // The routine starts between frames 1 and 2, so the single wait of "a" ends in frame 2. The
    // one with no frames finishes at once, "b" starts in that same frame, and its two waits take
    // it to frame 4.
    EXPECT_THAT(routine, ElementsAre("outer.begin", "a.begin", "f2", "a.end", "a.released",
                                     "outer.between", "none.begin", "none.end", "none.released",
                                     "b.begin", "f3", "f4", "b.end", "b.released", "outer.end"));
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

TEST_F(Coroutines, StopCoroutineStopsOnlyThatRoutineAndFreesItsNestedFrames) {
    Step();
    // Stays suspended inside the nested "a", so stopping it has two coroutine frames to free.
    CoroutineHandle outer = host->StartCoroutine(Outer(*journal));
    CoroutineHandle other = host->StartCoroutine(OneFrame(*journal, "other"));
    ASSERT_TRUE(outer);
    ASSERT_TRUE(other);
    host->StopCoroutine(outer);
    // Stopping releases the nested routine's frame (its locals) at once.
    EXPECT_THAT(Filter(*journal, "a."), ElementsAre("a.begin", "a.released"));
    host->StopCoroutine(outer);             // twice is harmless
    host->StopCoroutine(CoroutineHandle{}); // so is an empty handle
    Step(3);
    EXPECT_THAT(Filter(*journal, "outer."), ElementsAre("outer.begin"));
    EXPECT_THAT(Filter(*journal, "other."), ElementsAre("other.begin", "other.next", "other.end"));
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

Coroutine SwitchOffOwner(Journal& j, Component& owner, bool destroy) {
    j.push_back("co.begin");
    co_await NextFrame{};
    j.push_back("co.before");
    if (destroy)
        owner.engine().Destroy(owner.gameObject());
    else
        owner.gameObject().SetActive(false);
    j.push_back("co.after"); // runs on to its next wait, then never again
    co_await NextFrame{};
    j.push_back("co.resumed");
}

TEST_F(Coroutines, RoutineThatSwitchesOffItsOwnObjectStopsForGood) {
    Step();
    host->StartCoroutine(SwitchOffOwner(*journal, *host, false));
    host->StartCoroutine(OneFrame(*journal, "sibling")); // same owner: stops too
    // The first of these frames resumes the switching routine, which turns the object off before
    // the sibling's turn; sibling.next is therefore never written.
    Step(2);
    // Enabling the object again must not revive the stopped routines.
    host->gameObject().SetActive(true);
    Step(3);
    EXPECT_THAT(Filter(*journal, "co."), ElementsAre("co.begin", "co.before", "co.after"));
    EXPECT_THAT(Filter(*journal, "sibling."), ElementsAre("sibling.begin"));
    EXPECT_EQ(host->Count("OnDisable"), 1);
    EXPECT_EQ(host->Count("OnEnable"), 2);
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

TEST_F(Coroutines, RoutineThatDestroysItsOwnObjectEndsWithIt) {
    Step();
    // host is a raw pointer and dangles once the object is destroyed; the Ref can still be asked.
    const Ref<GameObject> owner(host->gameObject());
    host->StartCoroutine(SwitchOffOwner(*journal, *host, true));
    Step(3);
    EXPECT_FALSE(owner);
    EXPECT_THAT(Filter(*journal, "co."), ElementsAre("co.begin", "co.before", "co.after"));
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

Coroutine AwaitFlag(Journal& j, std::shared_ptr<const bool> flag, Engine& e) {
    co_await WaitForFlag{std::move(flag)};
    j.push_back("flag@" + std::to_string(e.time().frameCount()));
}

class FlagWait : public Coroutines, public testing::WithParamInterface<float> {};

TEST_P(FlagWait, ResumesInTheSlotOfTheFrameWhoseQueueSetTheFlagWhateverTheTimeScale) {
    engine().time().setTimeScale(GetParam());
    auto flag = std::make_shared<bool>(false);
    Step();
    host->StartCoroutine(AwaitFlag(*journal, flag, engine()));
    // Frames 2 to 21 pass with the flag down, which makes the next one number 22.
    Step(20, 0.1);
    EXPECT_TRUE(Filter(*journal, "flag@").empty());
    engine().mainThread().Post([flag] { *flag = true; }); // set at the start of frame 22
    Step(3, 0.1);
    EXPECT_THAT(Filter(*journal, "flag@"), ElementsAre("flag@22"));
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Coroutines, FlagWait, testing::Values(1.f, 0.f),
                         [](const auto& info) { return info.param > 0 ? "Running" : "Paused"; });

TEST_F(Coroutines, FlagWaitKeepsTheFlagAliveAndDoesNotWaitWhenItIsSetOrMissing) {
    Step();
    auto flag = std::make_shared<bool>(false);
    const std::weak_ptr<bool> watch = flag;
    host->StartCoroutine(AwaitFlag(*journal, std::move(flag), engine()));
    EXPECT_FALSE(watch.expired()); // only the waiting routine holds it now
    host->StartCoroutine(AwaitFlag(*journal, std::make_shared<bool>(true), engine()));
    host->StartCoroutine(AwaitFlag(*journal, nullptr, engine()));
    // Both wrote their line inside StartCoroutine: no Step came between, and the frame count is
    // still 1. A null flag counts as set.
    EXPECT_THAT(Filter(*journal, "flag@"), ElementsAre("flag@1", "flag@1"));
    host->StopAllCoroutines();
    EXPECT_TRUE(watch.expired());
}

TEST_F(Coroutines, StartingOnAnInactiveObjectFailsWithAnError) {
    host->gameObject().SetActive(false);
    LogCapture log;
    // Making the coroutine runs none of its body; since the start is refused, not even co.begin is
    // written.
    CoroutineHandle h = host->StartCoroutine(OneFrame(*journal, "co"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
    EXPECT_TRUE(Filter(*journal, "co.").empty());
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

} // namespace
} // namespace engine
