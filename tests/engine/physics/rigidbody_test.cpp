// Rigid bodies: falling and resting, the force modes, damping, constraints, the centre of mass,
// kinematic bodies, moving bodies by hand, and removing a body mid-frame.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/physics/param_names.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using physics_testing::NameOf;
using physics_testing::PhysicsFixture;

// Runs rigid bodies through fixed steps of 0.02 s and compares where they end up with values
// worked out by hand. A test builds its scene with the fixture's Ground and DynamicBox, sets up
// the body, advances the world with Steps, and then reads the transform and the velocities back.
// Forces, moves and switches are requested between steps, so most checks depend on how many steps
// have run since the request. The parameterised suites take their cases from small structs, whose
// Name and PrintTo overloads label each case in the test output.
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, BoxDroppedOnAPlaneComesToRestOnItAndSleeps) {
    Ground();
    GameObject& box = DynamicBox("Box", {0.f, 3.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    // After 0.2 s the speed is about 9.81 · 0.2 = 1.96 m/s downwards. The 2.5 m drop takes about
    // 0.7 s, so the box is still in the air here and must not be asleep.
    Steps(10);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(rb.velocity().y, -1.f);
    Steps(240); // 5 s in all
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(box.transform().up().y, 1.f, 1e-4f);
    EXPECT_TRUE(rb.IsSleeping());
}

struct ForceCase {
    ForceMode mode;
    float expectedDv; ///< for F = 4 N on 2 kg over one 0.02 s step
};

// A mode outside the four listed falls out of the switch and is named by its number, so the
// function returns a string for every value.
std::string Name(const ForceCase& c) {
    switch (c.mode) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
    }
    return "mode_" + std::to_string(static_cast<int>(c.mode));
}
void PrintTo(const ForceCase& c, std::ostream* os) { *os << Name(c) << ", dv " << c.expectedDv; }

class ForceModes : public PhysicsFixture, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, GiveTheDocumentedVelocityChangeOverOneStep) {
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f}, Vector3::one(), 2.f);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    // With gravity off, the two forces are the only thing that can change the velocity.
    rb.setUseGravity(false);
    rb.setVelocity({1.f, 0.f, 0.f});
    rb.AddForce({2.f, 0.f, 0.f}, GetParam().mode);
    rb.AddForce({2.f, 0.f, 0.f}, GetParam().mode); // calls accumulate
    Steps(1);
    EXPECT_NEAR(rb.velocity().x - 1.f, GetParam().expectedDv, 1e-5f);
    // The position moves by the velocity after the force, not the one before it. For an impulse of
    // 4 on 2 kg the change is 2 m/s, so x is (1 + 2) · 0.02 = 0.06; the old velocity would give
    // 0.02.
    EXPECT_NEAR(box.transform().position().x, (1.f + GetParam().expectedDv) * 0.02f, 1e-5f);
    Steps(1); // applied once, not again
    EXPECT_NEAR(rb.velocity().x - 1.f, GetParam().expectedDv, 1e-5f);
}

// A mass of 2 kg and a step of 0.02 s give four different results, 0.04, 0.08, 2 and 4 m/s, so a
// mode handled as another one fails.
INSTANTIATE_TEST_SUITE_P(RigidbodyTest, ForceModes,
                         testing::Values(ForceCase{ForceMode::Force, 4.f * 0.02f / 2.f},
                                         ForceCase{ForceMode::Acceleration, 4.f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 4.f / 2.f},
                                         ForceCase{ForceMode::VelocityChange, 4.f}),
                         physics_testing::CaseName());

TEST_F(RigidbodyTest, DampingFollowsTheEngineFormulaAfterGravity) {
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setDrag(2.f);
    rb.setAngularDrag(3.f);
    rb.setVelocity({10.f, 0.f, 0.f});
    rb.setAngularVelocity({0.f, 5.f, 0.f});
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 10.f * (1.f - 2.f * 0.02f), 1e-4f);
    // This line fixes the order. Gravity first and damping second gives -0.1962 · 0.96 = -0.18835;
    // damping before gravity would leave the full -0.1962, well outside the tolerance.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f * (1.f - 2.f * 0.02f), 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().y, 5.f * (1.f - 3.f * 0.02f), 1e-4f);

    rb.setDrag(100.f); // drag·dt above 1 stops the body, never reverses it
    Steps(1);
    // Here drag·dt is 100 · 0.02 = 2, so the plain factor 1 - 2 = -1 would turn 9.6 m/s into -9.6.
    // The factor has to stop at zero, hence the exact comparison.
    EXPECT_EQ(rb.velocity().x, 0.f);
}

struct FreezeCase {
    RigidbodyConstraints constraints;
    bool frozen[3];
};

