// The player's steering: the drag as written, the brake button, the sky dome, the restore pose,
// and keys and the gamepad stick steering only while in use.
#include "game/bike/player_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

// Two hundredths of a second per frame, so fifty frames make one second and a rate of 10 per
// second moves by 0.2 in a frame.
constexpr double kDt = 0.02;

class PlayerControllerTest : public testing_support::HeadlessFixture {
protected:
    // The sky is assigned before the first step, so the controller never runs a frame without it.
    // That one step also counts towards later totals, such as the sky's rotation.
    void SetUp() override {
        engine::GameObject& bike = engine().CreateGameObject("bike");
        controller = &bike.AddComponent<player_controller>();
        sky = &engine().CreateGameObject("sky").transform();
        controller->skybox = sky;
        Step(1, kDt);
    }

    // Queues a pointer event that the next Step reads. The height stays at 300 because these tests
    // vary only x.
    void Push(engine::InputEvent::Kind kind, float x) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = {x, 300.f};
        engine().input().Push(e);
    }
    // A key stays down across frames until its KeyUp is pushed, so a test sends one event for a
    // press and one for a release.
    void Key(engine::Key key, bool down) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = key;
        engine().input().Push(e);
    }
    void Stick(float x) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::PadAxis;
        e.padAxis = 0;
        e.padAxisValue = x;
        engine().input().Push(e);
    }

    player_controller* controller = nullptr;
    engine::Transform* sky = nullptr;
};

TEST_F(PlayerControllerTest, ADragSteersRelativeToWhereItBeganAndReleaseCentres) {
    EXPECT_FLOAT_EQ(controller->forward, 1.f);
    // Turn is the drag in pixels divided by 100 and limited to ±1: -50 gives -0.5, while -300
    // would give -3 and is held at -1.
    const struct {
        float dx, turn;
    } cases[] = {{-50.f, -0.5f}, {-300.f, -1.f}, {30.f, 0.3f}, {250.f, 1.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        // The press gets its own frame before the move, so 800 is already the drag's origin when
        // the offset is read.
        Push(engine::InputEvent::Kind::PointerDown, 800.f);
        Step(1, kDt);
        Push(engine::InputEvent::Kind::PointerMove, 800.f + c.dx);
        Step(1, kDt);
        EXPECT_FLOAT_EQ(controller->turn, c.turn) << c.dx;
        Push(engine::InputEvent::Kind::PointerUp, 800.f + c.dx);
        Step(1, kDt);
        EXPECT_FLOAT_EQ(controller->turn, 0.f) << c.dx;
    }
}

TEST_F(PlayerControllerTest, SmoothedSteeringEasesAtTenPerSecondAndIdleInputKeepsItAtZero) {
    Step(10, kDt);
    EXPECT_FLOAT_EQ(controller->turn, 0.f);
    EXPECT_FLOAT_EQ(controller->turn_, 0.f);
    Push(engine::InputEvent::Kind::PointerDown, 500.f);
    Step(1, kDt);
    Push(engine::InputEvent::Kind::PointerMove, 600.f);
    Step(1, kDt);
    EXPECT_NEAR(controller->turn_, 0.2f, 1e-5f); // 0 → 1 by 0.02 × 10
    Push(engine::InputEvent::Kind::PointerUp, 600.f);
    Step(1, kDt);
    EXPECT_NEAR(controller->turn_, 0.2f * 0.8f, 1e-5f);
}

TEST_F(PlayerControllerTest, HoldingJumpRequestsTheBrakeWithOrWithoutADrag) {
    Key(engine::Key::Space, true);
    Step(1, kDt);
    EXPECT_TRUE(controller->stop);
    Push(engine::InputEvent::Kind::PointerDown, 500.f);
    Step(1, kDt);
    EXPECT_TRUE(controller->stop);
    Key(engine::Key::Space, false);
    Step(1, kDt);
    EXPECT_FALSE(controller->stop);
}

TEST_F(PlayerControllerTest, TheSkyDomeFollowsTheBikeAndTurnsOneDegreePerSecond) {
    controller->transform().setPosition({3.f, 1.f, 250.f});
    // Fifty frames here and one in SetUp make 51, hence 51 × 0.02 = 1.02 degrees.
    Step(50, kDt);
    EXPECT_EQ(sky->position(), engine::Vector3(3.f, 1.f, 250.f));
    EXPECT_NEAR(sky->eulerAngles().y, 51.f * 0.02f, 1e-3f);
}

TEST_F(PlayerControllerTest, RemakeZeroesXYAndTheRotationAndKeepsZExactly) {
    controller->transform().SetPositionAndRotation({4.5f, 2.f, 1234.567f},
                                                   engine::Quaternion::Euler(50.f, 50.f, 50.f));
    controller->remake();
    // Compared exactly, so z has to come through untouched by any rounding.
    EXPECT_EQ(controller->transform().position(), engine::Vector3(0.f, 0.f, 1234.567f));
    EXPECT_NEAR(engine::Quaternion::Angle(controller->transform().rotation(),
                                          engine::Quaternion::identity()),
                0.f, 1e-3f);
}

TEST_F(PlayerControllerTest, KeysAndTheStickSteerOnlyWhileInUse) {
    Key(engine::Key::A, true);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(controller->turn, -1.f);
    // The release and the new press reach the same frame, and steering must go straight from -1 to
    // 1.
    Key(engine::Key::A, false);
    Key(engine::Key::Right, true);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(controller->turn, 1.f);
    Key(engine::Key::Right, false);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(controller->turn, 0.f);

    // A controller's stick, injected as its event: in use past its dead zone only.
    Stick(-0.6f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(controller->turn, -0.6f);
    // 0.05 lies inside the dead zone, so the 30 pixel drag that follows must decide the turn: 30 /
    // 100 = 0.3.
    Stick(0.05f);
    Push(engine::InputEvent::Kind::PointerDown, 500.f);
    Step(1, kDt);
    Push(engine::InputEvent::Kind::PointerMove, 530.f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(controller->turn, 0.3f) << "a resting stick leaves the drag alone";
}

} // namespace
} // namespace motoway
