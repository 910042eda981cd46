#pragma once
// A free-driving traffic car: a rigid body that drives itself along its own forward at a fixed
// 6 units a second, keeping whatever vertical speed gravity gives it, and keeps turning back to
// face +z upright, so it runs straight down the road. It goes after 60 seconds, past the
// level's distance, below the road or on touching a wall. Entering its pass zone plays the
// passing sound and, often, the car's own horn.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/audio/musicclass.h"
#include "game/traffic/enemycontrollere_basic.h"

namespace engine {
class Rigidbody;
}

namespace motoway {

class AI_NPC : public enemycontrollereBasic {
public:
    static constexpr float kDriveSpeed = 6.f; ///< units a second along the car's forward
    static constexpr float kLifetime = 60.f;  ///< seconds of game time from the car's start
    static constexpr float kLowestY = -10.f;  ///< below this the car has fallen off the road

    float movespeed = 0.f;             ///< not used; the drive speed is kDriveSpeed
    engine::Ref<engine::Rigidbody> rb; ///< the car's own body, found at start
    engine::Vector3 v3;                ///< the velocity set this frame
    engine::Vector3 startv3;           ///< where the car stood at start
    /// The horn played after the rider passes (after1, after2 or after3), set on the template.
    musicclass afterhorn_music = musicclass::after1;

    /// The rider entered the pass zone: the passing sound restarts; in 60 of 100 passes the
    /// horn sounds too, unless it is still sounding.
    void after();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    /// Destroys the car past the level's distance once the race is chosen; true when it did.
    bool PassedFinish();
    /// Destroys the car below the road; true when it did.
    bool FellOff();
    /// Velocity along the car's forward at kDriveSpeed, the body's vertical speed kept.
    void DriveForward();
};

} // namespace motoway
