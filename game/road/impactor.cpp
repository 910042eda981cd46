/*
 * Gives a roadside object a rigid body and answers hits from the bike. add, run on creation,
 * stores the pose and kind; touch acts on nowimptype and may change it; remake restores both from
 * startv3, startQ and imp, so imp itself stays as configured.
 */
#include "game/road/impactor.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/music.h"
#include "game/bike/bike_animation.h"
#include "game/race/game.h"

namespace motoway {

void Impactor::Awake() {
    add();
}

void Impactor::add() {
    startv3 = transform().localPosition();
    startQ = transform().localRotation();
    worldv3 = transform().position();
    // A template may carry its body already; an object holds one rigid body at most.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    rig = body ? *body : gameObject().AddComponent<engine::Rigidbody>();
    nowimptype = imp;
    betouch = engine::Vector3(0.f, 4.f, 3.f);
    if (nowimptype == imptype::ludeng) {
        betouch = engine::Vector3(0.f, 0.f, 10.f);
        rig->setMass(10000.f);
    }
}

void Impactor::touch(BikeAnimation& bike, const engine::Collision& col) {
    music::PlayIfAny(musicclass::zhuangjilangan, true);
    if (nowimptype == imptype::bansheng) {
        game* race = game::Single();
        if (race && race->player_bikeanimation)
            race->player_bikeanimation->die(gameObject(), 1, col);
    } else if (nowimptype == imptype::ludeng) {
        // This first hit spares the rider; the next takes the branch above, unless remake has run
        // in between.
        nowimptype = imptype::bansheng;
    }
    if (rig) {
        rig->setConstraints(engine::RigidbodyConstraints::None);
        // Set as a velocity, not a force, so the lamp post's mass of 10000 does not lessen the
        // push.
        rig->setVelocity(rig->velocity() + betouch);
    }
    // A hit costs the bike a tenth of its velocity: 50 becomes 45.
    if (bike.bikeRigidbody) bike.bikeRigidbody->setVelocity(bike.bikeRigidbody->velocity() * 0.9f);
}

void Impactor::remake() {
    if (rig) {
        rig->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
        rig->setVelocity(engine::Vector3());
    }
    // The local pose is restored, so the object follows a parent that has moved; worldv3 is
    // therefore read again afterwards.
    transform().setLocalPosition(startv3);
    transform().setLocalRotation(startQ);
    worldv3 = transform().position();
    nowimptype = imp;
}

void Impactor::addbody() {
    if (rig) rig->setConstraints(engine::RigidbodyConstraints::None);
}

} // namespace motoway