// Collects the letters of the frozen axes in x, y, z order, so {true, false, true} gives "xz". An
// empty result becomes "none" to keep the label readable.
std::string FrozenAxes(const FreezeCase& c) {
    std::string axes;
    for (int a = 0; a < 3; ++a)
        if (c.frozen[a]) axes += "xyz"[a];
    return axes.empty() ? "none" : axes;
}
std::string Name(const FreezeCase& c) { return "frozen_" + FrozenAxes(c); }
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << "rotation frozen about " << FrozenAxes(c); }

class FrozenRotation : public PhysicsFixture, public testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenRotation, AxesHoldUnderTorque) {
    // Three different side lengths give three different moments of inertia, so the axes do not
    // respond alike to torque.
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f}, {1.f, 2.f, 3.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setConstraints(GetParam().constraints);
    // Torque acts for one step only, so it is added again before each of the 25 steps. It has a
    // part along each axis, which means a frozen axis is really being pushed.
    for (int i = 0; i < 25; ++i) {
        rb.AddTorque({3.f, 4.f, 5.f});
        Steps(1);
    }
    const Vector3 w = rb.angularVelocity();
    // freeAxis keeps the last free axis found, so it names the right one only when free is exactly
    // 1.
    int free = 0, freeAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (GetParam().frozen[a]) {
            EXPECT_EQ(w[a], 0.f) << "axis " << a;
        } else {
            // A lower bound on the free axes catches a constraint that freezes more than it was
            // asked to.
            EXPECT_GT(std::fabs(w[a]), 0.1f) << "axis " << a;
            ++free;
            freeAxis = a;
        }
    }
    // With one axis free the body turns about that axis alone; with none it does not turn.
    if (free == 1) {
        // The free axis as a unit vector. A turn about it leaves it in place, so its dot product
        // with its rotated self stays 1; any tilt about another axis lowers it.
        Vector3 axis;
        axis[freeAxis] = 1.f;
        EXPECT_NEAR(Vector3::Dot(box.transform().rotation() * axis, axis), 1.f, 1e-4f);
    }
    if (free == 0) {
        EXPECT_NEAR(Quaternion::Angle(box.transform().rotation(), Quaternion::identity()), 0.f, 1e-3f);
    }
}

// The cases leave two, one, one and no axes free. The first therefore gets only the angular
// velocity checks, the middle two also the single-axis check, and the last the check for no turn
// at all.
INSTANTIATE_TEST_SUITE_P(
    RigidbodyTest, FrozenRotation,
    testing::Values(FreezeCase{RigidbodyConstraints::FreezeRotationZ, {false, false, true}},
                    FreezeCase{RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                               {true, false, true}},
                    FreezeCase{RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY,
                               {true, true, false}},
                    FreezeCase{RigidbodyConstraints::FreezeRotation, {true, true, true}}),
    physics_testing::CaseName());

TEST_F(RigidbodyTest, FrozenPositionAxesAreWorldAxesAndHoldAgainstGravityAndSetVelocity) {
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f});
    // The box is turned so that its own axes no longer match the world's. A freeze applied along
    // the body's y would let it drift in world y.
    box.transform().setRotation(Quaternion::Euler(0.f, 45.f, 30.f));
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezePositionY);
    rb.setVelocity({1.f, 3.f, 0.f});
    Steps(50);
    EXPECT_NEAR(box.transform().position().y, 10.f, 1e-5f);
    // The free axis still moves: 1 m/s for 50 steps of 0.02 s is 1 m.
    EXPECT_NEAR(box.transform().position().x, 1.f, 1e-3f);
}

struct TipCase {
    float comX;
    int side; ///< which way the top leans: -1, 0 (stays up), +1
};

std::string Name(const TipCase& c) {
    return "com_x_" + NameOf(c.comX) + (c.side == 0 ? "_stays_up" : c.side > 0 ? "_tips_to_plus_x" : "_tips_to_minus_x");
}
void PrintTo(const TipCase& c, std::ostream* os) {
    *os << "centre of mass at x " << c.comX << ": " << (c.side == 0 ? "stays up" : c.side > 0 ? "tips to +x" : "tips to -x");
}

class CentreOfMass : public PhysicsFixture, public testing::WithParamInterface<TipCase> {};

