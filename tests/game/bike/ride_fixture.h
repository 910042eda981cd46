#pragma once
// A race scene built in code on the interface fixture's game: a long flat road, the player's
// bike body (drive, steering, animator, effects, two wheel colliders held clear of the road) with
// the rider and a small ragdoll, a race controller, the audio manager with a clip for every
// sound, and stand-in time-out and results screens under the interface root.
//
// The bike floats without gravity and the wheels never touch the road, so its speed is the
// velocity a test gives it: the drive's numbers can be read exactly. Frames are 1/32 s, so sums
// of frame times are exact.
#include "engine/physics/rigidbody.h"
#include "game/audio/music.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/race/game.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "tests/game/race/interface_fixture.h"

namespace engine {
class Animator;
class ParticleSystem;
class WheelCollider;
} // namespace engine

namespace testing_support {

class RideFixture : public InterfaceFixture {
public:
    static constexpr double kDt = 1.0 / 32.0;
    static constexpr int kBikeLayer = 8;
    static constexpr int kRiderLayer = 9;

protected:
    void SetUp() override;

    /// Runs frames of kDt.
    void Ride(int frames = 1) { Frame(frames, kDt); }
    /// gamestart on the controller and the root, then start, as the countdown's end does.
    void StartRace();
    /// A traffic car (solid, tagged "enemy") with its body, standing on the road at `z`.
    engine::GameObject& Car(float z, float x = 0.f);
    /// Puts the bike at z with velocity (0, 0, vz).
    void Place(float z, float vz);
    /// Presses `key` and keeps it held.
    void HoldKey(engine::Key key);
    /// `frames` frames at `speed` on the speed scale (2.7 × the body's speed along +z).
    void RideAt(float speed, int frames);
    bool Playing(motoway::musicclass id);

    motoway::game* race = nullptr;
    motoway::forworld_drive* drive = nullptr;
    motoway::player_controller* steering = nullptr;
    motoway::BikeAnimation* rider = nullptr;
    motoway::music* sounds = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* bikeAnimator = nullptr;
    engine::Animator* riderAnimator = nullptr;
    engine::Transform* hips = nullptr;
    engine::Rigidbody* hipsBody = nullptr;
    motoway::UI_timeout* firstTimeout = nullptr;
    motoway::UI_timeout* regularTimeout = nullptr;
    motoway::UI_win* win = nullptr;
};

} // namespace testing_support
