/*
 * Moves the camera rig and feeds its animator. Start() takes the bike and the rider's body from
 * the race, and LateUpdate() then either copies the bike's position or eases towards the thrown
 * body. Animation events come back through the two handlers, which release the bike's pose and
 * start the countdown.
 */
#include "game/bike/withplayer.h"

#include "engine/anim/animator.h"
#include "engine/core/message_handlers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"

namespace motoway {

void withplayer::Awake() {
    engine::RegisterHandler(*this, "turnhalf", &withplayer::turnhalf);
    engine::RegisterHandler(*this, "turnend", &withplayer::turnend);
}

void withplayer::Start() {
    const game* race = game::Single();
    if (race) {
        player = race->player;
        if (race->player_bikeanimation) {
            engine::Transform& rider = race->player_bikeanimation->transform();
            engine::Transform* armature = rider.GetChild(0);
            player_model = armature ? armature->GetChild(0) : nullptr;
        }
    }
    maxlong = 0.f;
}

void withplayer::LateUpdate() {
    const game* race = game::Single();
    if (!race) return;
    const gamestate state = race->state();
    if (state >= gamestate::ready && anm) anm->SetBool("start", true);

    const forworld_drive* drive = race->player_forworld.get();
    // Relies on the order of gamestate: toend and the states after it follow the bike even when
    // the rider is off it.
    if (state >= gamestate::toend || (drive && drive->isdrive)) {
        if (player) transform().setPosition(player->position());
        if (anm) {
            const float steering = race->player_controller ? race->player_controller->turn_ : 0.f;
            // Maps steering from -1..1 to 0..1, so -1 gives 0 and straight ahead gives 0.5.
            anm->SetFloat("turn", 0.5f + steering * 0.5f);
            if (drive) anm->SetFloat("speed", drive->speed / drive->maxspeed);
        }
        return;
    }
    if (!player_model) return;
    const engine::Vector3 body = player_model->position();
    v3 = transform().position() - body;
    // Rescales the offset to about maxlong; the added 0.01 keeps the division defined when rig and
    // body coincide. Start() sets maxlong to 0, which makes the target the body itself.
    v3 = v3 * maxlong / (v3.magnitude() + 0.01f);
    engine::Vector3 next = engine::Vector3::Lerp(transform().position(), body + v3,
                                                 Component::time().deltaTime() * 20.f);
    if (next.y < body.y) next.y = body.y;
    transform().setPosition(next);
}

void withplayer::turnhalf() {
    if (game* race = game::Single(); race && race->player_forworld)
        race->player_forworld->turnback();
}

void withplayer::turnend() {
    if (UI_core* core = UI_core::Single(); core && core->readyTimer) core->readyTimer->readyStart();
}

} // namespace motoway
