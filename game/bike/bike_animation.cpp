/*
 * Switches the rider between riding, with timer at 0, and thrown off, with timer counting down.
 * Until the race state reaches toend, Update lowers the timer and at 0 calls remake, which records
 * the riding pose or restores rider and bike, depending on the drive's isdrive flag. Collisions
 * enter through touchenemy and can lead to die, which detaches the rider, clears isdrive and
 * starts the timer. OnAnimatorIK places the hands and feet separately from this cycle.
 */
#include "game/bike/bike_animation.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/music.h"
#include "game/bike/controller_basic.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"
#include "game/road/impactor.h"

namespace motoway {

namespace {

bool AnimatorOn(const engine::Ref<engine::Animator>& animator) {
    return animator && animator->enabled();
}

void Goal(engine::Animator& animator, engine::AvatarIKGoal goal,
          const engine::Ref<engine::Transform>& target) {
    if (!target) return;
    animator.SetIKPosition(goal, target->position());
    animator.SetIKRotation(goal, target->rotation());
}

} // namespace

void BikeAnimation::Awake() {
    if (myBike) {
        controller = myBike->gameObject().GetComponent<ControllerBasic>();
        BikeScript = myBike->gameObject().GetComponent<forworld_drive>();
    }
    if (player) {
        animator = player->gameObject().GetComponent<engine::Animator>();
        // Seeds the riding pose, so a restore that comes before the first recorded riding frame
        // still has a place to return to.
        myPosition = player->localPosition();
        myRotation = player->localRotation();
    }
    // Takes effect because m_ragdollActive is still empty; the first remake, at timer 0, switches
    // the ragdoll off again.
    DisableRagdoll(true);
    if (myBike) bikeRigidbody = myBike->gameObject().GetComponent<engine::Rigidbody>();
    IgnoreBike();
}

// Runs once, from Awake, and pairs each rider collider with each bike collider present at that
// moment.
void BikeAnimation::IgnoreBike() {
    if (!myBike || !player) return;
    // The rider rides inside the bike's hierarchy, so the bike's own colliders are those below
    // it that are not the rider's.
    std::vector<engine::Collider*> bike;
    for (engine::Collider* c : myBike->gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (&c->transform() != player.get() && !c->transform().IsChildOf(*player))
            bike.push_back(c);
    // A thrown rider starts inside the bike; touching it would fling both apart.
    for (engine::Collider* limb :
         player->gameObject().GetComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* part : bike)
            engine::Physics::IgnoreCollision(*limb, *part);
}

void BikeAnimation::Update() {
    const float dt = time().deltaTime();
    // From toend on the lean is centred and nothing else runs, so a running timer stands still and
    // no restore follows.
    if (game::CurrentState() >= gamestate::toend) {
        if (animator) animator->SetFloat("right", 0.5f);
        return;
    }
    if (bikeRigidbody) savev3 = bikeRigidbody->velocity();
    if (timer != 0.f) timer = engine::Mathf::MoveTowards(timer, 0.f, dt);
    // MoveTowards lands exactly on 0, which makes the equality test reliable. While riding this
    // holds each frame, so remake also runs each frame.
    if (timer == 0.f) remake();
    if (!AnimatorOn(animator)) return;

    const float lean =
        controller && BikeScript ? controller->turn * BikeScript->speed * 0.015f : 0.f;
    // At full turn and speed 40 the lean is 1 * 40 * 0.015 = 0.6, so "right" settles at 0.5 + 0.3
    // = 0.8; 0.5 is upright.
    steer = engine::Mathf::Lerp(steer, lean, dt * 10.f);
    if (BikeScript && BikeScript->grounded) {
        groundedTime = 2.f;
        grounded = true;
    } else {
        // Falling from 2 at 10 per second gives 0.2 seconds of grace, so a short bump does not
        // flip the animator to airborne.
        groundedTime = engine::Mathf::MoveTowards(groundedTime, 0.f, dt * 10.f);
        if (groundedTime == 0.f) grounded = false;
    }
    animator->SetFloat("speed", controller ? controller->forward : 0.f);
    animator->SetFloat("right", 0.5f + steer * 0.5f);
    animator->SetBool("grounded", grounded);
}

void BikeAnimation::remake() {
    if (animator) animator->setEnabled(true);
    DisableRagdoll(false);
    if (!player || !BikeScript) return;
    // The parent comes first, because the local position and rotation below are relative to it.
    player->SetParent(BikeScript->mainbody.get());
    // Still driving means no crash to undo: the current pose is kept as the one a later restore
    // returns to.
    if (BikeScript->isdrive) {
        myPosition = player->localPosition();
        myRotation = player->localRotation();
        return;
    }
    player->setLocalPosition(myPosition);
    player->setLocalRotation(myRotation);
    // Clears the recorded bodies' velocities and freezes rotation, before the lift is added and
    // the bike is set upright with only its heading kept.
    BikeScript->remake();
    if (controller) controller->remake();
    if (bikeRigidbody) {
        // One step of lift, so the bike set down at height 0 clears the road surface.
        bikeRigidbody->AddForce(engine::Vector3(0.f, 3000.f, 0.f), engine::ForceMode::Force);
        bikeRigidbody->setRotation(
            engine::Quaternion::Euler(0.f, transform().eulerAngles().y, 0.f));
    }
    // Without this flag the next frame would take the restore branch again and add another lift.
    BikeScript->isdrive = true;
}

void BikeAnimation::touchenemy(engine::GameObject& hit, const engine::Collision& col) {
    if (hit.CompareTag("enemy") || hit.CompareTag("scene1")) {
        // A hit while the rider is down is ignored, so it neither counts as a crash nor restarts
        // the wait. Barriers below have no such check here.
        if (!(timer > 0.f)) die(hit, 0, col);
    } else if (hit.CompareTag("scene2")) {
        hitscene(hit, col);
    }
}

void BikeAnimation::die(engine::GameObject& hit, int direction, const engine::Collision& col) {
    engine::Log::Debug("撞击：{}  死亡", hit.name());
    if (!(timer > 0.f)) ++crashes;
    if (music* sounds = music::Single()) {
        sounds->play(musicclass::zhuangche, false);
        sounds->play(musicclass::jiaosheng, false);
    }
    // Read before the rider is detached. When die is called with the rider already off, the bike
    // is not knocked over a second time.
    const bool attached = player && player->parent();
    if (direction == 0) {
        if (col.contactCount() > 0) {
            const engine::Vector3 p = col.GetContact(0).point;
            // A contact at z = 100 puts the bike at z = 99; x and height are taken from the
            // contact. Without contacts the bike stays where it is.
            v3 = engine::Vector3(p.x, p.y, p.z - 1.f);
            if (myBike) myBike->setPosition(v3);
            transform().setPosition(v3);
        }
        if (attached) {
            if (controller) controller->touchenemy(hit);
            if (BikeScript) BikeScript->touchenemy();
            player->SetParent(nullptr);
        }
    } else if (direction == 1 && attached) {
        if (controller) controller->touchenemy(hit);
        if (BikeScript) BikeScript->betrip();
        player->SetParent(nullptr);
    }
    DisableRagdoll(true);
    // An enabled animator would keep writing the bones' poses against the ragdoll's physics.
    if (animator) animator->setEnabled(false);
    // Makes remake choose the restore once the timer set below has run out.
    if (BikeScript) BikeScript->isdrive = false;
    timer = RestTime;
}

void BikeAnimation::hitscene(engine::GameObject& hit, const engine::Collision& col) {
    if (auto* impactor = hit.GetComponent<Impactor>()) impactor->touch(*this, col);
}

void BikeAnimation::DisableRagdoll(bool active) {
    // Before the first call m_ragdollActive is empty and equals neither value, so that call always
    // goes through.
    if (!player || m_ragdollActive == active) return;
    m_ragdollActive = active;
    engine::GameObject& rider = player->gameObject();
    for (engine::Rigidbody* body : rider.GetComponentsInChildren<engine::Rigidbody>(true))
        body->setIsKinematic(!active);
    for (engine::Collider* collider : rider.GetComponentsInChildren<engine::Collider>(true))
        collider->setEnabled(active);
}

void BikeAnimation::statyend() {
    if (animator) animator->SetBool("go", true);
}

void BikeAnimation::changecar(const IKPointsClass& ikp) {
    IKPoints = ikp;
}

void BikeAnimation::OnAnimatorIK(int /*layer*/) {
    if (!AnimatorOn(animator)) return;
    engine::Animator& a = *animator;
    using engine::AvatarIKGoal;
    if (!ikActive) {
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
        return;
    }
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        a.SetIKPositionWeight(goal, 1.f);
        a.SetIKRotationWeight(goal, 1.f);
    }
    Goal(a, AvatarIKGoal::LeftHand, IKPoints.leftHand);
    // This is the rider's own field, not the drive's speed; at its initial 0 the right hand and
    // feet follow their targets.
    if (!(speed > -1.f)) return;
    Goal(a, AvatarIKGoal::RightHand, IKPoints.rightHand);
    Goal(a, AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    if (!IKPoints.leftFoot) return;
    const gamestate state = game::CurrentState();
    const float dt = time().deltaTime();
    // The foot takes 0.5 seconds to reach the peg and 1 second to come back down, clamped to 0..1.
    if (state >= gamestate::ready && state < gamestate::notfuel)
        leftfootlerp = std::min(leftfootlerp + 2.f * dt, 1.f);
    else
        leftfootlerp = std::max(leftfootlerp - dt, 0.f);
    // Without a ground point both ends of the blend are the peg, so the foot stays there whatever
    // leftfootlerp is.
    const engine::Vector3 ground = IKPoints.leftFoot_state ? IKPoints.leftFoot_state->position()
                                                           : IKPoints.leftFoot->position();
    a.SetIKPosition(AvatarIKGoal::LeftFoot,
                    engine::Vector3::Lerp(ground, IKPoints.leftFoot->position(), leftfootlerp));
    a.SetIKRotation(AvatarIKGoal::LeftFoot, IKPoints.leftFoot->rotation());
}

} // namespace motoway
