// The chase camera's rig: the intro flag, the blend values, the bike follow (also after the
// finish), the crash follow of the rider's body, the intro's two events; and the plain follower.
#include "game/bike/withplayer.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "game/bike/withplayer2.h"
#include "game/race/ui_ready_timer.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

class WithplayerTest : public testing_support::RideFixture {
protected:
    // The base scene comes first because the rig follows its bike and rider. The closing frame
    // lets the rig and the follower start before a test looks at them.
    void SetUp() override {
        RideFixture::SetUp();
        auto controller = std::make_shared<engine::AnimatorController>();
        // The parameters the camera code writes and the tests read back. One empty state is
        // enough, since no camera motion is checked.
        for (auto [name, type] : {std::pair{"start", engine::AnimatorParameterType::Bool},
                                  std::pair{"turn", engine::AnimatorParameterType::Float},
                                  std::pair{"speed", engine::AnimatorParameterType::Float}}) {
            engine::AnimatorParameter p;
            p.name = name;
            p.type = type;
            controller->parameters.push_back(p);
        }
        controller->layers.emplace_back().states.emplace_back().name = "follow";
        engine::GameObject& obj = engine().CreateGameObject("camera rig");
        rigAnimator = &obj.AddComponent<engine::Animator>();
        rigAnimator->setController(controller);
        rig = &obj.AddComponent<withplayer>();
        rig->anm = *rigAnimator;
        follower = &engine().CreateGameObject("follower").AddComponent<withplayer2>();
        Ride();
    }
    engine::Animator* rigAnimator = nullptr;
    withplayer* rig = nullptr;
    withplayer2* follower = nullptr;
};

TEST_F(WithplayerTest, TheRigFollowsTheBikeAndPlaysTheIntroOnlyOnceARaceIsChosen) {
    EXPECT_EQ(rig->player.get(), race->player.get());
    // SetUp never assigns this, so the rig must have found the rider's hips by itself.
    EXPECT_EQ(rig->player_model.get(), hips);
    Ride(3);
    EXPECT_EQ(rig->transform().position(), drive->transform().position());
    EXPECT_EQ(follower->transform().position(), drive->transform().position());
    EXPECT_FALSE(rigAnimator->GetBool("start"));
    race->gamestart();
    Ride();
    EXPECT_TRUE(rigAnimator->GetBool("start"));
}

TEST_F(WithplayerTest, SpeedAndSteeringBlendTheCamera) {
    StartRace();
    HoldKey(engine::Key::A);
    // 120 frames are 3.75 seconds, time for the blend to settle at 80 / 100 = 0.8. The turn blend
    // is expected at 0 even though the key is still held.
    RideAt(80.f, 120); // of top speed 100
    EXPECT_NEAR(rigAnimator->GetFloat("speed"), 0.8f, 1e-4f);
    EXPECT_NEAR(rigAnimator->GetFloat("turn"), 0.f, 1e-6f);
    EXPECT_EQ(rig->transform().position(), drive->transform().position());
}

TEST_F(WithplayerTest, AfterTheFinishTheRigStaysOnTheBikeThoughTheRiderHasNoControl) {
    StartRace();
    Place(500.f, 30.f);
    race->fuel = 100.f;
    race->toend();
    // Control must really be gone here, or the check below would only repeat the ordinary follow.
    ASSERT_FALSE(drive->isdrive);
    Ride(10);
    EXPECT_EQ(rig->transform().position(), drive->transform().position());
}

TEST_F(WithplayerTest, DuringACrashTheRigClosesOnTheRidersBodyAndNeverSinksBelowIt) {
    StartRace();
    Car(30.f);
    Place(25.f, 20.f);
    // The car's near face is at 30 - 2 = 28, three ahead of the bike, which covers 20 / 32 = 0.625
    // a frame. A crash is due within about five frames, and the limit of 32 stops the loop if none
    // comes.
    for (int i = 0; i < 32 && rider->timer == 0.f; ++i)
        Ride();
    ASSERT_GT(rider->timer, 0.f);
    // Two seconds of following, with the height checked on each frame because a dip along the way
    // would not show in the final position.
    for (int i = 0; i < 64; ++i) {
        Ride();
        ASSERT_GE(rig->transform().position().y, hips->position().y) << i;
    }
    // Near the body and more than 1 away from the bike: together these show which of the two the
    // rig follows.
    EXPECT_LT(engine::Vector3::Distance(rig->transform().position(), hips->position()), 0.1f);
    EXPECT_GT(engine::Vector3::Distance(rig->transform().position(), drive->transform().position()),
              1.f);
}

TEST_F(WithplayerTest, TheIntroEventsReleaseTheBikeAndStartTheCountdown) {
    race->gamestart();
    core->gamestart();
    // Send returns how many handlers took the message, so 1 means that the rig alone answered.
    EXPECT_EQ(engine().messageHandlers().Send(rig->gameObject(), "turnhalf", ""), 1);
    EXPECT_TRUE(bikeAnimator->GetBool("start"));
    EXPECT_EQ(engine().messageHandlers().Send(rig->gameObject(), "turnend", ""), 1);
    EXPECT_TRUE(core->readyTimer->gameObject().activeSelf());
    // 100 / 32 = 3.125 seconds, just past the countdown's end.
    Ride(100); // the countdown's three seconds
    EXPECT_EQ(race->state(), gamestate::start);
}

} // namespace
} // namespace motoway
