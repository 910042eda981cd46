// Lifecycle of objects and components: the order of the callbacks as objects are built,
// activated, disabled, destroyed and carried through scene loads.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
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

class Lifecycle : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Recorder& Record(GameObject& go, const std::string& label) {
        return go.AddComponent<Recorder>(journal, label);
    }
    /// Steps one frame with a marker line in front of it, so a test can tell frames apart.
    void Frame(const std::string& mark) {
        journal->push_back(mark);
        Step();
    }
    /// The journal lines after the marker `from` up to the marker `to` (or the end), without
    /// FixedUpdate, whose count depends on the frame time.
    Journal Slice(const std::string& from, const std::string& to = "") const {
        auto b = std::find(journal->begin(), journal->end(), from);
        auto e = to.empty() ? journal->end() : std::find(b, journal->end(), to);
        return Without(Journal(b == journal->end() ? b : b + 1, e), "FixedUpdate");
    }
    Journal All() const { return Without(*journal, "FixedUpdate"); }
};

Coroutine CountFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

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
    EXPECT_THAT(*journal, ElementsAre("A1.Start", "A2.Start", "B.Start", "A1.Update", "A2.Update",
                                      "B.Update", "A1.LateUpdate", "A2.LateUpdate", "B.LateUpdate",
                                      "A1.OnGUI", "A2.OnGUI", "B.OnGUI"));
    Step(3);
    EXPECT_EQ(Filter(*journal, "A1.Start").size(), 1u);
}

