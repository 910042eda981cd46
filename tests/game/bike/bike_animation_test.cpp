// The rider: a crash into traffic and its restore, crashes that do not count twice, the lean,
// and the inverse-kinematics targets with the left foot going up and down.
#include "game/bike/bike_animation.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/swing_twist_joint.h"
#include "engine/platform/input.h"
#include "engine/render/particle_system.h"
#include "tests/engine/physics/ragdoll_builder.h"
#include "tests/game/bike/ride_fixture.h"
#include "tests/support/math_matchers.h"

namespace motoway {
namespace {

/// Counts the contacts its object meets.
class ContactCounter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    int contacts = 0;
};

class BikeAnimationTest : public testing_support::RideFixture {
protected:
    // Counts log lines, not occurrences: each line that contains the message adds one, however
    // often the text appears in it.
    int Crashes(const engine::LogCapture& log) {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.text.find("撞击：car  死亡") != std::string::npos;
        return n;
    }
    /// Rides until the rider is thrown off (at most a second).
    void RideIntoCrash() {
        // The timer is 0 while the rider is seated and positive while he is down, so it ends the
        // loop on the crash frame. 32 frames make one second.
        for (int i = 0; i < 32 && rider->timer == 0.f; ++i)
            Ride();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(rider->timer, 0.f);
    }
};

TEST_F(BikeAnimationTest, ACarThrowsTheRiderOffOnceAndBothAreBackAfterTheRestTime) {
    StartRace();
    engine::GameObject& car = Car(30.f);
    Place(25.f, 20.f);
    engine::LogCapture log;
    RideIntoCrash();
    EXPECT_EQ(Crashes(log), 1);
    EXPECT_FALSE(drive->isdrive);
    // Off the bike the rider belongs to physics: no parent to follow, no animator posing him, and
    // hips that forces can move. The restore has to undo all three.
    EXPECT_EQ(rider->player->parent(), nullptr);
    EXPECT_FALSE(riderAnimator->enabled());
    EXPECT_FALSE(hipsBody->isKinematic());
    EXPECT_TRUE(Playing(musicclass::zhuangche));
    EXPECT_TRUE(Playing(musicclass::jiaosheng));
    EXPECT_TRUE(drive->audiolist.fira->isPlaying());
    // Put 1 unit behind the first contact, then knocked over backwards.
    EXPECT_NEAR(rider->v3.z, car.transform().position().z - 2.f - 1.f, 0.1f);
    // With no constraints the bike can tumble; the restore brings back the frozen rotation.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);

    // A second car reaching the bike a second later changes nothing.
    Ride(32);
    const float left = rider->timer;
    engine::GameObject& second = Car(0.f);
    // Proves that the second car really touched something. Without it the checks below would also
    // pass if the two had never met.
    auto& met = second.AddComponent<ContactCounter>();
    second.transform().setPosition(drive->transform().position() + engine::Vector3(0.f, 1.f, 0.f));
    Ride(2);
    ASSERT_GE(met.contacts, 1);
    EXPECT_EQ(Crashes(log), 1);
    EXPECT_EQ(rider->crashes, 1) << "one throw, one crash";
    // Two frames of 1/32 s went by and nothing else changed. A second crash would have set the
    // timer back to 3.
    EXPECT_NEAR(rider->timer, left - 2.f / 32.f, 1e-4f);

    int restoreFrames = 0;
    float zBefore = 0.f;
    // The frame limit of three seconds ends the loop even if the timer never runs out.
    while (rider->timer > 0.f && restoreFrames < 32 * 3) {
        // Read before each frame, because the restore happens inside Ride(). After the loop it
        // holds the last position before the restore.
        zBefore = drive->transform().position().z;
        Ride();
        ++restoreFrames;
    }
    // Three seconds, 96 frames, from the crash frame: that frame, the 34 above and these.
    EXPECT_EQ(restoreFrames, 61);
    // Upright at x = 0, height 0, at the z it had reached (the frame's physics came first).
    const engine::Vector3 restored = drive->transform().position();
    // Compared exactly, since the restore assigns these values and does not let physics approach
    // them.
    EXPECT_EQ(restored.x, 0.f);
    EXPECT_EQ(restored.y, 0.f);
    // Leaves room for the movement of one frame at up to 10 units a second.
    EXPECT_NEAR(restored.z, zBefore, 10.f / 32.f);
    EXPECT_LT(testing_support::RotationErrorDegrees(drive->transform().rotation(),
                                                    engine::Quaternion::identity()),
              1e-3f);
    EXPECT_EQ(rider->timer, 0.f);
    EXPECT_TRUE(drive->isdrive);
    EXPECT_EQ(rider->player->parent(), drive->mainbody.get());
    EXPECT_EQ(rider->player->localPosition(), rider->myPosition);
    EXPECT_TRUE(riderAnimator->enabled());
    EXPECT_TRUE(hipsBody->isKinematic());
    // The ragdoll's collider is off again while the rider sits on the bike.
    EXPECT_FALSE(hips->gameObject().GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(drive->audiolist.fira->isPlaying());
}

/// Remembers what its object collided with.
class ContactLog : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& col) override {
        // A collision may come without an object, and such a contact has no name to record.
        if (col.gameObject()) met.push_back(col.gameObject()->name());
    }
    std::vector<std::string> met;
};

