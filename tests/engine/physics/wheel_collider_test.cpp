// Wheel colliders at 50 Hz: a two-wheel bike kept upright by its frozen roll axis, and a car.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/param_names.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using physics_testing::PhysicsFixture;

// Puts vehicles on wheel colliders and compares their behaviour with simple formulas for springs,
// drag, steering and spin. Build makes a body with one child object per wheel, and Bike narrows
// that to two wheels in line with roll frozen. The tests on the ground first run enough steps for
// the suspension to settle, because heights, grip and drift mean little while the vehicle is still
// dropping. After that they set torque, brake or steering on the wheels and read back speed, slip,
// contact and pose.
constexpr float kG = 9.81f;

class WheelTest : public PhysicsFixture {
protected:
    // Plain pointers to objects made through the engine; they must not be used once those objects
    // are destroyed.
    struct Vehicle {
        GameObject* body = nullptr;
        Rigidbody* rb = nullptr;
        std::vector<WheelCollider*> wheels;
    };

    /// A body held up by wheels alone (no collider of its own), mounts at the body's origin height.
    Vehicle Build(const Vector3& at, float mass, const std::vector<Vector3>& mounts, const JointSpring& spring,
                  float radius = 0.3f) {
        Vehicle v;
        v.body = &engine().CreateGameObject("Vehicle");
        v.body->transform().setPosition(at);
        v.rb = &v.body->AddComponent<Rigidbody>();
        v.rb->setMass(mass);
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            // The wheel is a child of the body, so its mount is a local position and it travels
            // and turns with the body.
            GameObject& w = engine().CreateGameObject("Wheel" + std::to_string(i), &v.body->transform());
            w.transform().setLocalPosition(mounts[i]);
            WheelCollider& wc = w.AddComponent<WheelCollider>();
            wc.setRadius(radius);
            wc.setSuspensionDistance(0.3f);
            wc.setSuspensionSpring(spring);
            // No damping of the wheel's own spin, so its speed follows from motor, brake and
            // ground alone and can be worked out exactly.
            wc.setWheelDampingRate(0.f);
            v.wheels.push_back(&wc);
        }
        return v;
    }

    /// Wheels in one line along z, roll frozen as the game's bikes have it.
    Vehicle Bike(const Vector3& at, float mass, const JointSpring& spring = {}) {
        // The front wheel is wheels[0] and the rear one wheels[1]. The mounts are equally far from
        // the body's origin.
        Vehicle v = Build(at, mass, {{0.f, 0.f, 0.7f}, {0.f, 0.f, -0.7f}}, spring);
        v.rb->setConstraints(RigidbodyConstraints::FreezeRotationZ);
        return v;
    }

    float Speed(const Vehicle& v) const { return v.rb->velocity().magnitude(); }
};

struct SpringCase {
    float mass, spring, damper, target;
};

// Names within a suite must be unique. Three of the cases share spring, damper and target and
// differ only in mass, so all four numbers go in.
std::string Name(const SpringCase& c) {
    using physics_testing::NameOf;
    return NameOf(c.mass) + "kg_spring_" + NameOf(c.spring) + "_damper_" + NameOf(c.damper) + "_target_" +
           NameOf(c.target);
}
void PrintTo(const SpringCase& c, std::ostream* os) {
    *os << c.mass << " kg, spring " << c.spring << " N/m, damper " << c.damper << " N·s/m, target " << c.target;
}

class Suspension : public WheelTest, public testing::WithParamInterface<SpringCase> {};

TEST_P(Suspension, SettlesAtTheCompressionSpringAndMassPredict) {
    const SpringCase& k = GetParam();
    Ground();
    Vehicle bike = Bike({0.f, 0.6f, 0.f}, k.mass, JointSpring{k.spring, k.damper, k.target});
    Steps(250);
    // Each wheel carries half the weight: spring·(compression − target·travel) = m·g/2.
    const float compression = k.target * 0.3f + k.mass * kG / (2.f * k.spring);
    // For 150 kg on 35000 N/m with target 0.5, the compression is 0.15 + 1471.5 / 70000 = 0.171 m,
    // so the body rests at 0.429 m.
    const float height = 0.3f + 0.3f - compression; // radius + travel − compression above the ground
    EXPECT_NEAR(bike.body->transform().position().y, height, 1e-3f);
    EXPECT_NEAR(bike.rb->velocity().y, 0.f, 1e-3f);
    for (WheelCollider* w : bike.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // The allowance is 1% of the whole weight, which is 2% of what one wheel carries.
        EXPECT_NEAR(hit.force, k.mass * kG / 2.f, k.mass * kG * 0.01f);
        EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
        EXPECT_EQ(hit.collider(), engine().Find("Ground")->GetComponent<Collider>());
        Vector3 centre;
        Quaternion turn;
        w->GetWorldPose(centre, turn);
        EXPECT_NEAR(centre.y, 0.3f, 1e-3f); // the wheel's centre one radius above the ground
    }
}

