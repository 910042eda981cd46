/*
 * Drives the bike through its wheel motors and keeps sound, effects, shadow and animator in step
 * with its speed. Update measures the speed, refreshes the boost, probes the ground and then sets
 * heading and torque while isdrive is true. Crashes clear isdrive and release the body, and remake
 * reverses that. At the end of a ride afterEnd lets the bike roll straight, notfuel cuts boost and
 * torque, and repeated calls of notfuel_update brake it until SwitchOff sets m_stopped. From then
 * on the guarded methods return at once, so the body stays held.
 */
#include "game/bike/forworld_drive.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/music.h"
#include "game/bike/bike_animation.h"
#include "game/bike/car_data.h"
#include "game/bike/controller_basic.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_running.h"
#include "game/race/ui_win.h"
#include "game/road/jiasu_controller.h"
#include "game/traffic/ai_npc.h"

namespace motoway {

namespace {

void StopEffect(const engine::Ref<engine::ParticleSystem>& par) {
    if (par) par->Stop();
}

void MoveEffect(const engine::Ref<engine::ParticleSystem>& par, const engine::Vector3& at) {
    if (par) par->transform().setPosition(at);
}

} // namespace

void forworld_drive::Awake() {
    readallrb(transform());
    rb = GetComponent<engine::Rigidbody>();
}

void forworld_drive::Start() {
    anm = GetComponent<engine::Animator>();
    SetAnimatorFloat("rise", 1.f);
    rise = 1.f;
}

void forworld_drive::SetAnimatorFloat(const char* name, float value) {
    if (anm) anm->SetFloat(name, value);
}

void forworld_drive::SetAnimatorBool(const char* name, bool value) {
    if (anm) anm->SetBool(name, value);
}

void forworld_drive::SetTorque(float torque) {
    if (wheelcol1) wheelcol1->setMotorTorque(torque);
    if (wheelcol2) wheelcol2->setMotorTorque(torque);
}

void forworld_drive::SetBoostBadge(std::int32_t level) {
    if (UI_running* hud = UI_core::Hud()) hud->setbuff(level);
}

void forworld_drive::Update() {
    if (m_stopped) return;
    const float dt = time().deltaTime();
    const gamestate state = game::CurrentState();

    // A scaled value, not the body's own: velocity 20 gives 54. The effect thresholds, maxspeed
    // and the wheel spin are compared or computed in this scale, while notfuel_update reads the
    // raw velocity.
    speed = 2.7f * (rb ? rb->velocity().magnitude() : 0.f);
    // The needle stands at 90 degrees at speed 0, at 0 degrees at 250 and at -90 degrees at 500.
    if (UI_running* hud = UI_core::Hud(); hud && hud->speedkey)
        hud->speedkey->setRotation(
            engine::Quaternion::Euler(0.f, 0.f, speed / -500.f * 180.f + 90.f));
    if (music* sounds = music::Single())
        if (engine::AudioSource* engineSound = sounds->getmusic(musicclass::kaichesheng))
            engineSound->setPitch(speed / 100.f);

    v3 = transform().position() + engine::Vector3(0.f, 0.2f, 0.f);
    // When the ray finds nothing, the shadow keeps its last position. The field hit is reused by
    // the ground probe below.
    if (shadow && engine::Physics::Raycast(engine(), v3, shadowe, hit, 200.f, 1))
        shadow->transform().setPosition(hit.point);

    // Needle, engine pitch and shadow are refreshed in earlier states too; the rest waits for the
    // start.
    if (state < gamestate::start) return;

    // The time may run far below 0 without harm, because accelerate sets it afresh instead of
    // adding to it.
    accelerateTime -= dt;
    if (accelerateTime > 0.f) {
        Particleplay(audiolist.accelerate_fira);
    } else {
        // The boost level lasts only as long as the time does, so a boost taken after this point
        // starts again at level 1.
        bufflever = 0;
        StopEffect(audiolist.accelerate_fira);
        SetBoostBadge(0);
    }

    // The flag lets Play run once per crossing of 50, not on each frame above it.
    if (speed > 50.f && !tail2open) {
        if (audiolist.tail2) audiolist.tail2->Play();
        tail2open = true;
    }
    if (speed <= 50.f) {
        tail2open = false;
        StopEffect(audiolist.tail2);
    }

    if (speed > 150.f) {
        Particleplay(audiolist.chongci);
        // Opacity grows from 0.3 just above 150 to 1 at 350; at 250 flo is 0.5 and the alpha 0.65.
        flo = std::min((speed - 150.f) / 200.f, 1.f);
        if (audiolist.chongci)
            audiolist.chongci->startColor = engine::Color(1.f, 1.f, 1.f, flo * 0.7f + 0.3f);
    } else {
        StopEffect(audiolist.chongci);
    }

    // isrise_ still holds the previous frame's value here, since the ground probe comes later.
    const float riseTarget = (state == gamestate::toend || isrise_) ? -1.f : 1.f;
    rise = engine::Mathf::Lerp(rise, riseTarget, dt * 10.f);

    // The ray starts 0.5 above the origin and is 0.7 long, so it reaches 0.2 below it. Without a
    // hit grounded and isrise_ keep their values, which carries a jump through the air until real
    // ground is found.
    if (engine::Physics::Raycast(engine(), transform().position() + engine::Vector3(0.f, 0.5f, 0.f),
                                 engine::Vector3::down(), hit, 0.7f, engine::Physics::kAllLayers)) {
        engine::GameObject* ground = hit.collider() ? &hit.collider()->gameObject() : nullptr;
        if (ground && ground->CompareTag("jump")) {
            grounded = false;
            music::PlayIfAny(musicclass::qifei, false);
            SetAnimatorFloat("rise", rise);
            isrise_ = true;
            // A ramp extends a running boost once, however many frames the bike spends on it. The
            // same ramp counts again only after a different one.
            if (lastcar.get() != ground) {
                lastcar = *ground;
                if (accelerateTime > 0.f) accelerateTime += 0.5f * accelerateMaxTime;
            }
        } else if (ground && !ground->CompareTag("Player")) {
            // Only the change from airborne to ground plays the landing sound.
            if (!grounded) {
                music::PlayIfAny(musicclass::luodi, false);
                grounded = true;
            }
            SetAnimatorFloat("rise", rise);
            isrise_ = false;
        }
    }

    if (isdrive) {
        if (state != gamestate::gamestop) music::PlayIfAny(musicclass::kaichesheng, false);
        const float steering = CarController ? CarController->turn_ : 0.f;
        engine::Vector3 heading = transform().eulerAngles();
        // The yaw is set outright, not added up: turn_ 0.5 gives 5 degrees, and 0 points the bike
        // straight along +z again.
        heading.y = 10.f * steering;
        transform().setEulerAngles(heading);
        SetAnimatorFloat("turn", steering);
        // At half of maxspeed the factor is 0.5, and with a level 2 boost 1.3 - 0.5 = 0.8. At
        // maxspeed without boost it is 0, which leaves a torque of 30. maxspeed is a divisor and
        // must not be 0.
        const float bracket = accelerateTime > 0.f
                                  ? 1.2f + 0.05f * static_cast<float>(bufflever) - speed / maxspeed
                                  : 1.f - speed / maxspeed;
        SetTorque(30.f + addspeed * bracket);
    } else if (state != gamestate::toend) {
        music::StopIfAny(musicclass::kaichesheng);
    }

    if (state >= gamestate::notfuel) return;
    const engine::Vector3 spin = wheelturn * speed;
    if (wheel1) wheel1->transform().Rotate(spin);
    if (wheel2) wheel2->transform().Rotate(spin);
}

void forworld_drive::accelerate() {
    if (m_stopped) return;
    bufflever += 1;
    music::PlayIfAny(musicclass::jiasu, true);
    // Each level in a chain raises the pitch by 0.1, so level 3 plays at 1.3.
    if (music* sounds = music::Single())
        sounds->setmusicpitch(musicclass::jiasu, 1.f + 0.1f * static_cast<float>(bufflever));
    // The effect's strength grows by 0.2 per level and stays at 1 from level 5 on.
    if (jiasupar) jiasupar->setpar(bufflever <= 5 ? static_cast<float>(bufflever) * 0.2f : 1.f);
    // A new boost refills the time to its maximum; what was left is not added.
    accelerateTime = accelerateMaxTime;
    SetBoostBadge(bufflever);
}

void forworld_drive::touchenemy() {
    if (m_stopped) return;
    Particleplay(audiolist.spark);
    isdrive = false;
    speed = 0.f;
    Particleplay(audiolist.fira);
    if (!rb) return;
    // Riding keeps rotation frozen, so the constraints have to go before the bike can tumble.
    rb->setConstraints(engine::RigidbodyConstraints::None);
    rb->setVelocity(engine::Vector3(0.f, 10.f, -10.f));
    rb->setRotation(engine::Quaternion::Euler(50.f, 50.f, 50.f));
}

void forworld_drive::betrip() {
    if (m_stopped) return;
    isdrive = false;
    speed = 0.f;
    if (!rb) return;
    // Read before the velocity is overwritten. The whole speed then goes forward: (3, 0, 4) has
    // magnitude 5 and becomes (0, 5, 5).
    const float before = rb->velocity().magnitude();
    rb->setConstraints(engine::RigidbodyConstraints::None);
    rb->setVelocity(engine::Vector3(0.f, 5.f, before));
    rb->setRotation(engine::Quaternion::Euler(50.f, 0.f, 0.f));
}

void forworld_drive::remake() {
    // Once the drive is switched off, going on would replace the constraints that hold the body.
    if (m_stopped) return;
    clinerb();
    isdrive = true;
    StopEffect(audiolist.fira);
    StopEffect(audiolist.spark);
    if (rb) rb->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void forworld_drive::clinerb() {
    for (const auto& body : rblist)
        if (body) body->setVelocity(engine::Vector3());
}

void forworld_drive::turnback() {
    SetAnimatorBool("start", true);
}

void forworld_drive::readallrb(engine::Transform& ts) {
    for (engine::Transform* child : ts.children()) {
        if (auto* body = ts.gameObject().GetComponent<engine::Rigidbody>())
            rblist.emplace_back(body);
        readallrb(*child);
    }
}

// Clearing isdrive stops Update from setting torque and heading, so the zeros written here last.
void forworld_drive::afterEnd() {
    isdrive = false;
    accelerateTime = 10000.f; // the boost flame burns through the whole run-out
    transform().setRotation(engine::Quaternion::identity());
    SetAnimatorFloat("rise", -1.f);
    SetAnimatorFloat("turn", 0.f);
    for (const auto* wheel : {&wheelcol1, &wheelcol2})
        if (*wheel) {
            (*wheel)->setSteerAngle(0.f);
            (*wheel)->setMotorTorque(0.f);
        }
    if (rb) {
        v3 = rb->velocity();
        // Only the sideways part is dropped; the bike keeps its forward and vertical motion.
        v3.x = 0.f;
        rb->setVelocity(v3);
    }
    Particleplay(audiolist.tailfira);
    Particleplay(audiolist.chongci);
}

void forworld_drive::notfuel() {
    // Also ends the long boost time set by afterEnd: the next Update finds it used up and stops
    // the flame.
    accelerateTime = 0.f;
    // Update does not restart this trail above speed 50 as long as tail2open is still set.
    StopEffect(audiolist.tail2);
    SetTorque(0.f);
    SetAnimatorBool("stop", true);
}

// Brakes in stages, so it has to be called each frame. Above velocity 7 or in a jump it slows
// gently, below that three times as strongly, and at 3 or less clinerb stops the recorded bodies.
void forworld_drive::notfuel_update() {
    if (m_stopped || !rb) return;
    const float dt = time().deltaTime();
    if (rb->velocity().magnitude() > 7.f || isrise_) {
        rb->setVelocity(engine::Vector3::Lerp(rb->velocity(), engine::Vector3(), 2.f * dt));
        return;
    }
    rb->setVelocity(engine::Vector3::Lerp(rb->velocity(), engine::Vector3(), 6.f * dt));
    StopEffect(audiolist.tailfira);
    StopEffect(audiolist.chongci);
    Particleplay(audiolist.tail);
    if (rb->velocity().magnitude() > 3.f) return;
    clinerb();
    StopEffect(audiolist.tail);
    if (rb->velocity().magnitude() > 0.5f) return;
    // More than 1 second has to add up over the frames at 0.5 or less before the result is shown.
    wait += dt;
    if (wait <= 1.f) return;
    if (!winisshow) {
        // Set together with m_stopped, so the win screen and the state change happen once.
        winisshow = true;
        SwitchOff();
        if (UI_core* core = UI_core::Single(); core && core->win) core->win->wakeup();
        if (game* race = game::Single()) race->changestate(gamestate::stop);
    }
}

// Uses rb without a test; notfuel_update has checked it on entry.
void forworld_drive::SwitchOff() {
    // Stands for removing the body and the drive: the body is held where it stopped and no
    // frame's work runs any more, while every reference to the bike stays good. Held by its
    // constraints rather than made kinematic: a moving body switched to kinematic is put back
    // where its transform was last set by hand (the engine's pose sync keeps that place).
    m_stopped = true;
    rb->setVelocity(engine::Vector3());
    rb->setAngularVelocity(engine::Vector3());
    rb->setUseGravity(false);
    rb->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Update no longer writes the torque, so the last value would otherwise stay on the wheels.
    SetTorque(0.f);
    speed = 0.f;
}

void forworld_drive::changecar(const car_data_class& data) {
    if (data.tail) {
        MoveEffect(audiolist.tail, data.tail->position());
        MoveEffect(audiolist.tail2, data.tail->position());
    }
    if (data.fairtrans) MoveEffect(audiolist.accelerate_fira, data.fairtrans->position());
    game* race = game::Single();
    BikeAnimation* rider = race ? race->player_bikeanimation.get() : nullptr;
    if (!rider || !rider->player) return;
    // A seat anchor is a world position, the fallback a local one. While riding, the rider's
    // remake records the result, so a later crash restores to the new seat.
    if (data.pigu)
        rider->player->setPosition(data.pigu->position());
    else
        rider->player->setLocalPosition(rider->myPosition);
}

void forworld_drive::Particleplay(const engine::Ref<engine::ParticleSystem>& par) {
    // Callers ask for this each frame; the check keeps a running effect from being started again.
    if (par && !par->isPlaying()) par->Play();
}

void forworld_drive::setwheel(const engine::Ref<engine::WheelCollider>& wheel, std::int32_t value) {
    if (!wheel) return;
    engine::WheelFrictionCurve curve = wheel->sidewaysFriction();
    // Only the peak value of the curve changes; the other friction settings are read and written
    // back as they were.
    curve.extremumValue = static_cast<float>(value);
    wheel->setSidewaysFriction(curve);
}

void forworld_drive::OnCollisionEnter(const engine::Collision& col) {
    if (m_stopped) return;
    engine::GameObject* other = col.gameObject();
    if (!other || !other->CompareTag("wall")) return;
    if (col.contactCount() > 0) MoveEffect(audiolist.touchWall, col.GetContact(0).point);
    Particleplay(audiolist.touchWall);
    music::PlayIfAny(musicclass::touchwall, false);
    // Sideways grip drops to 2 while the bike touches a wall, and OnCollisionExit sets it to 10.
    setwheel(wheelcol1, 2);
    setwheel(wheelcol2, 2);
}

// Has no m_stopped check, so the wall effect still ends if contact is lost after the drive is
// switched off.
void forworld_drive::OnCollisionExit(const engine::Collision& col) {
    engine::GameObject* other = col.gameObject();
    if (!other || !other->CompareTag("wall")) return;
    StopEffect(audiolist.touchWall);
    setwheel(wheelcol1, 10);
    setwheel(wheelcol2, 10);
}

void forworld_drive::OnTriggerEnter(engine::Collider& other) {
    if (m_stopped || !other.gameObject().CompareTag("enemy")) return;
    // The search goes up through the parents because the collider that was met may sit below the
    // object holding the AI_NPC.
    if (auto* car = other.gameObject().GetComponentInParent<AI_NPC>()) car->after();
}

} // namespace motoway
