// Contact events: who hears them, what they carry, when exits come, in what order, and that
// callbacks may change the world.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using physics_testing::ContactLog;
using physics_testing::PhysicsFixture;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds the two movers of the trigger tests. The flyer covers 5 × 0.02 = 0.1 in a step. A gate at
// the origin reaches from -0.5 to 0.5 in x, so with its radius of 0.25 the flyer touches it while
// its centre is between -0.75 and 0.75: many steps of overlap, which must still give a single
// enter.
class ContactTest : public PhysicsFixture {
protected:
    /// A sphere without gravity flying along +x at 5 m/s from x = -3.
    GameObject& Flyer(const std::string& name = "Flyer") {
        GameObject& go = engine().CreateGameObject(name);
        go.transform().setPosition({-3.f, 0.f, 0.f});
        go.AddComponent<SphereCollider>().setRadius(0.25f);
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({5.f, 0.f, 0.f});
        return go;
    }
    GameObject& Gate(const std::string& name = "Gate") {
        GameObject& go = engine().CreateGameObject(name);
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.setSize({1.f, 2.f, 2.f});
        box.setIsTrigger(true);
        return go;
    }
};

// The exact list also fixes the order within a pair: the gate, made first, is told first.
TEST_F(ContactTest, PassingThroughATriggerGivesOneEnterAndOneExitOnBothSides) {
    GameObject& gate = Gate();
    Log(gate, "Gate");
    GameObject& flyer = Flyer();
    Log(flyer, "Flyer");
    Steps(100);
    EXPECT_THAT(*journal, ElementsAre("Gate.TriggerEnter(Flyer)", "Flyer.TriggerEnter(Gate)",
                                      "Gate.TriggerExit(Flyer)", "Flyer.TriggerExit(Gate)"));
    // A trigger pushes nothing.
    EXPECT_NEAR(flyer.GetComponent<Rigidbody>()->velocity().x, 5.f, 1e-4f);
    // 100 steps are 2 s, or 10 units from -3, so an unhindered flyer ends near 7.
    EXPECT_GT(flyer.transform().position().x, 6.f);
}