INSTANTIATE_TEST_SUITE_P(WheelTest, Suspension,
                         testing::Values(SpringCase{150.f, 35000.f, 4500.f, 0.5f},
                                         SpringCase{40.f, 35000.f, 4500.f, 0.5f}, // light: stiff for 50 Hz
                                         SpringCase{300.f, 20000.f, 1500.f, 0.3f},
                                         SpringCase{400.f, 35000.f, 4500.f, 0.5f}),
                         physics_testing::CaseName());

TEST_F(WheelTest, TwoWheelBikeAcceleratesTopsOutAndBrakesToRest) {
    Ground();
    Vehicle bike = Bike({0.f, 0.45f, 0.f}, 150.f);
    bike.rb->setDrag(1.f);
    Steps(50);
    WheelCollider& rear = *bike.wheels[1];
    rear.setMotorTorque(90.f); // 300 N at the ground: within the tyre's sliding grip
    Steps(100);
    const float early = Speed(bike);
    Steps(600);
    const float late = Speed(bike);
    Steps(50);
    // Steady state: the tyre passes T/r to the body, and drag takes v·drag·dt off each step.
    const float force = 90.f / 0.3f, dt = 0.02f;
    // Each step gives v = (v + F/m·dt)·(1 - dt) with a drag of 1, which settles at 300 · 0.98 /
    // 150 = 1.96 m/s. Leaving out the factor (1 - dt) would give 2.0, outside the 1% allowed
    // below.
    const float top = force * (1.f - dt) / (150.f * 1.f);
    // Two seconds under a drag of 1 bring the bike to about 87% of its top speed, so the early
    // reading must still be clearly lower.
    EXPECT_LT(early, 0.95f * late);
    EXPECT_NEAR(Speed(bike), top, 0.01f * top);
    // A second later the speed has hardly changed, so it has levelled off rather than just passed
    // through the expected value.
    EXPECT_NEAR(Speed(bike), late, 0.002f * top);
    EXPECT_GT(rear.rpm(), 0.f);
    // 1.96 m/s on a 0.3 m wheel is 6.53 rad/s, or about 62 rpm.
    EXPECT_NEAR(rear.rpm(), top / 0.3f * 60.f / (2.f * Mathf::PI), 0.1f * rear.rpm()); // a little tyre slip
    EXPECT_NEAR(bike.body->transform().up().y, 1.f, 1e-3f);
    EXPECT_NEAR(bike.body->transform().position().x, 0.f, 1e-3f); // straight ahead along +z
    WheelHit hit;
    ASSERT_TRUE(rear.GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.f); // driving

    rear.setMotorTorque(0.f);
    for (WheelCollider* w : bike.wheels) w->setBrakeTorque(300.f);
    // Slip is read 0.1 s into braking, while the bike is still rolling and its sign means
    // something.
    Steps(5);
    ASSERT_TRUE(rear.GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.f); // braking
    Steps(195);
    EXPECT_LT(Speed(bike), 1e-3f);
    const float z = bike.body->transform().position().z;
    Steps(100);
    EXPECT_NEAR(bike.body->transform().position().z, z, 1e-3f); // stays put, never rolls back
    EXPECT_NEAR(rear.rpm(), 0.f, 1e-3f);
}

struct SlopeCase {
    float degrees;
    bool holds;
};

std::string Name(const SlopeCase& c) {
    return physics_testing::NameOf(c.degrees) + "_degrees_" + (c.holds ? "holds" : "slides");
}
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.degrees << " degrees across: " << (c.holds ? "holds" : "slides");
}

class CrossSlope : public WheelTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(CrossSlope, SidewaysFrictionHoldsTheBikeOnAGentleSlopeOnly) {
    GameObject& slope = Ground();
    slope.transform().setPosition({0.f, 0.f, 0.f});
    // The turn is about z, the direction the bike faces, so the ground falls away to its side and
    // only sideways friction can hold it.
    slope.transform().setRotation(Quaternion::Euler(0.f, 0.f, GetParam().degrees));
    slope.GetComponent<BoxCollider>()->setCenter({0.f, -0.5f, 0.f}); // the top face through the origin
    Vehicle bike = Bike({0.f, 0.5f, 0.f}, 150.f);
    Steps(100);
    // Drift is measured from here, so the first drop onto the suspension does not count as
    // sliding.
    const Vector3 settled = bike.body->transform().position();
    Steps(150);
    const float drift = Vector3::Distance(bike.body->transform().position(), settled);
    if (GetParam().holds) {
        EXPECT_LT(drift, 0.01f);
        EXPECT_NEAR(bike.body->transform().up().y, 1.f, 1e-3f); // upright, not square to the slope
    } else {
        EXPECT_GT(drift, 1.f);
    }
}

// The gentle slope is tried leaning both ways, so friction that works in one direction only would
// show.
INSTANTIATE_TEST_SUITE_P(WheelTest, CrossSlope, testing::Values(SlopeCase{5.f, true}, SlopeCase{-5.f, true},
                                                                SlopeCase{60.f, false}),
                         physics_testing::CaseName());

