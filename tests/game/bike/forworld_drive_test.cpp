// The bike drive on a floating bike whose speed is the velocity the test gives it: heading,
// torque and boost, ramps, wall grip, the run-out and the stop, and what the stop leaves behind.
#include "game/bike/forworld_drive.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/platform/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/race/ui_running.h"
#include "game/road/jiasu_controller.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class ForworldDriveTest : public testing_support::RideFixture {
protected:
    /// A static box tagged `tag` whose top is at `top`, centred at (x, z).
    engine::GameObject& Block(const char* tag, float x, float z, float top,
                              engine::Vector3 size = {4.f, 0.1f, 4.f}) {
        engine::GameObject& obj = engine().CreateGameObject(tag);
        obj.setTag(tag);
        // The position is the box's centre, half a height below its top. A top of 3 with a height
        // of 3 puts it at 1.5.
        obj.transform().setPosition({x, top - size.y / 2.f, z});
        obj.AddComponent<engine::BoxCollider>().setSize(size);
        return obj;
    }
    // One event is enough to hold a key: it stays down over the following frames until the
    // matching release is pushed.
    void HoldKey(engine::Key key, bool down) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = key;
        engine().input().Push(e);
    }
    // Maps the angle to between -180 and 180, so a slight left turn reads as -10 and not as 350.
    float Yaw() { return engine::Mathf::DeltaAngle(0.f, drive->transform().eulerAngles().y); }
};

TEST_F(ForworldDriveTest, BeforeTheStartOnlyTheGaugesFollowTheSpeed) {
    // The race is left waiting, unlike StartRace() in the other tests.
    core->gamestart();
    auto& needle =
        engine().CreateGameObject<engine::RectTransform>("needle", &core->run->transform());
    core->run->speedkey = needle.GetComponent<engine::RectTransform>();
    // Held throughout to show that steering has no effect yet: the yaw stays 0.
    HoldKey(engine::Key::D, true);
    Ride(5);
    // The waiting race holds the bike after the drive has read it: one frame of speed.
    body->setVelocity({0.f, 0.f, 20.f});
    Ride();
    // The displayed speed is 2.7 times the velocity: 20 * 2.7 = 54.
    EXPECT_FLOAT_EQ(drive->speed, 54.f);
    // The needle starts at 90 degrees and turns back by 180 for every 500 of speed; at 54 it
    // stands at about 70.6.
    EXPECT_NEAR(needle.transform().eulerAngles().z, 54.f / -500.f * 180.f + 90.f, 1e-3f);
    // The engine sound's pitch is a hundredth of the speed.
    EXPECT_FLOAT_EQ(sounds->getmusic(musicclass::kaichesheng)->pitch(), 0.54f);
    EXPECT_FLOAT_EQ(drive->wheelcol1->motorTorque(), 0.f);
    EXPECT_FLOAT_EQ(Yaw(), 0.f);
    EXPECT_FALSE(Playing(musicclass::kaichesheng));
}

TEST_F(ForworldDriveTest, SteeringSetsTheYawWithinTenDegreesWhateverItWas) {
    StartRace();
    const struct {
        engine::Key key;
        // Unknown stands for no key at all, which must bring the yaw back to straight ahead.
        float yaw;
    } cases[] = {{engine::Key::D, 10.f}, {engine::Key::A, -10.f}, {engine::Key::Unknown, 0.f}};
    for (const auto& c : cases) {
        // A heading outside the allowed range, set anew for each case. The drive must replace it,
        // since adding to it could not give these results.
        drive->transform().setEulerAngles({0.f, 33.f, 0.f});
        if (c.key != engine::Key::Unknown) HoldKey(c.key, true);
        Ride(120); // long enough for the smoothed steering to settle exactly
        // The steering runs from -1 to 1 and the yaw is ten times that, in degrees.
        EXPECT_NEAR(steering->turn_, c.yaw / 10.f, 1e-6f);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-4f);
        EXPECT_NEAR(bikeAnimator->GetFloat("turn"), c.yaw / 10.f, 1e-6f);
        // Released so that it does not act against the next case.
        if (c.key != engine::Key::Unknown) HoldKey(c.key, false);
    }
}

TEST_F(ForworldDriveTest, TorqueFallsOffTowardsTopSpeedAndTurnsToBrakingPastIt) {
    StartRace();
    const struct {
        float velocity, torque;
    } cases[] = {{0.f, 530.f}, {18.518518f, 280.f}, {37.037037f, 30.f}, {40.740741f, -20.f}};
    for (const auto& c : cases) {
        body->setVelocity({0.f, 0.f, c.velocity});
        Ride();
        EXPECT_NEAR(drive->wheelcol1->motorTorque(), c.torque, 0.05f) << c.velocity;
        EXPECT_FLOAT_EQ(drive->wheelcol2->motorTorque(), drive->wheelcol1->motorTorque());
    }
}