// The zone has no body, so its events go both to its own object and to the object of the body it
// belongs to. The bike hears of one partner, the zone whose collider it met, and not of the car as
// well. Three listeners with an enter and an exit each make the six entries; the size check
// catches any event sent twice.
TEST_F(ContactTest, ATriggerOnABodyTellsItsObjectTheBodyAndTheOtherSide) {
    GameObject& car = engine().CreateGameObject("Car");
    car.transform().setPosition({2.f, 0.f, 0.f});
    Rigidbody& carBody = car.AddComponent<Rigidbody>();
    // Kinematic, so gravity does not carry the zone out of the bike's path.
    carBody.setIsKinematic(true);
    GameObject& zone = engine().CreateGameObject("Zone", &car.transform());
    BoxCollider& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.setSize({1.f, 2.f, 2.f});
    zoneBox.setIsTrigger(true);
    Log(car, "Car");
    Log(zone, "Zone");
    Log(Flyer("Bike"), "Bike");
    EXPECT_EQ(zoneBox.attachedRigidbody(), &carBody);
    Steps(100);
    EXPECT_EQ(Count("Zone.TriggerEnter(Bike)"), 1);
    EXPECT_EQ(Count("Car.TriggerEnter(Bike)"), 1);
    EXPECT_EQ(Count("Bike.TriggerEnter(Zone)"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit(Bike)"), 1);
    EXPECT_EQ(Count("Car.TriggerExit(Bike)"), 1);
    EXPECT_EQ(Count("Bike.TriggerExit(Zone)"), 1);
    EXPECT_EQ(journal->size(), 6u);
}

// Both sides get the same contact seen from their own end: the normal and the impulse point
// towards the listener, so the ground's values are the box's with the sign turned. The relative
// velocity is the other side's as seen from the listener, which is why the box, falling, reads an
// upward one.
TEST_F(ContactTest, ASolidHitReportsContactsOnTheSurfaceAndExitsAfterSeparation) {
    GameObject& ground = Ground();
    ContactLog& groundLog = Log(ground, "Ground");
    GameObject& box = DynamicBox("Box", {0.f, 2.f, 0.f}, Vector3::one(), 2.f);
    ContactLog& boxLog = Log(box, "Box");
    Steps(60);
    ASSERT_THAT(*journal, ElementsAre("Ground.CollisionEnter(Box)", "Box.CollisionEnter(Ground)"));

    const Collision& seenByBox = boxLog.lastEnter;
    EXPECT_EQ(seenByBox.gameObject(), &ground);
    EXPECT_EQ(seenByBox.collider(), ground.GetComponent<Collider>());
    // The ground is a bare collider, so there is no body to report; the collider and the game
    // object are still given.
    EXPECT_EQ(seenByBox.rigidbody(), nullptr);
    ASSERT_GE(seenByBox.contactCount(), 1);
    for (const ContactPoint& c : seenByBox.contacts()) {
        EXPECT_NEAR(c.point.y, 0.f, 1e-3f); // on the ground's face
        EXPECT_LE(std::fabs(c.point.x), 0.51f);
        EXPECT_NEAR(c.normal.y, 1.f, 1e-3f); // from the ground towards the box
        EXPECT_EQ(c.thisCollider(), box.GetComponent<Collider>());
        EXPECT_EQ(c.otherCollider(), ground.GetComponent<Collider>());
    }
    EXPECT_GT(seenByBox.impulse().y, 0.f);
    EXPECT_GT(seenByBox.relativeVelocity().y, 1.f); // the ground rushes up at the falling box

    const Collision& seenByGround = groundLog.lastEnter;
    EXPECT_EQ(seenByGround.gameObject(), &box);
    EXPECT_EQ(seenByGround.rigidbody(), box.GetComponent<Rigidbody>());
    ASSERT_GE(seenByGround.contactCount(), 1);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(seenByGround.impulse().y, -seenByBox.impulse().y, 1e-4f);

    // Resting, and asleep: no further events. Lifted away: one exit on each side.
    Steps(150);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(journal->size(), 2u);
    rb.setUseGravity(false);
    // At y = 3 the underside of the box is at 2.5, clear of the ground, so the pair really ends.
    rb.setPosition({0.f, 3.f, 0.f});
    Steps(2);
    EXPECT_THAT(*journal, ElementsAre("Ground.CollisionEnter(Box)", "Box.CollisionEnter(Ground)",
                                      "Ground.CollisionExit(Box)", "Box.CollisionExit(Ground)"));
}

TEST_F(ContactTest, DestroyingOneSideInsideItsOwnCallbackIsSafe) {
    GameObject& ground = Ground();
    Log(ground, "Ground");
    GameObject& box = DynamicBox("Box", {0.f, 1.f, 0.f});
    // The hook destroys the box in the middle of delivery, after the ground has been told of the
    // same contact. The ground still gets its exit, while the destroyed box gets none.
    Log(box, "Box").then = [this](ContactLog& self, const std::string& event) {
        if (event == "CollisionEnter") engine().Destroy(self.gameObject());
    };
    // Has no part in the contact. It shows that stepping goes on normally after the destruction.
    GameObject& other = DynamicBox("Other", {3.f, 1.f, 0.f});
    const Ref<GameObject> boxRef(box);
    Steps(60);
    EXPECT_FALSE(boxRef);
    EXPECT_EQ(Count("Ground.CollisionEnter(Box)"), 1);
    EXPECT_EQ(Count("Box.CollisionEnter(Ground)"), 1);
    EXPECT_EQ(Count("Ground.CollisionExit(Box)"), 1); // the destroyed side still says goodbye
    EXPECT_EQ(Count("Box.CollisionExit(Ground)"), 0);
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.01f); // the world goes on
}

// Switching off a collider and deactivating a whole object must end a contact alike. The journal
// gathers from the start of the test, so the second enter for B after its return brings the count
// to 2.
TEST_F(ContactTest, DisablingOrDeactivatingOneSideEndsItsContacts) {
    GameObject& ground = Ground();
    Log(ground, "Ground");
    GameObject& a = DynamicBox("A", {0.f, 0.5f, 0.f});
    GameObject& b = DynamicBox("B", {3.f, 0.5f, 0.f});
    Steps(10);
    ASSERT_EQ(Count("Ground.CollisionEnter(A)"), 1);
    ASSERT_EQ(Count("Ground.CollisionEnter(B)"), 1);

    a.GetComponent<Collider>()->setEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(Count("Ground.CollisionExit(A)"), 0); // held for the next step's events
    Steps(1);
    EXPECT_EQ(Count("Ground.CollisionExit(A)"), 1);
    EXPECT_EQ(Count("Ground.CollisionExit(B)"), 1);
    // Both pairs must also be gone from the tracker's own books, not just have been announced as
    // ended.
    EXPECT_EQ(world.stats().touchingPairs, 0);

    b.SetActive(true);
    Steps(2);
    EXPECT_EQ(Count("Ground.CollisionEnter(B)"), 2);
}

// The sled overlaps the ground by 0.1 from the start, yet a kinematic body against a static
// collider makes no collision. The gate has no body either, but as a trigger it does report the
// kinematic sled. At first they are apart: the sled's top is at 0.9 and the gate's underside at 2.
TEST_F(ContactTest, CollisionsNeedADynamicBodyWhileTriggersTakeAKinematicOne) {
    Ground();
    GameObject& sled = DynamicBox("Sled", {0.f, 0.4f, 0.f}); // sunk into the ground
    sled.GetComponent<Rigidbody>()->setIsKinematic(true);
    Log(sled, "Sled");
    GameObject& gate = Gate();
    gate.transform().setPosition({0.f, 3.f, 0.f});
    Log(gate, "Gate");
    Steps(5);
    EXPECT_THAT(*journal, IsEmpty());
    sled.transform().setPosition({0.f, 3.f, 0.f});
    Steps(2);
    EXPECT_THAT(*journal, ElementsAre("Sled.TriggerEnter(Gate)", "Gate.TriggerEnter(Sled)"));
}

// The ghost falls through the ground while the solid box, which keeps its layer, lands and shows
// that the ground still holds others. The pair is set as (8, 0) and read back as (0, 8), since the
// matrix has to be the same both ways.
TEST_F(ContactTest, TheLayerMatrixDecidesWhatMeets) {
    Ground();
    GameObject& ghost = DynamicBox("Ghost", {0.f, 1.f, 0.f});
    ghost.setLayer(8);
    GameObject& solid = DynamicBox("Solid", {3.f, 1.f, 0.f});
    world.IgnoreLayerCollision(8, 0);
    Steps(50);
    EXPECT_LT(ghost.transform().position().y, -1.f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.01f);
    EXPECT_TRUE(world.settings().GetIgnoreLayerCollision(0, 8));
}

// The lines are off by default, and turning them on takes effect with the next step. The box rests
// on the ground's top, so its contact lines start near y = 0.
TEST_F(ContactTest, DebugLinesShowContactsWhenAskedFor) {
    Ground();
    DynamicBox("Box", {0.f, 0.5f, 0.f});
    Steps(3);
    EXPECT_TRUE(world.debugLines().empty());
    world.setDebugLinesEnabled(true);
    Steps(1);
    ASSERT_FALSE(world.debugLines().empty());
    EXPECT_NEAR(world.debugLines().front().from.y, 0.f, 0.03f);
}

// Two removals are nested here: the flyer's removal sends the exit, and the gate's callback then
// destroys the popup. The canvas must end up without a child entry for it.
TEST_F(ContactTest, ATriggerExitThatClosesAPopupWhileItsOtherSideIsRemovedLeavesNoTrace) {
    GameObject& canvas = engine().CreateGameObject("Canvas");
    const Ref<GameObject> popup(engine().CreateGameObject("Popup", &canvas.transform()));
    Log(Gate(), "Gate").then = [&](ContactLog&, const std::string& event) {
        if (event == "TriggerExit" && popup) engine().Destroy(*popup);
    };
    GameObject& flyer = Flyer();
    // Placed inside the gate at rest, so the flyer cannot leave by moving and the exit can come
    // only from its removal.
    flyer.transform().setPosition({0.f, 0.f, 0.f});
    flyer.GetComponent<Rigidbody>()->setVelocity({0.f, 0.f, 0.f});
    Steps(2);
    ASSERT_EQ(Count("Gate.TriggerEnter(Flyer)"), 1);
    // From Update, after this frame's fixed step: the exit goes out while the flyer is removed.
    auto journalOfUpdates = std::make_shared<testing_support::Journal>();
    flyer.AddComponent<testing_support::Recorder>(journalOfUpdates, "Flyer")
        .On("Update", [&](auto&) { engine().Destroy(flyer); });
    Steps(1);
    EXPECT_EQ(Count("Gate.TriggerExit(Flyer)"), 1);
    EXPECT_FALSE(popup);
    EXPECT_EQ(canvas.transform().childCount(), 0);
    canvas.SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Delivery order

struct Delivered {
    int batch;         ///< events handed out together: one step's, or one end of frame's
    int group;         ///< trigger exit, trigger enter, collision exit, collision enter
    std::int64_t a, b; ///< the pair's collider ids, smaller first
    std::string line;
};
using DeliveryLog = std::vector<Delivered>;

/// Counts the batches: each step begins with FixedUpdate, the end-of-frame farewells follow
/// LateUpdate. Also runs the scene's scripted changes.
class Director final : public Component {
public:
    explicit Director(std::function<void(int step)> script) : m_script(std::move(script)) {}
    void FixedUpdate() override {
        // Raised before the script runs, so what the script changes and the events of that same
        // step share a batch number. In a frame with one fixed step the count goes up by two, once
        // here and once in LateUpdate. Steps are numbered from 1.
        ++batch;
        m_script(++m_step);
    }
    void LateUpdate() override { ++batch; }
    int batch = 0;

private:
    std::function<void(int)> m_script;
    int m_step = 0;
};

/// Notes every contact event its object hears; the object holds exactly one collider.
class Recorder final : public Component {
public:
    Recorder(DeliveryLog& log, const Director& director) : m_log(log), m_director(director) {}
    void OnTriggerExit(Collider& other) override { Note(0, "TriggerExit", other); }
    void OnTriggerEnter(Collider& other) override { Note(1, "TriggerEnter", other); }
    // The pointer is followed without a check, so an exit has to name its other collider even when
    // that one is being destroyed.
    void OnCollisionExit(const Collision& c) override { Note(2, "CollisionExit", *c.collider()); }
    void OnCollisionEnter(const Collision& c) override { Note(3, "CollisionEnter", *c.collider()); }

private:
    void Note(int group, const char* event, Collider& other) {
        // Ordering the two ids gives both listeners of a pair the same key: colliders 5 and 9 are
        // noted as (5, 9) from either side. The text uses names instead of ids, so that runs with
        // shifted ids can be compared line by line. It does hold the batch, so a difference in
        // timing shows as well.
        const std::int64_t mine = GetComponent<Collider>()->GetInstanceID(),
                           theirs = other.GetInstanceID();
        m_log.push_back({m_director.batch, group, std::min(mine, theirs), std::max(mine, theirs),
                         std::to_string(m_director.batch) + " " + gameObject().name() + "." +
                             event + "(" + other.gameObject().name() + ")"});
    }
    DeliveryLog& m_log;
    const Director& m_director;
};

/// Ten crates dropped at seeded places onto a ground with three trigger pads; a pad switched
/// off, two crates destroyed, then the ground destroyed under the rest. `padding` objects made
/// first shift every instance id (and so every hash) without changing their order.
DeliveryLog RunCrateScene(std::uint64_t seed, int padding) {
    Engine e;
    e.AddSystem<PhysicsWorld>();
    e.time().setFixedDeltaTime(0.02f);
    // Seeded before the first draw, so the crates' places depend on the seed alone and not on the
    // padding.
    e.random().InitState(seed);
    for (int i = 0; i < padding; ++i)
        e.CreateGameObject("Padding");
    DeliveryLog log;
    std::vector<GameObject*> crates, pads;
    GameObject* ground = nullptr;
    GameObject& director = e.CreateGameObject("Director");
    // The script captures the lists by reference and they are still empty here. It first runs in a
    // step, by which time the loops below have filled them.
    Director& script = director.AddComponent<Director>([&](int step) {
        if (step == 40) pads[0]->GetComponent<Collider>()->setEnabled(false);
        if (step == 50) {
            e.Destroy(*crates[2]);
            e.Destroy(*crates[7]);
        }
        // Two crates went at step 50, so up to eight lose their support in one step: many exits at
        // once for the ordering to sort out.
        if (step == 60) e.Destroy(*ground);
    });

    ground = &e.CreateGameObject("Ground");
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider>().setSize({40.f, 1.f, 40.f});
    ground->AddComponent<Recorder>(log, script);
    for (int i = 0; i < 3; ++i) {
        GameObject& pad = e.CreateGameObject("Pad" + std::to_string(i));
        // The pads stand at x = -4, 0 and 4 and are 3.5 wide, which leaves gaps of 0.5. That is
        // less than a crate's 0.8, so one lying square across a gap touches two pads. They reach
        // from the ground's top at 0 up to 1, where crates come to rest.
        pad.transform().setPosition({-4.f + 4.f * static_cast<float>(i), 0.5f, 0.f});
        BoxCollider& box = pad.AddComponent<BoxCollider>();
        box.setSize({3.5f, 1.f, 8.f});
        box.setIsTrigger(true);
        pad.AddComponent<Recorder>(log, script);
        pads.push_back(&pad);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& crate = e.CreateGameObject("Crate" + std::to_string(i));
        // The elements of a braced list are evaluated from left to right, so the draws go to x, y
        // and z in that order. As plain function arguments their order would be open, and the same
        // seed could give another scene.
        crate.transform().setPosition(
            {e.random().Range(-5.f, 5.f), e.random().Range(1.f, 5.f), e.random().Range(-3.f, 3.f)});
        crate.AddComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<Recorder>(log, script);
        crates.push_back(&crate);
    }
    // The frame time equals the fixed step, so the 80 frames run past the last scripted change at
    // step 60 and leave time for its exits.
    for (int frame = 0; frame < 80; ++frame)
        e.Step(0.02);
    return log;
}

std::vector<std::string> Lines(const DeliveryLog& log) {
    std::vector<std::string> out;
    for (const Delivered& d : log)
        out.push_back(d.line);
    return out;
}

// Equal lines from two runs with different ids show that the order does not hang on hashes of
// those ids. That alone would not show that the order is the stated one, so the keys of both logs
// are then checked pair by pair.
TEST(ContactOrder, ASeededRunReplaysTheSameEventsInTheStatedOrder) {
    const DeliveryLog first = RunCrateScene(7, 0);
    const DeliveryLog shifted = RunCrateScene(7, 9);
    EXPECT_EQ(Lines(first), Lines(shifted));

    // The scene gave the ordering something to do: several exits at once, of both kinds.
    auto count = [&first](int group) {
        return std::count_if(first.begin(), first.end(),
                             [group](const Delivered& d) { return d.group == group; });
    };
    // Without these counts the order check could pass on a log with hardly anything in it.
    EXPECT_GE(count(0), 4);
    EXPECT_GE(count(2), 8);

    // Within a batch: trigger exits, trigger enters, collision exits, collision enters, each by
    // the pair's ids.
    for (const DeliveryLog* log : {&first, &shifted})
        for (std::size_t i = 1; i < log->size(); ++i) {
            const Delivered& x = (*log)[i - 1];
            const Delivered& y = (*log)[i];
            // The order starts afresh with each batch: a collision enter in one step may well be
            // followed by a trigger exit in the next.
            if (x.batch != y.batch) continue;
            // Less or equal, because the two sides of one pair leave neighbouring entries with the
            // same key.
            EXPECT_LE(std::tie(x.group, x.a, x.b), std::tie(y.group, y.a, y.b))
                << x.line << " before " << y.line;
        }
}

} // namespace
} // namespace engine