TEST_F(WheelTest, FourWheelCarCirclesTighterWithMoreSteer) {
    // Larger than any circle the car drives, so the first pass meets the check that each radius is
    // smaller than the last.
    float previous = 1e9f;
    for (float steer : {10.f, 20.f, 30.f}) {
        // The ground is made anew in each pass because the end of the loop destroys every root
        // object.
        Ground(0.f, {400.f, 1.f, 400.f});
        Vehicle car = Build({0.f, 0.5f, 0.f}, 1000.f,
                            {{-0.8f, 0.f, 1.3f}, {0.8f, 0.f, 1.3f}, {-0.8f, 0.f, -1.3f}, {0.8f, 0.f, -1.3f}},
                            JointSpring{35000.f, 4500.f, 0.5f}, 0.35f);
        GameObject& shell = engine().CreateGameObject("Shell", &car.body->transform());
        shell.transform().setLocalPosition({0.f, 0.6f, 0.f});
        shell.AddComponent<BoxCollider>().setSize({1.8f, 0.6f, 4.f});
        car.rb->setDrag(0.3f);
        // The mounts list the front pair first: wheels 0 and 1 steer, 2 and 3 drive.
        car.wheels[0]->setSteerAngle(steer);
        car.wheels[1]->setSteerAngle(steer);
        car.wheels[2]->setMotorTorque(150.f);
        car.wheels[3]->setMotorTorque(150.f);
        Steps(1000);
        // On a steady circle the speed is the radius times the turning rate, so dividing the two
        // gives the radius without tracing the path.
        const float radius = Speed(car) / std::fabs(car.rb->angularVelocity().y);
        // The wheelbase over the tangent of the steering angle, with 1.3 + 1.3 = 2.6 m between the
        // axles: about 14.7, 7.1 and 4.5 m for 10, 20 and 30 degrees.
        const float ideal = 2.6f / std::tan(steer * Mathf::Deg2Rad);
        EXPECT_GT(Speed(car), 1.f);
        EXPECT_GT(car.rb->angularVelocity().y, 0.f); // positive steer turns right (clockwise from above)
        EXPECT_NEAR(radius, ideal, 0.25f * ideal) << "steer " << steer;
        // The 25% bands for 20 and 30 degrees overlap (5.4 to 8.9 m and 3.4 to 5.6 m), so the
        // order needs its own check.
        EXPECT_LT(radius, previous);
        EXPECT_NEAR(car.body->transform().up().y, 1.f, 0.02f);
        previous = radius;
        for (GameObject* go : engine().rootObjects()) engine().Destroy(*go);
        Steps(1);
    }
}

TEST_F(WheelTest, ADisabledWheelPushesNothingAndReportsNoGround) {
    Ground();
    Vehicle bike = Bike({0.f, 0.45f, 0.f}, 150.f);
    Steps(100);
    ASSERT_TRUE(bike.wheels[0]->isGrounded());
    const float y = bike.body->transform().position().y;
    for (WheelCollider* w : bike.wheels) w->setEnabled(false);
    WheelHit hit;
    // No step has run since the wheels were disabled, so the contact has to be gone at once and
    // not at the next step.
    EXPECT_FALSE(bike.wheels[0]->isGrounded());
    EXPECT_FALSE(bike.wheels[0]->GetGroundHit(hit));
    Steps(10);
    // Ten steps of free fall cover about 0.22 m; a wheel that still pushed would keep the drop
    // below 0.15 m.
    EXPECT_LT(bike.body->transform().position().y, y - 0.15f); // falling freely
    for (WheelCollider* w : bike.wheels) w->setEnabled(true);
    Steps(100);
    EXPECT_TRUE(bike.wheels[0]->isGrounded());
    EXPECT_NEAR(bike.body->transform().position().y, y, 2e-3f);
}

TEST_F(WheelTest, AWheelSpinsFreelyInTheAirUnderTorqueAndTheBrakeStopsIt) {
    Vehicle bike = Bike({0.f, 10.f, 0.f}, 150.f);
    bike.rb->setUseGravity(false);
    WheelCollider& rear = *bike.wheels[1];
    rear.setMotorTorque(9.f); // inertia ½·20·0.3² = 0.9 → 10 rad/s² 
    Steps(50);
    EXPECT_FALSE(rear.isGrounded());
    EXPECT_NEAR(rear.angularVelocity(), 10.f, 1e-3f);
    // With no ground to push against, the wheel's spin must not move the body.
    EXPECT_NEAR(bike.rb->velocity().magnitude(), 0.f, 1e-6f);
    rear.setMotorTorque(0.f);
    rear.setBrakeTorque(9.f);
    Steps(40);
    // The brake takes off 9 / 0.9 = 10 rad/s², so 40 steps, or 0.8 s, bring 10 rad/s down to 2.
    EXPECT_NEAR(rear.angularVelocity(), 2.f, 1e-3f);
    Steps(20);
    // Another 0.4 s of braking could take off 4 rad/s where only 2 are left. Without a stop at
    // zero the wheel would end at -2.
    EXPECT_EQ(rear.angularVelocity(), 0.f); // stopped, not reversed
}

} // namespace
} // namespace engine
