// The chase camera rig: a camera that never draws the interface layer, the intro swing from the
// front to behind with its two events at their times, and the chase place that drops back at
// speed and swings into the turn.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/riding/camera_rig.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/message_handlers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/content/riding/riding_fixture.h"

namespace {

namespace riding = content::riding;
using content_testing::RidingFixture;

/// Records when the intro's events call the rig.
class IntroEvents final : public engine::Component {
public:
    // Lists of times in seconds since the level loaded, not flags, so that an event fired twice
    // shows up as a second entry.
    std::vector<float> half, end;
    void Awake() override {
        // The handlers are registered under the event names as strings, so these must match the
        // names the intro calls.
        engine::RegisterHandler(*this, "turnhalf", &IntroEvents::turnhalf);
        engine::RegisterHandler(*this, "turnend", &IntroEvents::turnend);
    }
    void turnhalf() { half.push_back(time().timeSinceLevelLoad()); }
    void turnend() { end.push_back(time().timeSinceLevelLoad()); }
};

TEST_F(RidingFixture, RigCameraIsItsChildAndNeverDrawsTheInterfaceLayer) {
    const riding::CameraRigParts& c = parts.camera;
    ASSERT_NE(c.camera, nullptr);
    EXPECT_EQ(c.cameraObject->transform().parent(), &c.rig->transform());
    EXPECT_FALSE(c.camera->DrawsLayer(engine::kUiLayer));
    // An ordinary layer is checked as well, since a camera that drew nothing would also pass the
    // line above.
    EXPECT_TRUE(c.camera->DrawsLayer(0));
    EXPECT_EQ(c.rig->GetComponent<engine::Animator>(), c.animator);
}

TEST_F(RidingFixture, IntroSwingsFromTheFrontToBehindCallingBothEventsOnce) {
    // The recorder goes on the rig because that object carries the animator whose clip raises the
    // events.
    auto& events = parts.camera.rig->AddComponent<IntroEvents>();
    engine::Animator& anm = *parts.camera.animator;
    engine::Transform& cam = parts.camera.cameraObject->transform();
    Step(3);
    EXPECT_GT(cam.localPosition().z, 3.f) << "waits in front of the bike";
    // The bike faces along positive z, so a forward z near -1 means the camera looks back at it.
    EXPECT_LT(cam.forward().z, -0.9f) << "looking back at it";
    // Read just before the start flag is set, so that the event times below can be measured from
    // the beginning of the swing.
    const float started = engine().time().timeSinceLevelLoad();
    anm.SetBool("start", true);
    // The extra second lets the animator reach its chase state and gives a wrongly repeated event
    // time to appear.
    StepSeconds(riding::kIntroLength + 1.0);
    ASSERT_EQ(events.half.size(), 1u);
    ASSERT_EQ(events.end.size(), 1u);
    EXPECT_NEAR(events.half[0] - started, riding::kIntroLength * 0.5f, 0.05f);
    EXPECT_NEAR(events.end[0] - started, riding::kIntroLength, 0.05f);
    EXPECT_TRUE(anm.GetCurrentAnimatorStateInfo(0).IsName("Chase"));
    EXPECT_NEAR(cam.localPosition().z, riding::kChaseSlow.position.z, 0.05f);
    EXPECT_GT(cam.forward().z, 0.95f);
}

TEST_F(RidingFixture, ChasePlaceDropsBackAtSpeedAndSwingsIntoTheTurn) {
    engine::Animator& anm = *parts.camera.animator;
    engine::Transform& cam = parts.camera.cameraObject->transform();
    anm.SetBool("start", true);
    // The intro has to be over first, since turn and speed are checked here on the chase place
    // that follows it.
    StepSeconds(riding::kIntroLength + 0.5);
    struct Case {
        float turn, speed;
        float z, y;  ///< expected camera place
        float lookX; ///< sign of the camera's forward x
    };
    // For the camera, turn runs from 0 to 1 with 0.5 as straight ahead, unlike the bike's
    // animator, where 0 is straight and the sides are -1 and 1.
    const Case cases[] = {
        {0.5f, 0.f, riding::kChaseSlow.position.z, riding::kChaseSlow.position.y, 0.f},
        {0.5f, 1.f, riding::kChaseFast.position.z, riding::kChaseFast.position.y, 0.f},
        {1.f, 0.f, riding::kChaseSlow.position.z, riding::kChaseSlow.position.y, 1.f},
        {0.f, 1.f, riding::kChaseFast.position.z, riding::kChaseFast.position.y, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " speed " << c.speed);
        anm.SetFloat("turn", c.turn);
        anm.SetFloat("speed", c.speed);
        // Two steps are enough here, so the camera place must follow its parameters almost at
        // once.
        Step(2);
        EXPECT_NEAR(cam.localPosition().z, c.z, 0.1f);
        EXPECT_NEAR(cam.localPosition().y, c.y, 0.01f);
        if (c.lookX == 0.f) {
            EXPECT_NEAR(cam.forward().x, 0.f, 1e-3f);
        } else {
            // Multiplying by the expected sign lets one check serve both sides. At turn 0 the sign
            // is -1, so a forward x of -0.3 becomes 0.3 and passes.
            EXPECT_GT(cam.forward().x * c.lookX, 0.1f) << "looks into the turn";
            // The camera must stand on the side opposite to its look: at turn 0 it looks towards
            // negative x from a positive x.
            EXPECT_LT(cam.localPosition().x * c.lookX, 0.f) << "from the outside of it";
        }
    }
}

} // namespace
