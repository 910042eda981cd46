#pragma once
// The rider on the player's bike, on the rider's own object (the one with the rider's animator,
// the ragdoll's bodies and colliders below it). While riding it feeds the animator throttle,
// lean and a grounded flag, and pins hands and feet to the bike model through inverse
// kinematics; the left foot is down on the ground before the start and after the ride and up on
// the peg while racing. A hit on a traffic car or solid scenery throws the rider off as a
// ragdoll, knocks the bike over and, after RestTime, puts both back at x = 0, height 0, at the
// z of the crash. A crash never changes the race state; it only costs time. The ragdoll is the
// rider's bodies, colliders and joints as the scene builds them; they never collide with the
// bike's own colliders.
//
// Set the references before the rider's object first becomes active: the creation step finds
// the controller, drive and body on `myBike` and the animator on `player`.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/bike/ik_points_class.h"

namespace engine {
class Animator;
class AudioSource;
class Collision;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace motoway {

class ControllerBasic;
class Impactor;
class forworld_drive;

class BikeAnimation : public engine::Component {
public:
    using IKPointsClass = motoway::IKPointsClass;

    engine::Ref<ControllerBasic> controller;      ///< the bike's controller, found on myBike
    engine::Ref<engine::Animator> animator;       ///< the rider's animator, found on player
    bool ikActive = false;                        ///< hand and foot IK on
    float RestTime = 3.f;                         ///< seconds the rider lies before the restore
    IKPointsClass IKPoints;                       ///< targets on the current bike model
    engine::Ref<engine::Transform> myBike;        ///< the bike body
    engine::Ref<engine::Transform> player;        ///< the rider's body
    engine::Ref<engine::AudioSource> crashSound;  ///< not used
    engine::Ref<engine::Rigidbody> bikeRigidbody; ///< found on myBike
    engine::Ref<forworld_drive> BikeScript;       ///< the bike drive, found on myBike
    engine::Vector3 myPosition;                   ///< riding position relative to the parent
    engine::Quaternion myRotation;                ///< riding rotation relative to the parent
    float timer = 0.f;                            ///< seconds until the restore; 0 while riding
    float steer = 0.f;                            ///< smoothed lean
    float speed = 0.f;         ///< gate of the right-hand and feet targets: -1 or less drops them
    float groundedTime = 0.f;  ///< grace before the rider counts as airborne
    bool grounded = true;      ///< animator "grounded"
    engine::Vector3 v3;        ///< where the bike is put at a head-on crash
    engine::Vector3 savev3;    ///< the bike's velocity, each frame
    float leftfootlerp = 0.f;  ///< 0 = left foot on the ground point, 1 = on the peg
    engine::Ref<Impactor> imp; ///< not used
    /// Times the rider was thrown off in this race scene; a hit while already down is no throw.
    std::int32_t crashes = 0;

    /// The bike collided with `hit`: a traffic car or hard scenery throws the rider off (once
    /// until the restore), a barrier is passed on to its impactor.
    void touchenemy(engine::GameObject& hit, const engine::Collision& col);
    /// Throws the rider off: `direction` 0 head-on (the bike put 1 unit behind the contact
    /// and knocked over), 1 tripped (the bike tipped forward).
    void die(engine::GameObject& hit, int direction, const engine::Collision& col);
    /// Hands a barrier contact to the barrier's impactor.
    void hitscene(engine::GameObject& hit, const engine::Collision& col);
    /// Keeps the rider attached while riding; after a crash, restores rider and bike.
    void remake();
    /// true: the ragdoll's bodies go dynamic and its colliders on; false: kinematic and off.
    void DisableRagdoll(bool active);
    /// The race has started (animator "go").
    void statyend();
    void changecar(const IKPointsClass& ikp);

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

private:
    /// The ragdoll's colliders never touch the bike's.
    void IgnoreBike();

    /// What `DisableRagdoll` last set, so the riding frames that keep it off walk no hierarchy.
    std::optional<bool> m_ragdollActive;
};

} // namespace motoway