TEST_F(BikeAnimationTest, TheThrownRagdollHoldsTogetherFallsToTheRoadAndNeverTouchesTheBike) {
    std::vector<engine::Joint*> joints;
    std::vector<ContactLog*> logs;
    // Gathers the ragdoll's bodies and puts a log on each before the race starts, so no contact
    // from the throw is missed.
    for (engine::Rigidbody* part :
         rider->gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (auto* joint = part->gameObject().GetComponent<engine::Joint>()) joints.push_back(joint);
        logs.push_back(&part->gameObject().AddComponent<ContactLog>());
    }
    // Two joints tie the parts together. An empty list would make the gap check below meaningless.
    ASSERT_EQ(joints.size(), 2u);
    StartRace();
    Car(30.f);
    Place(25.f, 20.f);
    for (int i = 0; i < 32 && rider->timer == 0.f; ++i)
        Ride();
    ASSERT_GT(rider->timer, 0.f);
    // Two seconds, less than the three of rest, so the ragdoll is still out when it is measured.
    Ride(64);
    EXPECT_LT(physics_testing::LargestJointGap(joints), 0.02f);
    EXPECT_LT(hips->position().y, 0.5f); // down on the road
    EXPECT_GT(hips->position().y, 0.f);
    for (const ContactLog* log : logs)
        for (const std::string& other : log->met)
            EXPECT_NE(other, "bike");
}

TEST_F(BikeAnimationTest, ACrashWhileAlreadyDownRestartsTheRestWithoutAnotherKnockOver) {
    StartRace();
    Car(30.f);
    Place(25.f, 20.f);
    RideIntoCrash();
    // One and a half seconds of the three pass, so a restart to 3 stands out clearly from the time
    // left.
    Ride(48);
    ASSERT_LT(rider->timer, 2.f);
    const engine::Vector3 flying = body->velocity();
    engine::GameObject& barrier = engine().CreateGameObject("barrier");
    // Only the direction and the rider matter here: a barrier never needs the contact point.
    rider->die(barrier, 1, engine::Collision());
    // No frame runs after the call, so the timer still holds its full value.
    EXPECT_FLOAT_EQ(rider->timer, 3.f);
    EXPECT_EQ(rider->crashes, 1) << "the rider was down already: no second throw";
    // The same velocity as before the call: the bike was not knocked over a second time.
    EXPECT_EQ(body->velocity(), flying);
    EXPECT_FALSE(hipsBody->isKinematic());
}

TEST_F(BikeAnimationTest, TheLeanGrowsWithSpeedAndTheFinalStatesHoldItUpright) {
    StartRace();
    HoldKey(engine::Key::D);
    // 96 frames are three seconds, long enough for the smoothed steering to settle.
    RideAt(100.f, 96);
    EXPECT_NEAR(rider->steer, 1.5f, 1e-3f);
    // The upright value is 0.5, as the last check shows, so full steering at this speed moves it
    // by 0.75 to the side, half of the steer of 1.5.
    EXPECT_NEAR(riderAnimator->GetFloat("right"), 1.25f, 1e-3f);
    EXPECT_FLOAT_EQ(riderAnimator->GetFloat("speed"), 1.f);
    EXPECT_TRUE(riderAnimator->GetBool("go"));
    race->changestate(gamestate::toend);
    // D is still held. One frame is enough to bring the lean upright, so the final state overrides
    // the steering at once.
    Ride();
    EXPECT_FLOAT_EQ(riderAnimator->GetFloat("right"), 0.5f);
}

TEST_F(BikeAnimationTest, TheLeftFootRisesInHalfASecondAfterReadyAndComesDownInOne) {
    const IKPointsClass& points = rider->IKPoints;
    ASSERT_TRUE(points.leftFoot && points.leftFoot_state);
    Ride(4);
    // At 0 the foot's target is leftFoot_state, and at 1 it is leftFoot on the bike.
    EXPECT_FLOAT_EQ(rider->leftfootlerp, 0.f);
    EXPECT_THAT(riderAnimator->GetIKPosition(engine::AvatarIKGoal::LeftFoot),
                testing_support::VecNear(points.leftFoot_state->position()));
    race->gamestart();
    // At 32 frames a second the foot is still on its way after 15 and arrives with the 16th, half
    // a second after the start.
    Ride(15);
    EXPECT_LT(rider->leftfootlerp, 1.f);
    Ride();
    EXPECT_FLOAT_EQ(rider->leftfootlerp, 1.f);
    EXPECT_THAT(riderAnimator->GetIKPosition(engine::AvatarIKGoal::LeftFoot),
                testing_support::VecNear(points.leftFoot->position()));
    EXPECT_THAT(riderAnimator->GetIKPosition(engine::AvatarIKGoal::RightHand),
                testing_support::VecNear(points.rightHand->position()));
    EXPECT_FLOAT_EQ(riderAnimator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.f);

    race->changestate(gamestate::notfuel);
    // Coming down takes twice as long: not quite there after 31 frames, and exactly 0 with the
    // 32nd.
    Ride(31);
    EXPECT_GT(rider->leftfootlerp, 0.f);
    Ride();
    EXPECT_FLOAT_EQ(rider->leftfootlerp, 0.f);

    // Switching the flag off releases the right hand in position and rotation, while the left hand
    // keeps its full position weight.
    rider->ikActive = false;
    Ride();
    EXPECT_FLOAT_EQ(riderAnimator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.f);
    EXPECT_FLOAT_EQ(riderAnimator->GetIKRotationWeight(engine::AvatarIKGoal::RightHand), 0.f);
    EXPECT_FLOAT_EQ(riderAnimator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.f);
}

} // namespace
} // namespace motoway
