/*
 * Adds the game's behaviour components to an already built race scene and fills in their
 * references to one another. The bike comes first: steering is created, then handed to the drive,
 * and both go to the race controller along with the rider's animation when there is a rider. The
 * chase camera, traffic car and sounds follow independently. Most scene parts are optional and are
 * skipped when their pointer is null, but the race controller has to exist.
 */
#include "content/riding/race_wiring.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/swing_twist_joint.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game/audio/music_add.h"
#include "game/audio/musicclass.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/bike/withplayer.h"
#include "game/race/game.h"
#include "game/road/jiasu_controller.h"
#include "game/traffic/ai_npc.h"

namespace content::riding {

namespace {

// Scans the identifiers from 0 up to kMusicClassCount and returns the first whose name equals the
// text. An unmatched name, including an empty one, gives null_ rather than an error, so a misspelt
// clip name goes unreported here.
motoway::musicclass MusicClassNamed(std::string_view name) {
    for (int i = 0; i < motoway::kMusicClassCount; ++i) {
        const auto id = static_cast<motoway::musicclass>(i);
        if (motoway::MusicClassName(id) == name) return id;
    }
    return motoway::musicclass::null_;
}

// Dereferences `p.object` unchecked, so the caller tests it first.
motoway::jiasu_controller& AttachBoost(const BoostEffectParts& p) {
    auto& boost = p.object->AddComponent<motoway::jiasu_controller>();
    boost.par1 = p.par1;
    boost.par2 = p.par2;
    boost.startcolor = p.startcolor;
    boost.endcolor = p.endcolor;
    return boost;
}

motoway::forworld_drive& AttachDrive(const BikeBodyParts& bike,
                                     motoway::ControllerBasic& steering) {
    auto& drive = bike.body->AddComponent<motoway::forworld_drive>();
    drive.CarController = steering;
    drive.mainbody = bike.mainbody;
    drive.wheelcol1 = bike.wheelcol1;
    drive.wheelcol2 = bike.wheelcol2;
    drive.shadow = bike.shadow;
    const BikeEffects& fx = bike.audiolist;
    drive.audiolist.fira = fx.fira;
    drive.audiolist.tail = fx.tail;
    drive.audiolist.spark = fx.spark;
    drive.audiolist.tail2 = fx.tail2;
    drive.audiolist.tailfira = fx.tailfira;
    drive.audiolist.accelerate_fira = fx.accelerate_fira;
    drive.audiolist.touchWall = fx.touchWall;
    drive.audiolist.chongci = fx.chongci;
    // The boost effect is optional; without its object the drive's `jiasupar` is left as it was
    // constructed.
    if (bike.jiasupar.object) drive.jiasupar = AttachBoost(bike.jiasupar);
    return drive;
}

// Finds a ragdoll body by the name of the object it sits on, so the names in kRagdollJoints must
// match the bones' names exactly. Returns nullptr when none matches.
engine::Rigidbody* BoneBody(const RiderParts& rider, std::string_view part) {
    for (engine::Rigidbody* body : rider.ragdollBodies)
        if (body->gameObject().name() == part) return body;
    return nullptr;
}

void AttachRagdollJoints(const RiderParts& rider) {
    for (const RagdollJoint& j : kRagdollJoints) {
        engine::Rigidbody* body = BoneBody(rider, j.body);
        engine::Rigidbody* connected = BoneBody(rider, j.connectedBody);
        // A joint needs both ends. If either bone is missing, this joint is dropped and the
        // remaining ones are still built.
        if (!body || !connected) continue;
        engine::GameObject& bone = body->gameObject();
        engine::Joint* joint = nullptr;
        if (j.kind == JointKind::Cone) {
            // A range of -20 to 70 degrees gives max(20, 70) = 70, so the bone may then twist to
            // -70 as well.
            auto& cone = bone.AddComponent<engine::SwingTwistJoint>();
            // The engine's twist limit is symmetric: the wider side of the table's range.
            cone.setTwistLimit(std::max(-j.lowLimit, j.highLimit));
            cone.setSwingLimits(j.swingLimit, j.swingLimit);
            cone.setSecondaryAxis(j.swingAxis);
            joint = &cone;
        } else {
            auto& hinge = bone.AddComponent<engine::HingeJoint>();
            hinge.setLimits(j.lowLimit, j.highLimit);
            joint = &hinge;
        }
        // Axis, anchor and connected body are common to both joint kinds, so they are set once
        // through the base pointer.
        joint->setAxis(j.axis);
        joint->setAnchor(j.anchor);
        joint->setConnectedBody(connected);
    }
}

// Needs both the rider root and the bike body to be present; AttachRaceComponents calls it inside
// both checks.
motoway::BikeAnimation& AttachRider(const RaceSceneParts& parts) {
    AttachRagdollJoints(parts.rider);
    auto& rider = parts.rider.root->AddComponent<motoway::BikeAnimation>();
    rider.myBike = parts.bike.body->transform();
    rider.player = parts.rider.root->transform();
    rider.ikActive = true;
    return rider;
}

void AttachSounds(const RaceSounds& sounds) {
    for (const SoundObject* sound : sounds.all()) {
        if (!sound->object) continue;
        auto& adder = sound->object->AddComponent<motoway::music_add>();
        adder.music_class = MusicClassNamed(sound->clip);
        // Compares addresses, not clip names: all() returns pointers into this same `sounds`
        // object, so the engine entry is recognised even if another slot used the same clip.
        // Passing a copy's entries here would break the match.
        adder.loop = sound == &sounds.engine;
        if (adder.loop) adder.volume = kEngineVolume;
        // Background tracks loop too, at their own volume. One-shot effects match neither test and
        // keep the component's default volume.
        for (const SoundObject& track : sounds.backgroundTracks)
            if (sound == &track) {
                adder.loop = true;
                adder.volume = kBackgroundVolume;
            }
    }
}

} // namespace

void AttachRaceComponents(engine::Engine& /*engine*/, const RaceSceneParts& parts) {
    // Dereferenced before any other check, so `parts.race` must be set even for a scene without a
    // bike.
    motoway::game& race = *parts.race;
    if (parts.bike.body) {
        // Steering has to exist before AttachDrive, which stores a reference to it. The rider sits
        // below the bike body and so sleeps with it, which lets its animation receive its
        // references before waking too.
        WhileAsleep(*parts.bike.body, [&] {
            auto& steering = parts.bike.body->AddComponent<motoway::player_controller>();
            if (parts.skyDome) steering.skybox = parts.skyDome->transform();
            race.player_forworld = AttachDrive(parts.bike, steering);
            race.player_controller = steering;
            if (parts.rider.root) {
                steering.bikeanimation = AttachRider(parts);
                race.player_bikeanimation = steering.bikeanimation;
            }
        });
    }
    if (parts.camera.rig) {
        WhileAsleep(*parts.camera.rig, [&] {
            parts.camera.rig->AddComponent<motoway::withplayer>().anm = parts.camera.animator;
        });
    }
    if (parts.trafficCar) parts.trafficCar->AddComponent<motoway::AI_NPC>();
    AttachSounds(parts.sounds);
}

} // namespace content::riding