TEST_F(ForworldDriveTest, BoostsStackWhileTheyFollowWithinTheBoostTime) {
    StartRace();
    body->setVelocity({0.f, 0.f, 18.518518f}); // speed 50 of top speed 100
    // The boosts are one second apart, well within the three seconds each lasts, so every one
    // raises the level.
    for (int i = 0; i < 3; ++i) {
        drive->accelerate();
        Ride(32);
    }
    EXPECT_EQ(drive->bufflever, 3);
    // A tenth more for each level, 1 + 3 * 0.1.
    EXPECT_FLOAT_EQ(sounds->getmusic(musicclass::jiasu)->pitch(), 1.3f);
    EXPECT_TRUE(Playing(musicclass::jiasu));
    EXPECT_FLOAT_EQ(drive->jiasupar->par1->startSize.min, 2.f + 3.f * 0.6f);
    EXPECT_FLOAT_EQ(drive->jiasupar->par2->startSize.min, 1.6f);
    // At level 3 the factor 1.35 replaces the 1 of the plain formula, so half the top speed gives
    // 30 + 500 * 0.85 = 455.
    EXPECT_NEAR(drive->wheelcol1->motorTorque(), 30.f + 500.f * (1.35f - 0.5f), 0.05f);
    EXPECT_TRUE(drive->audiolist.accelerate_fira->isPlaying());
    EXPECT_TRUE(core->run->bufffather->activeSelf());
    EXPECT_EQ(core->run->buffnum->text(), "3");

    // With the 32 frames ridden since the last boost this makes 96, or three seconds. The level
    // then falls from 3 to 0 in one go.
    Ride(64); // three seconds after the last boost
    EXPECT_EQ(drive->bufflever, 0);
    EXPECT_FALSE(core->run->bufffather->activeSelf());
    EXPECT_FALSE(drive->audiolist.accelerate_fira->isPlaying());
    // Back on the plain formula, 280 at a speed of 50.
    EXPECT_NEAR(drive->wheelcol1->motorTorque(), 30.f + 500.f * 0.5f, 0.05f);

    for (int i = 0; i < 6; ++i)
        drive->accelerate();
    // Six levels would give 2 + 6 * 0.6 = 5.6, so the size is capped at 5.
    EXPECT_FLOAT_EQ(drive->jiasupar->par1->startSize.min, 5.f);
}

TEST_F(ForworldDriveTest, ARampExtendsARunningBoostOnlyTheFirstTimeItIsMet) {
    engine::GameObject& rampA = Block("jump", 0.f, 300.f, 0.05f);
    engine::GameObject& rampB = Block("jump", 0.f, 340.f, 0.05f);
    StartRace();
    // Puts the bike down at rest at the given z and runs one frame, so each visit costs exactly
    // 1/32 s of boost.
    const auto over = [this](float z) {
        Place(z, 0.f);
        Ride();
    };
    over(300.f); // no boost running: remembered, nothing extended
    EXPECT_EQ(drive->lastcar.get(), &rampA);
    EXPECT_TRUE(drive->isrise_);
    EXPECT_FALSE(drive->grounded);
    // No ramp lies here, so the bike counts as grounded again.
    over(200.f);
    EXPECT_TRUE(drive->grounded);

    drive->accelerate();
    over(300.f);
    // Ramp A was remembered on the visit without a boost, so it adds nothing now and only the
    // frame is taken off.
    EXPECT_FLOAT_EQ(drive->accelerateTime, 3.f - 1.f / 32.f);
    over(340.f);
    EXPECT_EQ(drive->lastcar.get(), &rampB);
    // Ramp B is new and adds 1.5 s: two frames have passed, giving 4.4375.
    EXPECT_FLOAT_EQ(drive->accelerateTime, 3.f - 2.f / 32.f + 1.5f);
    over(340.f);
    // The same ramp again: another frame comes off and nothing is added.
    EXPECT_FLOAT_EQ(drive->accelerateTime, 3.f - 3.f / 32.f + 1.5f);
}