TEST_F(Lifecycle, AwakeOfABuiltSceneSeesObjectsMadeLaterInTheBuild) {
    bool sawB = false;
    BuildScene("s", [&](Engine& e) {
        Record(e.CreateGameObject("A"), "A").On("Awake", [&](Recorder& r) {
            sawB = r.engine().Find("B") != nullptr;
        });
        e.CreateGameObject("B");
    });
    EXPECT_TRUE(sawB);
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    Recorder& r = Record(engine().CreateGameObject("A"), "A");
    r.setEnabled(false);
    Step(2);
    EXPECT_EQ(r.Count("Start"), 0);
    r.setEnabled(true);
    Frame("on");
    EXPECT_THAT(Slice("on"), ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"));
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesAtOnceStartsThisFrameUpdatesNextFrame) {
    const Prefab& spawn =
        engine().resources().Register("Spawned", [this](GameObject& root) { Record(root, "P"); });
    Recorder& s = Record(engine().CreateGameObject("Spawner"), "S");
    s.On("Update", [&](Recorder& r) {
        if (r.Count("Update") != 2) return;
        engine().Instantiate(spawn);
        r.Mark("Instantiated");
        r.gameObject().AddComponent<Recorder>(journal, "C");
        r.Mark("Added");
    });
    Frame("frame1");
    Frame("frame2");
    Frame("frame3");
    EXPECT_THAT(Slice("frame2", "frame3"),
                ElementsAre("S.Update", "P.Awake", "P.OnEnable", "S.Instantiated", "C.Awake",
                            "C.OnEnable", "S.Added", "P.Start", "C.Start", "S.LateUpdate",
                            "P.LateUpdate", "C.LateUpdate", "S.OnGUI", "P.OnGUI", "C.OnGUI"));
    EXPECT_THAT(Filter(Slice("frame3"), "P."), ElementsAre("P.Update", "P.LateUpdate", "P.OnGUI"));
    EXPECT_THAT(Filter(Slice("frame3"), "C."), ElementsAre("C.Update", "C.LateUpdate", "C.OnGUI"));
}

TEST_F(Lifecycle, ObjectUnderAnInactiveParentWakesWhenFirstActivated) {
    GameObject* parent = nullptr;
    BuildScene("s", [&](Engine& e) {
        parent = &e.CreateGameObject("Parent");
        Record(*parent, "P");
        Record(e.CreateGameObject("Child", &parent->transform()), "C");
        parent->SetActive(false);
    });
    Step(3);
    EXPECT_THAT(*journal, IsEmpty());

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
    hidden.SetActive(false);
    int parentTicks = 0, childTicks = 0;
    Step();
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
    EXPECT_TRUE(child.activeSelf());
    Frame("inactive");
    EXPECT_THAT(Slice("inactive"), IsEmpty());

    journal->push_back("on");
    parent.SetActive(true);
    Frame("active");
    EXPECT_THAT(Slice("on", "active"), ElementsAre("P.OnEnable", "C.OnEnable"));
    EXPECT_THAT(Slice("active"), ElementsAre("P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                                             "P.OnGUI", "C.OnGUI"));
    Step(3);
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
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(r.isActiveAndEnabled());

    journal->push_back("on");
    r.setEnabled(true);
    Frame("frame");
    EXPECT_THAT(Slice("on"),
                ElementsAre("A.OnEnable", "frame", "A.Update", "A.LateUpdate", "A.OnGUI"));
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

    const Ref<GameObject> rootRef(root), childRef(child);
    const Ref<Recorder> recorderRef(c);
    bool aliveInFrame = false;
    Record(engine().CreateGameObject("Killer"), "K").On("Update", [&](Recorder&) {
        if (!rootRef) return;
        engine().Destroy(*rootRef);
        aliveInFrame = static_cast<bool>(childRef) && rootRef->destroying();
    });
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
    EXPECT_EQ(Filter(*journal, "L.OnDestroy").size(), 1u);
    EXPECT_EQ(Filter(*journal, "M.OnDestroy").size(), 1u);
    journal->clear();
    Step(2);
    EXPECT_THAT(*journal, IsEmpty());
}

TEST(LifecycleShutdown, EngineTeardownSaysFarewellToEverythingIncludingWhatFarewellsSpawn) {
    auto journal = std::make_shared<Journal>();
    // A farewell that spawns another of itself must not keep the teardown going for ever.
    std::function<void(Recorder&)> respawn = [&respawn, journal](Recorder& r) {
        r.engine()
            .CreateGameObject("Echo")
            .AddComponent<Recorder>(journal, "Echo")
            .On("OnDestroy", respawn);
    };
    {
        Engine e;
        GameObject& bike = e.CreateGameObject("Bike");
        bike.AddComponent<Recorder>(journal, "Bike").On("OnDestroy", [journal](Recorder& r) {
            GameObject& debris = r.engine().CreateGameObject("Debris");
            debris.AddComponent<Recorder>(journal, "Debris");
        });
        e.CreateGameObject("Echo").AddComponent<Recorder>(journal, "Echo").On("OnDestroy", respawn);
        e.DontDestroyOnLoad(bike);
        e.Step(0.02);
        journal->clear();
    }
    EXPECT_THAT(Filter(*journal, "Bike."), ElementsAre("Bike.OnDisable", "Bike.OnDestroy"));
    EXPECT_THAT(Filter(*journal, "Debris."), ElementsAre("Debris.Awake", "Debris.OnEnable",
                                                         "Debris.OnDisable", "Debris.OnDestroy"));
    EXPECT_GE(Filter(*journal, "Echo.OnDestroy").size(), 2u);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject& go = engine().CreateGameObject("A");
    Recorder& keep = Record(go, "Keep");
    Recorder& gone = Record(go, "Gone");
    const Ref<Recorder> goneRef(gone);
    Step();
    journal->clear();
    engine().Destroy(gone);
    EXPECT_EQ(go.GetComponent<Recorder>(), &keep);
    Step();
    EXPECT_FALSE(goneRef);
    EXPECT_THAT(Filter(*journal, "Gone."), ElementsAre("Gone.OnDisable", "Gone.OnDestroy"));
    EXPECT_EQ(go.components().size(), 2u); // Transform and Keep
    EXPECT_EQ(keep.Count("Update"), 1);
}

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
    while (ref && frames < 100) {
        Step(1, 0.1);
        ++frames;
    }
    if (k.framesAlive < 0) {
        EXPECT_TRUE(ref);
        EXPECT_EQ(Filter(*journal, "D.OnDestroy").size(), 0u);
    } else {
        EXPECT_EQ(frames, k.framesAlive);
        const Journal calls = WithoutFrameCalls(*journal);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_THAT(Journal(calls.end() - 2, calls.end()),
                    ElementsAre("D.OnDisable", "D.OnDestroy"));
        EXPECT_EQ(Filter(*journal, "D.OnDestroy").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DelayedDestroy,
                         testing::Values(DelayedDestroyCase{1.f, 0.5f, 5},
                                         DelayedDestroyCase{0.5f, 0.5f, 10},
                                         DelayedDestroyCase{0.f, 0.5f, -1},
                                         DelayedDestroyCase{1.f, 0.f, 1}));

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
    Record(*dropped, "Loader").On("Update", [](Recorder& r) {
        r.engine().sceneManager().LoadScene("second");
        r.Mark("asked");
    });
    Frame("load");
    EXPECT_EQ(engine().sceneManager().GetActiveScene().name, "second");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(dropped);
    EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad(), 0.f);
    // The load waits for the end of the frame: everyone still updates in it.
    EXPECT_THAT(WithoutFrameCalls(*journal),
                ElementsAre("Loader.Awake", "Loader.OnEnable", "load", "Loader.Start",
                            "Loader.asked", "D.OnDisable", "D.OnDestroy", "Loader.OnDisable",
                            "Loader.OnDestroy", "F.Awake", "F.OnEnable"));
    EXPECT_EQ(Filter(*journal, "K.LateUpdate").size(), 1u);

    journal->clear();
    Step(1, 0.25);
    EXPECT_THAT(WithoutFrameCalls(*journal), ElementsAre("F.Start"));
    EXPECT_THAT(Filter(All(), "K."), ElementsAre("K.Update", "K.LateUpdate", "K.OnGUI"));
    EXPECT_FLOAT_EQ(engine().time().timeSinceLevelLoad(), 0.25f);
}

TEST_F(Lifecycle, InstantiateCopiesPlacementAndActiveFlagFromAnObjectBuiltFromATemplate) {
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

    GameObject& plain = engine().Instantiate(crate, &holder.transform());
    EXPECT_EQ(plain.name(), "Crate");
    EXPECT_EQ(plain.prefab(), &crate);
    EXPECT_EQ(plain.transform().localPosition(), Vector3(0.f, 1.f, 0.f));
    EXPECT_THAT(plain.transform().position(), VecNear({10.f, 1.f, 0.f}));
    ASSERT_NE(plain.transform().Find("Lid"), nullptr);
    EXPECT_THAT(plain.transform().Find("Lid")->position(), VecNear({10.f, 1.5f, 0.f}));

    const Quaternion turned = Quaternion::Euler(0.f, 90.f, 0.f);
    GameObject& placed =
        engine().Instantiate(crate, Vector3(1.f, 2.f, 3.f), turned, &holder.transform());
    EXPECT_THAT(placed.transform().position(), VecNear({1.f, 2.f, 3.f}));
    EXPECT_THAT(placed.transform().rotation(), SameRotation(turned));

    // A template object in the scene: moved, renamed and switched off by hand.
    placed.transform().setLocalScale({2.f, 2.f, 2.f});
    placed.setName("Template");
    placed.SetActive(false);
    journal->clear();
    GameObject& copy = engine().Instantiate(placed);
    EXPECT_EQ(copy.prefab(), &crate);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_EQ(copy.transform().localPosition(), placed.transform().localPosition());
    EXPECT_THAT(copy.transform().localRotation(), SameRotation(placed.transform().localRotation()));
    EXPECT_EQ(copy.transform().localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_THAT(*journal, IsEmpty()); // inactive: not woken

    GameObject& lit = engine().Instantiate(copy, Vector3(0.f, 0.f, 7.f), Quaternion::identity());
    EXPECT_THAT(lit.transform().position(), VecNear({0.f, 0.f, 7.f}));
    EXPECT_EQ(lit.transform().localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(lit.activeSelf());
    copy.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("Crate.Awake", "Crate.OnEnable"));
}

TEST_F(Lifecycle, InstantiateWakesTheWholeTemplateBeforeItReturns) {
    const Prefab& bike = engine().resources().Register("Bike", [this](GameObject& root) {
        Record(root, "Body");
        Record(engine().CreateGameObject("Wheel", &root.transform()), "Wheel");
    });
    Step();
    engine().Instantiate(bike);
    journal->push_back("returned");
    EXPECT_THAT(*journal, ElementsAre("Body.Awake", "Body.OnEnable", "Wheel.Awake",
                                      "Wheel.OnEnable", "returned"));
}

} // namespace
} // namespace engine
