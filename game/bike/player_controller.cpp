/*
 * Turns a pointer drag, keys or the stick into a steering value for the bike. Each frame
 * mouseturn() sets the raw turn and the brake request, keys or the stick may then replace turn,
 * and turn_ eases towards the result. Collisions take a separate path: the impulse is kept and the
 * hit goes on to the rider's animation.
 */
#include "game/bike/player_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "game/bike/bike_animation.h"
#include "game/road/map_basic.h"

namespace motoway {

void player_controller::Start() {
    // Full throttle always: the drive ignores it, the rider's animation shows it.
    forward = 1.f;
    thisbd = GetComponent<engine::Rigidbody>();
}

void player_controller::Update() {
    const float dt = time().deltaTime();
    if (skybox) {
        skybox->setPosition(transform().position());
        skybox->Rotate(engine::Vector3(0.f, dt, 0.f));
    }
    mouseturn();
    // Must follow mouseturn(), which zeroes turn when no drag is on and would otherwise wipe out
    // the key steering.
    if (KeysOrStickSteer()) turn = input().GetAxis("Horizontal");
    turn_ = engine::Mathf::Lerp(turn_, turn, dt * 10.f);
}

bool player_controller::KeysOrStickSteer() const {
    const engine::Input& in = input();
    using engine::Key;
    return in.GetKey(Key::A) || in.GetKey(Key::D) || in.GetKey(Key::Left) ||
           in.GetKey(Key::Right) || in.GetAxis("Horizontal") != 0.f;
}

void player_controller::mouseturn() {
    const engine::Input& in = input();
    stop = in.GetButton("Jump");
    if (in.pointerDownThisFrame()) {
        hasmouse = true;
        mouse_start = in.pointerPosition().x;
    }
    if (in.pointerUpThisFrame()) {
        hasmouse = false;
        turn = 0.f;
    } else if (hasmouse) {
        // With sensitive at 100 a pixel is worth 0.01, so a drag of 50 pixels gives 0.5 and
        // anything past 100 clamps to 1.
        turn = std::clamp((in.pointerPosition().x - mouse_start) * sensitive * 0.0001f, -1.f, 1.f);
    } else {
        turn = 0.f;
    }
}

void player_controller::keydown() {
    turn = input().GetAxis("Horizontal");
    forward = 1.f;
    stop = input().GetButton("Jump");
}

void player_controller::nextSign() {
    lastSignTime = 0.f;
    nowSign += 1;
    const std::size_t count = map ? map->map_ailist.size() : 0;
    // With four waypoints, index 3 steps to 4 and wraps to 0; without a map count is 0, so the
    // index returns to 0.
    if (static_cast<std::size_t>(nowSign) >= count) nowSign = 0;
}

void player_controller::touchenemy(engine::GameObject& /*obj*/) {}

void player_controller::remake() {
    transform().setEulerAngles(engine::Vector3(0.f, 0.f, 0.f));
    transform().setPosition(engine::Vector3(0.f, 0.f, transform().position().z));
}

} // namespace motoway

namespace motoway {

void player_controller::OnCollisionEnter(const engine::Collision& col) {
    hit = col.impulse();
    engine::GameObject* other = col.gameObject();
    if (bikeanimation && other) bikeanimation->touchenemy(*other, col);
}

} // namespace motoway