TEST_F(ForworldDriveTest, ScrapingAWallDropsTheSidewaysGripToTwoAndLeavingItRestoresTen) {
    // Centred at x = 2.2 and 1 wide, so the face towards the bike is at x = 1.7. It runs from z =
    // 80 to 120.
    Block("wall", 2.2f, 100.f, 3.f, {1.f, 3.f, 40.f});
    StartRace();
    for (auto* wheel : {&drive->wheelcol1, &drive->wheelcol2}) {
        engine::WheelFrictionCurve grip = (*wheel)->sidewaysFriction();
        // A value that is neither 2 nor 10, so both readings below must have been written by the
        // drive. Leaving the wall sets 10 and does not bring this 7 back.
        grip.extremumValue = 7.f;
        (*wheel)->setSidewaysFriction(grip);
    }
    drive->transform().setPosition({0.f, 0.1f, 100.f});
    for (int i = 0; i < 16; ++i) { // pressed against the wall
        // Set again every frame, because the contact would take the sideways speed away.
        body->setVelocity({6.f, 0.f, 0.f});
        Ride();
    }
    EXPECT_FLOAT_EQ(drive->wheelcol1->sidewaysFriction().extremumValue, 2.f);
    EXPECT_FLOAT_EQ(drive->wheelcol2->sidewaysFriction().extremumValue, 2.f);
    EXPECT_TRUE(drive->audiolist.touchWall->isPlaying());
    EXPECT_TRUE(Playing(musicclass::touchwall));

    for (int i = 0; i < 16; ++i) {
        // Half a second of moving away ends the contact.
        body->setVelocity({-6.f, 0.f, 0.f});
        Ride();
    }
    EXPECT_FLOAT_EQ(drive->wheelcol1->sidewaysFriction().extremumValue, 10.f);
    EXPECT_FLOAT_EQ(drive->wheelcol2->sidewaysFriction().extremumValue, 10.f);
    EXPECT_FALSE(drive->audiolist.touchWall->isPlaying());
}

TEST_F(ForworldDriveTest, AfterTheFinishTheBikeHeadsStraightAndLosesItsSidewaysSpeedOnce) {
    StartRace();
    drive->transform().setEulerAngles({0.f, 8.f, 0.f});
    body->setVelocity({3.f, 0.f, 30.f});
    // Called directly with no frame after it, so everything checked below has to happen within the
    // call.
    drive->afterEnd();
    EXPECT_FALSE(drive->isdrive);
    EXPECT_FLOAT_EQ(Yaw(), 0.f);
    // Only the sideways 3 is removed; the 30 along the road is kept for the run-out.
    EXPECT_EQ(body->velocity(), engine::Vector3(0.f, 0.f, 30.f));
    EXPECT_FLOAT_EQ(drive->wheelcol1->motorTorque(), 0.f);
    EXPECT_TRUE(drive->audiolist.tailfira->isPlaying());
    EXPECT_TRUE(drive->audiolist.chongci->isPlaying());
}

TEST_F(ForworldDriveTest, BrakingToAStopOpensTheResultsOnceAndLeavesTheBikeSafeToReach) {
    StartRace();
    Place(799.f, 20.f);
    int shown = 0;
    bool wasShown = false;
    // At most 15 seconds, so a bike that never stops fails the next ASSERT and does not hang the
    // test.
    for (int i = 0; i < 32 * 15 && race->state() != gamestate::stop; ++i) {
        Ride();
        // Counts the changes from hidden to shown, so a window that stays open for many frames
        // counts once.
        if (win->gameObject().activeSelf() && !wasShown) ++shown;
        wasShown = win->gameObject().activeSelf();
    }
    ASSERT_EQ(race->state(), gamestate::stop);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(drive->winisshow);
    EXPECT_GT(drive->wait, 1.f);
    EXPECT_TRUE(drive->stoppedForGood());

    // The bike stays where it stopped; the drive and its body are still there for whoever
    // reaches them, and none of them restarts anything.
    win->gameObject().SetActive(false);
    const engine::Vector3 at = drive->transform().position();
    ASSERT_NE(race->player_forworld.get(), nullptr);
    ASSERT_NE(drive->rb.get(), nullptr);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    // Each of these would act on a running bike; after the stop they must change nothing.
    drive->accelerate();
    drive->touchenemy();
    drive->remake();
    // Two more seconds for any late effect to appear.
    Ride(64);
    EXPECT_EQ(drive->bufflever, 0);
    EXPECT_TRUE(drive->isdrive == false);
    // Exactly the same position: the frozen body does not even drift.
    EXPECT_EQ(drive->transform().position(), at);
    EXPECT_FLOAT_EQ(drive->speed, 0.f);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_EQ(race->state(), gamestate::stop);
}

TEST_F(ForworldDriveTest, TheModelsAnchorsPlaceTheEffectsAndTheRider) {
    const engine::Transform& model = race->car->transform();
    // Both tail effects share the one exhaust anchor.
    EXPECT_EQ(drive->audiolist.tail->transform().position(), model.Find("exhaust")->position());
    EXPECT_EQ(drive->audiolist.tail2->transform().position(), model.Find("exhaust")->position());
    EXPECT_EQ(drive->audiolist.accelerate_fira->transform().position(),
              model.Find("flame")->position());
    EXPECT_EQ(rider->player->position(), model.Find("seat")->position());
    // Compares the transform itself and not its position: the foot's target is the model's own
    // peg, so it moves along with the model.
    EXPECT_EQ(rider->IKPoints.leftFoot.get(), model.Find("peg L"));
}

} // namespace
} // namespace motoway
