// Lifecycle of objects and components: the order of the callbacks as objects are built,
// activated, disabled, destroyed and carried through scene loads.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/math_matchers.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Filter;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::SameRotation;
using testing_support::VecNear;
using testing_support::Without;
using testing_support::WithoutFrameCalls;

// Shared ground for the tests below. Each recorder writes "label.Callback" lines into one journal,
// so the order between objects can be checked as a plain list of strings. Every recorder is handed
// the same shared pointer, because the members here are destroyed before the base fixture and
// callbacks may still come while its engine goes down.
class Lifecycle : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // Outside a scene build the component wakes inside this call, so its Awake and OnEnable lines
    // are in the journal before the caller gets the reference. During a build they wait until the
    // build is done.
    Recorder& Record(GameObject& go, const std::string& label) {
        return go.AddComponent<Recorder>(journal, label);
    }
    /// Steps one frame with a marker line in front of it, so a test can tell frames apart.
    void Frame(const std::string& mark) {
        // The mark has to go in before the step, otherwise the frame's own lines would land in the
        // slice before it.
        journal->push_back(mark);
        Step();
    }
    /// The journal lines after the marker `from` up to the marker `to` (or the end), without
    /// FixedUpdate, whose count depends on the frame time.
    Journal Slice(const std::string& from, const std::string& to = "") const {
        // Finds the first line equal to the mark, so a mark should be used once per journal. The
        // search for `to` begins on `from` itself, so the two must differ. A missing `from` gives
        // an empty journal, a missing `to` gives everything up to the end.
        auto b = std::find(journal->begin(), journal->end(), from);
        auto e = to.empty() ? journal->end() : std::find(b, journal->end(), to);
        return Without(Journal(b == journal->end() ? b : b + 1, e), "FixedUpdate");
    }
    Journal All() const { return Without(*journal, "FixedUpdate"); }
};

// Counts before it waits, so the first tick comes inside StartCoroutine and one more with each
// frame: started and then stepped twice, it stands at 3. The counter is held by reference and has
// to outlive every resumption.
Coroutine CountFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// Waking goes object by object and, within an object, in the order the components were added, with
// Awake and OnEnable of one component back to back. Start is put off to the first frame.
TEST_F(Lifecycle, BuiltSceneWakesEverythingBeforeAnyStart) {
    BuildScene("s", [this](Engine& e) {
        GameObject& a = e.CreateGameObject("A");
        Record(a, "A1");
        Record(a, "A2");
        Record(e.CreateGameObject("B"), "B");
    });
    EXPECT_THAT(*journal, ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable",
                                      "B.Awake", "B.OnEnable"));
    journal->clear();
    Step(); // 1/60 s: no fixed step yet
    // Each phase runs across all objects before the next phase begins: B.Start comes before
    // A1.Update, although A1 was made first.
    EXPECT_THAT(*journal, ElementsAre("A1.Start", "A2.Start", "B.Start", "A1.Update", "A2.Update",
                                      "B.Update", "A1.LateUpdate", "A2.LateUpdate", "B.LateUpdate",
                                      "A1.OnGUI", "A2.OnGUI", "B.OnGUI"));
    // Three more frames must not start anything again, so the count stays at the one Start from
    // the first frame.
    Step(3);
    EXPECT_EQ(Filter(*journal, "A1.Start").size(), 1u);
}

