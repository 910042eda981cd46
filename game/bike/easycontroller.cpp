#include "game/bike/easycontroller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/controller_basic.h"

namespace motoway {

void easycontroller::Start() {
    controller = GetComponent<ControllerBasic>();
    bd = GetComponent<engine::Rigidbody>();
    v3 = engine::Vector3(1.f, 0.f, 0.f);
}

void easycontroller::FixedUpdate() {
    if (!controller || !bd) return;
    speed = bd->velocity().magnitude();
    Rotatev3.y = controller->turn * speed * 0.1f;
    transform().Rotate(Rotatev3);
    velocity = bd->velocity();
    speed += controller->forward;
    velocity = transform().forward() * 0.2f * speed + 0.9f * velocity;
    // Without a cap the aim grows with its own speed (each step feeds the next), so a body on
    // full throttle would speed up without end.
    if (maxspeed > 0.f && velocity.magnitude() > maxspeed)
        velocity = velocity.normalized() * maxspeed;
    bd->setVelocity(engine::Vector3::Lerp(bd->velocity(), velocity, 0.1f));
}

} // namespace motoway
