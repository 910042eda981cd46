#pragma once
// The player's steering: a horizontal drag of the finger (or mouse) sets the steering relative
// to where the drag began; the sky dome travels with the bike. The keyboard (A/D, arrows) and
// the gamepad stick steer too, but only while one of them is in use, so a drag is never
// overridden by an idle stick.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/bike/controller_basic.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace motoway {

class BikeAnimation;

class player_controller : public ControllerBasic {
public:
    engine::Ref<engine::Transform> skybox;    ///< the sky dome that travels with the player
    engine::Ref<BikeAnimation> bikeanimation; ///< the rider on this bike
    float mouse_start = 0.f;                  ///< screen x, pixels, where the drag began
    bool hasmouse = false;                    ///< a drag is in progress
    engine::Ref<engine::Rigidbody> thisbd;    ///< the own rigid body, taken at start
    float sensitive = 100.f; ///< drag sensitivity: 10000 / sensitive pixels give full lock
    engine::Vector3 hit;     ///< impulse of the last collision

    void touchenemy(engine::GameObject& obj) override;
    /// Upright at x = 0 and height 0, keeping only z.
    void remake() override;

    /// Reads the drag into turn; "Jump" held is the brake request.
    void mouseturn();
    /// The plain keyboard scheme: turn from "Horizontal", full throttle, "Jump" brakes. The
    /// frame step does not use it.
    void keydown();
    /// On to the next waypoint, wrapping after the last.
    void nextSign();

    void Start() override;
    void Update() override;
    /// Keeps the impulse and passes the hit to the rider, who decides whether to crash.
    void OnCollisionEnter(const engine::Collision& col) override;

private:
    /// Keys or the stick are steering this frame.
    bool KeysOrStickSteer() const;
};

} // namespace motoway