TEST_F(Lifecycle, AwakeOfABuiltSceneSeesObjectsMadeLaterInTheBuild) {
    bool sawB = false;
    BuildScene("s", [&](Engine& e) {
        // The hook is attached after the component was added, which is early enough only because a
        // build holds Awake back. If A woke on being added, the hook would be missed and B would
        // not exist yet.
        Record(e.CreateGameObject("A"), "A").On("Awake", [&](Recorder& r) {
            sawB = r.engine().Find("B") != nullptr;
        });
        e.CreateGameObject("B");
    });
    EXPECT_TRUE(sawB);
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    Recorder& r = Record(engine().CreateGameObject("A"), "A");
    // Awake and OnEnable have already run at this point; only Start is still owed.
    r.setEnabled(false);
    Step(2);
    EXPECT_EQ(r.Count("Start"), 0);
    r.setEnabled(true);
    Frame("on");
    // The OnEnable from setEnabled(true) lies before the mark and so outside the slice. The owed
    // Start comes in the same frame as the first Update, ahead of it.
    EXPECT_THAT(Slice("on"), ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"));
}

TEST_F(Lifecycle, AnObjectPutAwayBeforeItsFirstFrameStartsOnceWhenBack) {
    engine::GameObject& a = engine().CreateGameObject("A");
    Recorder& r = Record(a, "A");
    a.SetActive(false);
    Step(2);
    EXPECT_EQ(r.Count("Start"), 0);
    // Switching on, off and on again before any frame passes checks that the owed Start is neither
    // lost nor queued twice: the next frame must show exactly one.
    a.SetActive(true);
    a.SetActive(false);
    a.SetActive(true);
    Frame("back");
    EXPECT_THAT(Slice("back"), ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"));
    Step(2);
    EXPECT_EQ(r.Count("Start"), 1);
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesAtOnceStartsThisFrameUpdatesNextFrame) {
    const Prefab& spawn =
        engine().resources().Register("Spawned", [this](GameObject& root) { Record(root, "P"); });
    Recorder& s = Record(engine().CreateGameObject("Spawner"), "S");
    s.On("Update", [&](Recorder& r) {
        // The count already includes the running call, so this lets the body through in frame2
        // only and leaves one spawn to follow.
        if (r.Count("Update") != 2) return;
        engine().Instantiate(spawn);
        r.Mark("Instantiated");
        // Added to an object that is already live, the component wakes within the call, which is
        // why C's lines stand between the two marks in the expected list.
        r.gameObject().AddComponent<Recorder>(journal, "C");
        r.Mark("Added");
    });
    Frame("frame1");
    Frame("frame2");
    Frame("frame3");
    // Both newcomers miss the Update pass they were born in, yet are started before LateUpdate and
    // take part in the rest of the frame. No P.Update or C.Update may show up here.
    EXPECT_THAT(Slice("frame2", "frame3"),
                ElementsAre("S.Update", "P.Awake", "P.OnEnable", "S.Instantiated", "C.Awake",
                            "C.OnEnable", "S.Added", "P.Start", "C.Start", "S.LateUpdate",
                            "P.LateUpdate", "C.LateUpdate", "S.OnGUI", "P.OnGUI", "C.OnGUI"));
    // From the next frame on they run like any other component, with Update first and no second
    // Start.
    EXPECT_THAT(Filter(Slice("frame3"), "P."), ElementsAre("P.Update", "P.LateUpdate", "P.OnGUI"));
    EXPECT_THAT(Filter(Slice("frame3"), "C."), ElementsAre("C.Update", "C.LateUpdate", "C.OnGUI"));
}

TEST_F(Lifecycle, ObjectUnderAnInactiveParentWakesWhenFirstActivated) {
    GameObject* parent = nullptr;
    BuildScene("s", [&](Engine& e) {
        parent = &e.CreateGameObject("Parent");
        Record(*parent, "P");
        Record(e.CreateGameObject("Child", &parent->transform()), "C");
        // Switched off while still in the build, before anything was woken, so parent and child
        // both stay without Awake as long as the parent is off.
        parent->SetActive(false);
    });
    Step(3);
    EXPECT_THAT(*journal, IsEmpty());

    // Waking happens inside this call, parent before child, as the "activated" line after the four
    // wake lines shows. Start still waits for the next frame.
    parent->SetActive(true);
    journal->push_back("activated");
    Frame("next");
    EXPECT_THAT(All(), ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "activated",
                                   "next", "P.Start", "C.Start", "P.Update", "C.Update",
                                   "P.LateUpdate", "C.LateUpdate", "P.OnGUI", "C.OnGUI"));
}

TEST_F(Lifecycle, DeactivationStopsUpdatesAndCoroutinesForGood) {
    GameObject& parent = engine().CreateGameObject("Parent");
    Recorder& p = Record(parent, "P");
    GameObject& child = engine().CreateGameObject("Child", &parent.transform());
    Recorder& c = Record(child, "C");
    GameObject& hidden = engine().CreateGameObject("Hidden", &parent.transform());
    Record(hidden, "H");
    // Hidden has been awake and is now off by its own flag, so toggling the parent must leave it
    // alone both ways.
    hidden.SetActive(false);
    int parentTicks = 0, childTicks = 0;
    Step();
    // Started after one frame has passed. Each counter gets one tick here and two from the
    // following Step(2), which makes the 3 asserted below.
    p.StartCoroutine(CountFrames(parentTicks));
    c.StartCoroutine(CountFrames(childTicks));
    Step(2);
    ASSERT_EQ(parentTicks, 3);
    ASSERT_EQ(childTicks, 3);

    journal->push_back("off");
    parent.SetActive(false);
    // Only where activeInHierarchy really changes: the hidden child was already off.
    EXPECT_THAT(Slice("off"), ElementsAre("P.OnDisable", "C.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    // Deactivating the parent changes the child's effective state only; its own flag stays on, and
    // that is what brings it back with the parent.
    EXPECT_TRUE(child.activeSelf());
    Frame("inactive");
    EXPECT_THAT(Slice("inactive"), IsEmpty());

    journal->push_back("on");
    parent.SetActive(true);
    Frame("active");
    // Coming back gives OnEnable but no second Awake or Start, and nothing for the hidden child,
    // whose own flag is still off.
    EXPECT_THAT(Slice("on", "active"), ElementsAre("P.OnEnable", "C.OnEnable"));
    EXPECT_THAT(Slice("active"), ElementsAre("P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                                             "P.OnGUI", "C.OnGUI"));
    Step(3);
    // The counters still read 3 after four active frames: deactivation ended the coroutines rather
    // than pausing them, and the scheduler holds none of them any more.
    EXPECT_EQ(parentTicks, 3);
    EXPECT_EQ(childTicks, 3);
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesButKeepsItsCoroutines) {
    Recorder& r = Record(engine().CreateGameObject("A"), "A");
    Step();
    int ticks = 0;
    r.StartCoroutine(CountFrames(ticks));
    journal->push_back("off");
    r.setEnabled(false);
    Step(3);
    EXPECT_THAT(Slice("off"), ElementsAre("A.OnDisable"));
    // One tick at the start and three from the frames spent disabled. A coroutine follows the
    // state of its object, not the enabled flag of the component that started it.
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(r.isActiveAndEnabled());

    journal->push_back("on");
    r.setEnabled(true);
    Frame("frame");
    EXPECT_THAT(Slice("on"),
                ElementsAre("A.OnEnable", "frame", "A.Update", "A.LateUpdate", "A.OnGUI"));
    // The one frame after enabling adds a single tick, so the coroutine was neither restarted nor
    // doubled.
    EXPECT_EQ(ticks, 5);
}

TEST_F(Lifecycle, DestroyRunsFarewellsForTheHierarchyAndRemovesAtTheEndOfTheFrame) {
    GameObject& root = engine().CreateGameObject("Root");
    Record(root, "R");
    GameObject& child = engine().CreateGameObject("Child", &root.transform());
    Recorder& c = Record(child, "C");
    GameObject& hidden = engine().CreateGameObject("Hidden", &child.transform());
    Record(hidden, "H"); // awake once, then switched off: OnDestroy but no OnDisable
    hidden.SetActive(false);
    GameObject& never = engine().CreateGameObject("Never", &root.transform());
    never.SetActive(false);
    Record(never, "N"); // never awake: no farewells at all
    Step();

    // These handles test false once their target has been removed, so the test can ask about
    // objects that may be gone without touching them.
    const Ref<GameObject> rootRef(root), childRef(child);
    const Ref<Recorder> recorderRef(c);
    bool aliveInFrame = false;
    // The killer is made last and so updates after R and C. That is why both still show one Update
    // in the destroying frame but no LateUpdate or OnGUI.
    Record(engine().CreateGameObject("Killer"), "K").On("Update", [&](Recorder&) {
        if (!rootRef) return;
        engine().Destroy(*rootRef);
        // Read right after Destroy: the objects are only marked and still usable for the rest of
        // the frame, while the references turn false at its end.
        aliveInFrame = static_cast<bool>(childRef) && rootRef->destroying();
    });
    // Drops the wake lines and H's earlier OnDisable, so that the lists below hold only what the
    // destroying frame caused.
    journal->clear();
    Frame("destroy");
    EXPECT_TRUE(aliveInFrame);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(engine().Find("Root"), nullptr);
    // The doomed ones get no updates after Destroy.
    EXPECT_THAT(Filter(All(), "R."), ElementsAre("R.Update", "R.OnDisable", "R.OnDestroy"));
    EXPECT_THAT(Filter(All(), "C."), ElementsAre("C.Update", "C.OnDisable", "C.OnDestroy"));
    EXPECT_THAT(Filter(*journal, "H."), ElementsAre("H.OnDestroy"));
    EXPECT_THAT(Filter(*journal, "N."), IsEmpty());
    EXPECT_EQ(engine().objectCount(), 1u); // the killer
}

// Being marked for destruction is not settled at the moment of the call: whatever hangs under the
// parent when the frame ends goes too, whether it was created there afterwards or moved in from
// elsewhere.
TEST_F(Lifecycle, ChildAttachedToADestroyedParentGoesWithIt) {
    GameObject& parent = engine().CreateGameObject("Parent");
    GameObject& moved = engine().CreateGameObject("Moved");
    Record(moved, "M");
    Step();
    engine().Destroy(parent);
    GameObject& late = engine().CreateGameObject("Late", &parent.transform());
    Record(late, "L");
    moved.transform().SetParent(&parent.transform());
    const Ref<GameObject> lateRef(late), movedRef(moved);
    Step();
    EXPECT_FALSE(lateRef);
    EXPECT_FALSE(movedRef);
    EXPECT_EQ(engine().objectCount(), 0u);
    // Exactly one farewell each, although both joined the hierarchy after the parent had been
    // marked.
    EXPECT_EQ(Filter(*journal, "L.OnDestroy").size(), 1u);
    EXPECT_EQ(Filter(*journal, "M.OnDestroy").size(), 1u);
    journal->clear();
    // Two further frames with an empty journal show that no update list still holds the removed
    // components.
    Step(2);
    EXPECT_THAT(*journal, IsEmpty());
}

// Uses no fixture because the engine's destructor is the thing under test, so the engine has to
// die inside the test body while the journal and the log capture live on.
TEST(LifecycleShutdown, EngineTeardownSaysFarewellToEverythingIncludingWhatFarewellsSpawn) {
    auto journal = std::make_shared<Journal>();
    // A farewell that spawns another of itself must not keep the teardown going for ever.
    std::function<void(Recorder&)> respawn = [&respawn, journal](Recorder& r) {
        r.engine()
            .CreateGameObject("Echo")
            .AddComponent<Recorder>(journal, "Echo")
            .On("OnDestroy", respawn);
    };
    // Declared ahead of the engine so that it is still listening when teardown logs its error.
    LogCapture log;
    {
        Engine e;
        GameObject& bike = e.CreateGameObject("Bike");
        bike.AddComponent<Recorder>(journal, "Bike").On("OnDestroy", [journal](Recorder& r) {
            GameObject& debris = r.engine().CreateGameObject("Debris");
            debris.AddComponent<Recorder>(journal, "Debris");
        });
        e.CreateGameObject("Echo").AddComponent<Recorder>(journal, "Echo").On("OnDestroy", respawn);
        // Surviving scene loads does not mean surviving the engine: the bike must get its
        // farewells at teardown all the same.
        e.DontDestroyOnLoad(bike);
        e.Step(0.02);
        // Last statement before the engine is destroyed, which leaves only teardown lines in the
        // journal.
        journal->clear();
    }
    EXPECT_THAT(Filter(*journal, "Bike."), ElementsAre("Bike.OnDisable", "Bike.OnDestroy"));
    // Debris is born in the middle of teardown and still goes through the full pair of wake and
    // farewell calls. It gets no Start, since no frame follows.
    EXPECT_THAT(Filter(*journal, "Debris."), ElementsAre("Debris.Awake", "Debris.OnEnable",
                                                         "Debris.OnDisable", "Debris.OnDestroy"));
    // The first echo and at least one of its successors said farewell before the chain was cut,
    // and the cut is reported with the object's name.
    EXPECT_GE(Filter(*journal, "Echo.OnDestroy").size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Echo'"));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject& go = engine().CreateGameObject("A");
    Recorder& keep = Record(go, "Keep");
    Recorder& gone = Record(go, "Gone");
    const Ref<Recorder> goneRef(gone);
    Step();
    journal->clear();
    // Like an object, a single component is only marked here: its farewells come in the next step,
    // but lookups already have to give the one that stays.
    engine().Destroy(gone);
    EXPECT_EQ(go.GetComponent<Recorder>(), &keep);
    Step();
    EXPECT_FALSE(goneRef);
    EXPECT_THAT(Filter(*journal, "Gone."), ElementsAre("Gone.OnDisable", "Gone.OnDestroy"));
    EXPECT_EQ(go.components().size(), 2u); // Transform and Keep
    // Two frames have run, yet the count is 1, because it is taken from the journal and that was
    // cleared after the first.
    EXPECT_EQ(keep.Count("Update"), 1);
}

// The delay runs in scaled time: at time scale 0.5 a frame of 0.1 s counts as 0.05 s, so a delay
// of 0.5 s takes 10 frames.
struct DelayedDestroyCase {
    float timeScale;
    float delay;
    int framesAlive; ///< at dt = 0.1 s; -1 = still there after 100 frames
};

class DelayedDestroy : public Lifecycle, public testing::WithParamInterface<DelayedDestroyCase> {};

TEST_P(DelayedDestroy, WaitsForScaledTime) {
    const DelayedDestroyCase& k = GetParam();
    GameObject& go = engine().CreateGameObject("Doomed");
    Record(go, "D");
    const Ref<GameObject> ref(go);
    engine().time().setTimeScale(k.timeScale);
    engine().Destroy(go, k.delay);
    int frames = 0;
    // The limit of 100 frames ends the loop for the case in which scaled time stands still and the
    // object stays.
    while (ref && frames < 100) {
        Step(1, 0.1);
        ++frames;
    }
    if (k.framesAlive < 0) {
        EXPECT_TRUE(ref);
        EXPECT_EQ(Filter(*journal, "D.OnDestroy").size(), 0u);
    } else {
        EXPECT_EQ(frames, k.framesAlive);
        // Only the last two lines are compared, so the check holds whether or not the object got
        // as far as Start. The size assertion before it keeps `end() - 2` inside the journal.
        const Journal calls = WithoutFrameCalls(*journal);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_THAT(Journal(calls.end() - 2, calls.end()),
                    ElementsAre("D.OnDisable", "D.OnDestroy"));
        EXPECT_EQ(Filter(*journal, "D.OnDestroy").size(), 1u);
    }
}

// At full speed 0.5 s is 5 frames of 0.1 s, at half speed 10, and at scale 0 the delay never runs
// out. With no delay the count is 1 rather than 0, because removal waits for the end of the next
// frame.
INSTANTIATE_TEST_SUITE_P(Lifecycle, DelayedDestroy,
                         testing::Values(DelayedDestroyCase{1.f, 0.5f, 5},
                                         DelayedDestroyCase{0.5f, 0.5f, 10},
                                         DelayedDestroyCase{0.f, 0.5f, -1},
                                         DelayedDestroyCase{1.f, 0.f, 1}));

// Follows one load from the request in Update to the frame after it. The kept root takes its child
// along, everything else is said farewell to, and only then does the new scene wake.
TEST_F(Lifecycle, LoadSceneKeepsOnlyDontDestroyOnLoadRootsAndDoesNotWakeThemAgain) {
    Ref<GameObject> kept, keptChild, dropped;
    engine().sceneManager().Register(
        "second", [this](Engine& e) { Record(e.CreateGameObject("Fresh"), "F"); });
    BuildScene("first", [&](Engine& e) {
        GameObject& k = e.CreateGameObject("Kept");
        Record(k, "K");
        GameObject& kc = e.CreateGameObject("KeptChild", &k.transform());
        Record(kc, "KC");
        e.DontDestroyOnLoad(k);
        GameObject& d = e.CreateGameObject("Dropped");
        Record(d, "D");
        kept = k;
        keptChild = kc;
        dropped = d;
    });
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad(), 0.25f);

    journal->clear();
    // Added outside the build, so Loader wakes at once, before the "load" mark, and starts in the
    // frame that follows. It sits on the object that the load will remove.
    Record(*dropped, "Loader").On("Update", [](Recorder& r) {
        r.engine().sceneManager().LoadScene("second");
        r.Mark("asked");
    });
    Frame("load");
    EXPECT_EQ(engine().sceneManager().GetActiveScene().name, "second");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(dropped);
    // The switch comes at the very end of the frame, so the new scene has not yet lived through
    // any time.
    EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad(), 0.f);
    // The load waits for the end of the frame: everyone still updates in it.
    EXPECT_THAT(WithoutFrameCalls(*journal),
                ElementsAre("Loader.Awake", "Loader.OnEnable", "load", "Loader.Start",
                            "Loader.asked", "D.OnDisable", "D.OnDestroy", "Loader.OnDisable",
                            "Loader.OnDestroy", "F.Awake", "F.OnEnable"));
    EXPECT_EQ(Filter(*journal, "K.LateUpdate").size(), 1u);

    journal->clear();
    Step(1, 0.25);
    // Only the newcomer is started; the kept objects had their Start in the first scene and simply
    // go on updating.
    EXPECT_THAT(WithoutFrameCalls(*journal), ElementsAre("F.Start"));
    EXPECT_THAT(Filter(All(), "K."), ElementsAre("K.Update", "K.LateUpdate", "K.OnGUI"));
    EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad(), 0.25f);
}

TEST_F(Lifecycle, InstantiateCopiesPlacementAndActiveFlagFromAnObjectBuiltFromATemplate) {
    // The callback is the recipe for one instance: it gets an empty root and fills it in. The
    // offset it sets on the root is what an instance without an explicit position keeps.
    const Prefab& crate = engine().resources().Register("Props/Crate", [this](GameObject& root) {
        root.transform().setLocalPosition({0.f, 1.f, 0.f});
        Record(root, "Crate");
        engine()
            .CreateGameObject("Lid", &root.transform())
            .transform()
            .setLocalPosition({0.f, 0.5f, 0.f});
    });
    EXPECT_EQ(engine().resources().Load("Props/Crate"), &crate);

    GameObject& holder = engine().CreateGameObject("Holder");
    holder.transform().setPosition({10.f, 0.f, 0.f});

    // With only a parent given, the template's own placement is taken as local: holder (10, 0, 0)
    // plus (0, 1, 0) gives the world position (10, 1, 0), and the lid sits another 0.5 higher.
    GameObject& plain = engine().Instantiate(crate, &holder.transform());
    // The instance is named after the last part of the path "Props/Crate".
    EXPECT_EQ(plain.name(), "Crate");
    EXPECT_EQ(plain.prefab(), &crate);
    EXPECT_EQ(plain.transform().localPosition(), Vector3(0.f, 1.f, 0.f));
    EXPECT_THAT(plain.transform().position(), VecNear({10.f, 1.f, 0.f}));
    ASSERT_NE(plain.transform().Find("Lid"), nullptr);
    EXPECT_THAT(plain.transform().Find("Lid")->position(), VecNear({10.f, 1.5f, 0.f}));

    const Quaternion turned = Quaternion::Euler(0.f, 90.f, 0.f);
    // Here position and rotation are world values even though a parent is given: under a holder at
    // x = 10, landing at world x = 1 means a local x of -9.
    GameObject& placed =
        engine().Instantiate(crate, Vector3(1.f, 2.f, 3.f), turned, &holder.transform());
    EXPECT_THAT(placed.transform().position(), VecNear({1.f, 2.f, 3.f}));
    EXPECT_THAT(placed.transform().rotation(), SameRotation(turned));

    // A template object in the scene: moved, renamed and switched off by hand.
    placed.transform().setLocalScale({2.f, 2.f, 2.f});
    placed.setName("Template");
    placed.SetActive(false);
    // Cleared after the switch-off, so the OnDisable of the template object does not blur the
    // check that copying wakes nothing.
    journal->clear();
    // The copy is built from the same prefab and then takes name, local placement and active flag
    // from the object. It has no parent, so the local position (-9, 2, 3) is now also its world
    // position.
    GameObject& copy = engine().Instantiate(placed);
    EXPECT_EQ(copy.prefab(), &crate);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_EQ(copy.transform().localPosition(), placed.transform().localPosition());
    EXPECT_THAT(copy.transform().localRotation(), SameRotation(placed.transform().localRotation()));
    EXPECT_EQ(copy.transform().localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_THAT(*journal, IsEmpty()); // inactive: not woken

    // The explicit position and rotation replace those of the source, while scale and the inactive
    // flag are still carried over, here from a copy of a copy.
    GameObject& lit = engine().Instantiate(copy, Vector3(0.f, 0.f, 7.f), Quaternion::identity());
    EXPECT_THAT(lit.transform().position(), VecNear({0.f, 0.f, 7.f}));
    EXPECT_EQ(lit.transform().localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(lit.activeSelf());
    copy.SetActive(true);
    // One pair of lines only: `lit` bears the same label but is still off, so it stays asleep.
    EXPECT_THAT(*journal, ElementsAre("Crate.Awake", "Crate.OnEnable"));
}

TEST_F(Lifecycle, InstantiateWakesTheWholeTemplateBeforeItReturns) {
    const Prefab& bike = engine().resources().Register("Bike", [this](GameObject& root) {
        Record(root, "Body");
        Record(engine().CreateGameObject("Wheel", &root.transform()), "Wheel");
    });
    Step();
    // The wheel is made inside the recipe, and both objects have to be awake before the caller
    // gets the instance; Start is left for the next frame.
    engine().Instantiate(bike);
    journal->push_back("returned");
    EXPECT_THAT(*journal, ElementsAre("Body.Awake", "Body.OnEnable", "Wheel.Awake",
                                      "Wheel.OnEnable", "returned"));
}

// ---------------------------------------------------------------------------------------------
// Farewells that destroy or spawn more

struct FarewellChainCase {
    const char* name;
    const char* hook; ///< the doomed object's callback that destroys the first popup
    int popups;       ///< each popup's OnDestroy destroys the next one
};

// With three popups the chain is Trigger, Popup0, Popup1, Popup2: each link is marked only while
// the one before it is saying farewell, so a single pass over the objects marked at first would
// miss the later ones.
class FarewellChain : public Lifecycle, public testing::WithParamInterface<FarewellChainCase> {};

// A trigger's object destroyed from Update whose exit handler closes a popup under a canvas that
// stays: the popup is marked while the end of the frame is already saying farewells.
TEST_P(FarewellChain, ObjectsMarkedDuringRemovalGetFarewellsAndLeaveTheirParent) {
    const FarewellChainCase& k = GetParam();
    GameObject& canvas = engine().CreateGameObject("Canvas");
    std::vector<Ref<GameObject>> popups;
    Recorder* previous = nullptr;
    for (int i = 0; i < k.popups; ++i) {
        const std::string name = "Popup" + std::to_string(i);
        GameObject& popup = engine().CreateGameObject(name, &canvas.transform());
        // The handlers below capture copies of these references, not pointers into the vector,
        // which may move its elements as it grows.
        popups.emplace_back(popup);
        if (previous)
            previous->On("OnDestroy",
                         [this, next = popups.back()](Recorder&) { engine().Destroy(*next); });
        previous = &Record(popup, name);
    }
    GameObject& doomed = engine().CreateGameObject("Trigger");
    Record(doomed, "Trigger").On(k.hook, [this, first = popups.front()](Recorder&) {
        engine().Destroy(*first);
    });
    Step();
    // Marks the trigger alone. Everything that happens to the popups follows from its farewell
    // inside the next step.
    engine().Destroy(doomed);
    Step();

    // The canvas itself is not destroyed, so each popup has to be taken out of its child list one
    // by one.
    EXPECT_EQ(canvas.transform().childCount(), 0);
    for (int i = 0; i < k.popups; ++i) {
        const std::string label = "Popup" + std::to_string(i) + ".";
        EXPECT_FALSE(popups[static_cast<std::size_t>(i)]) << label;
        // The Start line comes from the frame before the destruction; after it each popup gets its
        // two farewells exactly once, however deep in the chain it was.
        EXPECT_THAT(WithoutFrameCalls(Filter(*journal, label)),
                    ElementsAre(label + "Awake", label + "OnEnable", label + "Start",
                                label + "OnDisable", label + "OnDestroy"));
    }
    EXPECT_EQ(engine().objectCount(), 1u);
    canvas.SetActive(false); // walked the freed child before
    canvas.SetActive(true);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, FarewellChain,
                         testing::Values(FarewellChainCase{"FromOnDisable", "OnDisable", 1},
                                         FarewellChainCase{"FromOnDestroy", "OnDestroy", 1},
                                         FarewellChainCase{"ThreeDeep", "OnDestroy", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ChildMadeUnderADoomedParentDuringItsFarewellGoesWithIt) {
    GameObject& parent = engine().CreateGameObject("Parent");
    Ref<GameObject> late;
    // The parent is already in its last callback when the child is attached, so its hierarchy has
    // to be looked at again after the farewells.
    Record(parent, "P").On("OnDestroy", [&](Recorder& r) {
        GameObject& child = engine().CreateGameObject("Late", &r.transform());
        Record(child, "L");
        late = child;
    });
    Step();
    engine().Destroy(parent);
    Step();
    EXPECT_FALSE(late);
    // The child wakes on creation and leaves in the same step, so there is no Start between its
    // wake and its farewells.
    EXPECT_THAT(WithoutFrameCalls(Filter(*journal, "L.")),
                ElementsAre("L.Awake", "L.OnEnable", "L.OnDisable", "L.OnDestroy"));
    EXPECT_EQ(engine().objectCount(), 0u);
}

TEST_F(Lifecycle, FarewellsThatNeverStopDestroyingAreCutOffAndNamed) {
    LogCapture log;
    GameObject& canvas = engine().CreateGameObject("Canvas");
    // Each echo's farewell opens and closes another one under the canvas.
    std::function<void(Recorder&)> echo = [&](Recorder&) {
        GameObject& next = engine().CreateGameObject("Echo", &canvas.transform());
        Record(next, "Echo").On("OnDestroy", echo);
        // Destroying the new echo at once puts another marked object in place of the one just
        // leaving, so the removal would go on for ever without a limit.
        engine().Destroy(next);
    };
    GameObject& first = engine().CreateGameObject("Echo", &canvas.transform());
    Record(first, "Echo").On("OnDestroy", echo);
    Step();
    engine().Destroy(first);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Echo'"));
    // The cut ends the farewells, not the removal: the echo left over must also leave the canvas
    // and the engine.
    EXPECT_EQ(canvas.transform().childCount(), 0);
    EXPECT_EQ(engine().objectCount(), 1u);
    const auto farewells = Filter(*journal, "Echo.OnDestroy").size();
    EXPECT_GE(farewells, 2u);
    // A generous upper bound: the test asks that the chain is cut after a modest number of rounds,
    // without tying itself to the exact figure.
    EXPECT_LE(farewells, 32u);
    canvas.SetActive(false);
}

struct UnloadDebrisCase {
    const char* name;
    bool endless; ///< every piece of debris drops another in its own farewell
};

// Runs the same reload with debris that falls once and with debris that keeps producing more, so
// that both the normal path and the cut-off are covered.
class UnloadDebris : public Lifecycle, public testing::WithParamInterface<UnloadDebrisCase> {};

/// A farewell that drops a piece of debris (which, endless, drops another in its own farewell).
/// Self-contained: it also runs when the fixture's engine goes.
struct DropDebris {
    // Holds its own share of the journal instead of a pointer to the fixture, whose members are
    // gone by the time the base class is destroyed.
    std::shared_ptr<Journal> journal;
    bool endless;
    void operator()(Recorder& r) const {
        Recorder& d =
            r.engine().CreateGameObject("Debris").AddComponent<Recorder>(journal, "Debris");
        // Handing itself on as the next piece's handler is what makes the chain endless; without
        // it the first piece falls silently.
        if (endless) d.On("OnDestroy", *this);
    }
};

// The race scene is reloaded after every race: whatever its objects drop on the way out must not
// pile up in the next one.
TEST_P(UnloadDebris, ObjectsBornDuringAnUnloadGoWithIt) {
    LogCapture log;
    const DropDebris drop{journal, GetParam().endless};
    BuildScene("race", [&](Engine& e) {
        Record(e.CreateGameObject("Bike"), "Bike").On("OnDestroy", drop);
    });
    Step();
    // Reloads at once, outside any frame: the old bike's farewell drops the debris in the middle
    // of the unload, and the same recipe then builds a new bike.
    engine().LoadSceneNow("race");
    EXPECT_EQ(engine().Find("Debris"), nullptr);
    // The single object left is the new bike, so no debris has slipped into the fresh scene.
    EXPECT_EQ(engine().objectCount(), 1u);
    ASSERT_NE(engine().Find("Bike"), nullptr);
    // Cut off, the last piece goes without farewells.
    EXPECT_EQ(Filter(*journal, "Debris.Awake").size(),
              Filter(*journal, "Debris.OnDestroy").size() + (GetParam().endless ? 1u : 0u));
    EXPECT_EQ(log.Contains(LogLevel::Error, "'Debris'"), GetParam().endless);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, UnloadDebris,
                         testing::Values(UnloadDebrisCase{"Once", false},
                                         UnloadDebrisCase{"Endless", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Changing the world from inside every hook

enum class Change { AddComponent, RemoveComponent, AddChild, RemoveChild, MoveChildAway };

// Supplies the second half of the test names, so each result has to be made of letters, digits or
// underscores.
std::string ChangeName(Change c) {
    switch (c) {
    case Change::AddComponent:
        return "AddComponent";
    case Change::RemoveComponent:
        return "RemoveComponent";
    case Change::AddChild:
        return "AddChild";
    case Change::RemoveChild:
        return "RemoveChild";
    case Change::MoveChildAway:
        return "MoveChildAway";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

/// Every child points back at its parent, is active exactly when it and all above it are, and
/// every object the engine holds hangs in one of the trees.
void ExpectConsistentHierarchy(const Engine& e) {
    // Objects are counted on the way through the trees and compared with the engine's own count at
    // the end; an object cut loose from its parent without becoming a root would leave the two
    // apart.
    std::size_t seen = 0;
    // A lambda cannot name itself, so it gets itself as the first argument in order to recurse.
    auto visit = [&](auto&& self, const Transform& t, bool parentActive) -> void {
        ++seen;
        const GameObject& go = t.gameObject();
        // Meant to be called between frames, when every marked object should already be gone.
        EXPECT_FALSE(go.destroying()) << go.name();
        EXPECT_EQ(go.activeInHierarchy(), parentActive && go.activeSelf()) << go.name();
        for (Transform* child : t.children()) {
            EXPECT_EQ(child->parent(), &t) << child->gameObject().name();
            self(self, *child, go.activeInHierarchy());
        }
    };
    // Nothing stands above a root, so its effective state must equal its own flag; hence the
    // `true`.
    for (GameObject* root : e.rootObjects())
        visit(visit, root->transform(), true);
    EXPECT_EQ(seen, e.objectCount());
}

class ChangesInHooks : public Lifecycle,
                       public testing::WithParamInterface<std::tuple<const char*, Change>> {
protected:
    /// Changes the object the hook came to, or a bystander once that one is being destroyed
    /// (nothing may be added to a doomed object).
    void Apply(Change change, GameObject& self) {
        GameObject& target = self.destroying() ? *bystander : self;
        Transform& t = target.transform();
        // The running number gives each new component or child a label of its own, which keeps
        // their journal lines apart.
        const std::string label = "New" + std::to_string(++applied);
        switch (change) {
        case Change::AddComponent:
            Record(target, label);
            break;
        case Change::RemoveComponent:
            // The hook may fire several times and use up the recorders, so an empty list is left
            // alone.
            if (auto mine = target.GetComponents<Recorder>(); !mine.empty())
                engine().Destroy(*mine.back());
            break;
        case Change::AddChild:
            Record(engine().CreateGameObject(label, &t), label);
            break;
        case Change::RemoveChild:
            // The guard is needed for the same reason as with the recorders: repeated calls can
            // run out of children.
            if (t.childCount() > 0) engine().Destroy(t.GetChild(0)->gameObject());
            break;
        case Change::MoveChildAway:
            // The child becomes a root of its own and so outlives the host when that is destroyed
            // later.
            if (t.childCount() > 0) t.GetChild(0)->SetParent(nullptr);
            break;
        }
    }

    // Set during the build, before any hook can run, since waking waits for the build to finish.
    GameObject* bystander = nullptr;
    int applied = 0;
};

// Drives one host through a whole life while the chosen hook changes the world on each call, then
// looks for damage in the hierarchy and in the order of callbacks.
TEST_P(ChangesInHooks, LeaveTheLifecycleAndTheHierarchyWhole) {
    const char* hook = std::get<0>(GetParam());
    const Change change = std::get<1>(GetParam());
    GameObject* host = nullptr;
    BuildScene("s", [&](Engine& e) {
        // Has a recorder and a child of its own, so the removing and moving changes find something
        // to work on when they are turned away from a doomed host.
        bystander = &e.CreateGameObject("Bystander");
        Record(*bystander, "BystanderPeer");
        Record(e.CreateGameObject("BystanderKid", &bystander->transform()), "BystanderKid");
        host = &e.CreateGameObject("Host");
        Record(*host, "Actor").On(hook, [this, change](Recorder& r) {
            Apply(change, r.gameObject());
        });
        // After the actor, so a walk over the host's components goes on past the change; four
        // in all, so one more outgrows the list's storage.
        Record(*host, "Peer1");
        Record(*host, "Peer2");
        for (const char* kid : {"Kid1", "Kid2", "Kid3"})
            Record(e.CreateGameObject(kid, &host->transform()), kid);
    });
    // Steps of 0.02 s instead of the default 1/60 s, which is too short for a fixed step in the
    // first frame; the FixedUpdate hook has to get its turn.
    Step(1, 0.02);
    // Brings OnDisable and OnEnable about on a host that is not being destroyed, so in those hooks
    // the change hits the host itself and not the bystander.
    host->SetActive(false);
    host->SetActive(true);
    Step(1, 0.02);
    engine().Destroy(*host);
    Step(1, 0.02);

    // Without this a hook that is never called would let the test pass with nothing tested.
    EXPECT_GT(applied, 0) << "the hook never ran";
    ExpectConsistentHierarchy(engine());
    EXPECT_THAT(testing_support::LifecycleFaults(*journal, false), IsEmpty());

    // Loading an empty scene clears out the bystander, children moved away and whatever the hooks
    // added. The journal is then checked once more, with the flag set now that no object is left.
    engine().sceneManager().Register("empty", [](Engine&) {});
    engine().LoadSceneNow("empty");
    EXPECT_EQ(engine().objectCount(), 0u);
    EXPECT_THAT(testing_support::LifecycleFaults(*journal, true), IsEmpty());
}

// Nine hooks times five changes give 45 tests, with names such as "Awake_AddComponent".
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ChangesInHooks,
    testing::Combine(testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                     "LateUpdate", "OnGUI", "OnDisable", "OnDestroy"),
                     testing::Values(Change::AddComponent, Change::RemoveComponent,
                                     Change::AddChild, Change::RemoveChild, Change::MoveChildAway)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + ChangeName(std::get<1>(info.param));
    });

} // namespace
} // namespace engine