// The post is 0.4 m wide, so its foot reaches 0.2 m to either side of the middle. A centre of mass
// at 0.35 lies 0.15 m beyond that edge and the post must topple to that side; at 0 it is supported
// and stays up.
TEST_P(CentreOfMass, DecidesWhichWayAStandingBodyTips) {
    Ground();
    GameObject& post = DynamicBox("Post", {0.f, 1.f, 0.f}, {0.4f, 2.f, 0.4f});
    post.GetComponent<Rigidbody>()->setCenterOfMass({GetParam().comX, 0.f, 0.f});
    Steps(100);
    const Vector3 up = post.transform().up();
    if (GetParam().side == 0) {
        EXPECT_GT(up.y, 0.999f);
    } else {
        EXPECT_LT(up.y, 0.9f);
        // Multiplying by the side lets one check serve both directions: a lean to minus x has a
        // negative up.x, and times -1 it becomes positive.
        EXPECT_GT(up.x * static_cast<float>(GetParam().side), 0.4f);
    }
}

INSTANTIATE_TEST_SUITE_P(RigidbodyTest, CentreOfMass,
                         testing::Values(TipCase{0.f, 0}, TipCase{0.35f, 1}, TipCase{-0.35f, -1}),
                         physics_testing::CaseName());

TEST_F(RigidbodyTest, MovingTheTransformByHandMovesTheBodyAndKeepsItsVelocity) {
    GameObject& box = DynamicBox("Box", {0.f, 0.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({1.f, 0.f, 0.f});
    // The body is stepped once before it is moved, so the new pose has to replace one the
    // simulation has already worked with.
    Steps(1);
    box.transform().setPosition({10.f, 5.f, 0.f});
    box.transform().setRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    Steps(1);
    // The step starts from the place set by hand and adds 1 m/s · 0.02 s. Had the move been
    // ignored, x would be 0.04.
    EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 5.f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(box.transform().rotation(), Quaternion::Euler(0.f, 90.f, 0.f)), 0.f, 1e-2f);
    EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f);
    EXPECT_NEAR(rb.position().x, 10.02f, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesOnEachOthersObjectsFallAsFreelyAsLooseOnes) {
    // A ragdoll's bones carry their bodies in one hierarchy; each must move by its own body
    // alone, whichever was added first.
    GameObject& hand = DynamicBox("Hand", {0.f, 10.f, 6.f}, Vector3::one() * 0.2f);
    // The hand's body exists before that of its later parent, which covers the order in which the
    // child was added first.
    GameObject& arm = DynamicBox("Arm", {0.f, 10.f, 3.f});
    GameObject& loose = DynamicBox("Loose", {0.f, 10.f, 0.f});
    hand.transform().SetParent(&arm.transform());
    Steps(50);
    const float fallen = 10.f - loose.transform().position().y;
    // In 50 steps a loose box falls about 5 m. The assertion stops the test if nothing fell, since
    // the comparisons below would then hold for bodies that never moved. A hand that also took on
    // the arm's fall would be about 10 m down.
    ASSERT_GT(fallen, 4.f);
    EXPECT_NEAR(10.f - arm.transform().position().y, fallen, 1e-3f);
    EXPECT_NEAR(10.f - hand.transform().position().y, fallen, 1e-3f)
        << "the arm's own move was added to the hand's";
}

TEST_F(RigidbodyTest, AMovingBodyMadeKinematicStaysWhereItHasGot) {
    GameObject& box = DynamicBox("Box", {0.f, 0.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    box.transform().setPosition({0.f, 5.f, 0.f}); // the last move by hand
    rb.setVelocity({0.f, 0.f, 10.f});
    Steps(25);
    const float z = box.transform().position().z;
    // 10 m/s for 25 steps of 0.02 s is 5 m, all of it moved by the simulation and none by hand.
    ASSERT_NEAR(z, 5.f, 1e-3f);
    rb.setIsKinematic(true);
    Steps(3);
    // A switch that went back to the last pose set by hand would put z at 0 again.
    EXPECT_NEAR(box.transform().position().z, z, 1e-3f);
    EXPECT_NEAR(rb.position().z, z, 1e-3f);
    EXPECT_NEAR(box.transform().position().y, 5.f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformIgnoresForcesAndPushesDynamicBodies) {
    Ground();
    GameObject& crate = DynamicBox("Crate", {2.f, 0.5f, 0.f});
    GameObject& pusher = DynamicBox("Pusher", {0.f, 0.6f, 0.f}, {1.f, 1.f, 1.f}, 50.f);
    Rigidbody& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    // If a kinematic body took this up, it would rise at 1000 m/s and the height check after the
    // loop would fail.
    kinematic.AddForce({0.f, 1000.f, 0.f}, ForceMode::VelocityChange);
    for (int i = 0; i < 50; ++i) {
        // 0.04 m in each step is 2 m/s, ending at x = 2. The pusher's underside is 0.1 m above the
        // ground, and its front face ends at 2.5, which puts a crate shoved cleanly at about 3.
        pusher.transform().setPosition({0.04f * static_cast<float>(i + 1), 0.6f, 0.f});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.6f, 1e-6f);
    EXPECT_NEAR(pusher.transform().position().x, 2.f, 1e-5f);
    // The crate was shoved ahead of the pusher rather than passed through.
    EXPECT_GT(crate.transform().position().x, 2.8f);

    kinematic.MovePosition({5.f, 0.6f, 0.f});
    Steps(1);
    EXPECT_NEAR(pusher.transform().position().x, 5.f, 1e-5f);
}

TEST_F(RigidbodyTest, SwitchingKinematicAtRunTimeHoldsTheBodyAndLetsItGoAgain) {
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    Steps(10);
    rb.setIsKinematic(true);
    Steps(1);
    // The height is read after one kinematic step, so the 20 steps that follow can be compared
    // with it exactly.
    const float held = box.transform().position().y;
    Steps(20);
    EXPECT_EQ(box.transform().position().y, held);
    EXPECT_EQ(rb.velocity(), Vector3::zero());
    rb.setIsKinematic(false);
    Steps(10);
    EXPECT_LT(box.transform().position().y, held - 0.1f);
    // Ten steps of gravity from rest give -1.962 m/s. A body that had kept its speed from before
    // the switch would be at about -3.92.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 1e-3f); // falls from rest again
}

TEST_F(RigidbodyTest, MoveRotationAndMovePositionOfADynamicBodyTakeEffectAtTheNextStep) {
    GameObject& box = DynamicBox("Box", {0.f, 10.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.MoveRotation(Quaternion::Euler(0.f, 30.f, 0.f));
    rb.MovePosition({1.f, 2.f, 3.f});
    // The transform still has the old position here: both moves are only requests until a step
    // runs.
    EXPECT_EQ(box.transform().position(), Vector3(0.f, 10.f, 0.f));
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(box.transform().position(), {1.f, 2.f, 3.f}), 0.f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(box.transform().rotation(), Quaternion::Euler(0.f, 30.f, 0.f)), 0.f, 1e-2f);
}

/// Destroys its object's rigid body in its first FixedUpdate.
class DropBody : public Component {
public:
    void FixedUpdate() override {
        // The body is looked up on each call, so once it is gone the later calls in the same frame
        // find null and do nothing.
        if (Rigidbody* rb = GetComponent<Rigidbody>()) engine().Destroy(*rb);
    }
};

TEST_F(RigidbodyTest, DestroyingTheRigidBodyTakesItOutFromTheNextStepEvenInTheSameFrame) {
    GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    box.AddComponent<DropBody>();
    GameObject& falling = DynamicBox("Falling", {0.f, 8.f, 0.f});
    Step(1, 0.1); // five fixed steps in one frame
    // Compared exactly, because even one step of gravity would have moved the box.
    EXPECT_EQ(box.transform().position().y, 5.f);
    EXPECT_EQ(box.GetComponent<Rigidbody>(), nullptr);
    // Its collider stays behind as a static one: the other box lands on it.
    Steps(150);
    // The box below has its centre at 5, so its top is at 5.5 and the landed box's centre is half
    // a metre higher, at 6.
    EXPECT_NEAR(falling.transform().position().y, 6.f, 0.01f);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesTheWorld) {
    GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    Steps(5);
    const Vector3 before = box.transform().position();
    const Vector3 v = rb.velocity();
    engine().time().setTimeScale(0.f);
    // Added while the world stands still. It must neither act now nor be lost, which the velocity
    // checks before and after the restart show.
    rb.AddForce({0.f, 100.f, 0.f}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_EQ(box.transform().position(), before);
    EXPECT_EQ(rb.velocity(), v);
    engine().time().setTimeScale(1.f);
    Steps(1);
    // Five steps of falling gave -0.981 m/s; the held 100 m/s and one more step of gravity make
    // about 98.8.
    EXPECT_GT(rb.velocity().y, 90.f); // the held force lands with the next step
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedAndTheOldValuesKept) {
    GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f}, Vector3::one(), 3.f);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.setMass(0.f);
    rb.setMass(-1.f);
    // NaN compares false with everything, so a test for mass <= 0 alone would let it through.
    rb.setMass(std::nanf(""));
    rb.AddForce({std::nanf(""), 0.f, 0.f}, ForceMode::VelocityChange);
    EXPECT_EQ(rb.mass(), 3.f);
    Steps(1);
    EXPECT_TRUE(std::isfinite(box.transform().position().x));
    // A NaN taken into the velocity would spread to the position with the next step, so both are
    // checked after one.
    EXPECT_EQ(rb.velocity().x, 0.f);
}

} // namespace
} // namespace engine
