#pragma once
// The player's bike drive, on the bike body. It turns the smoothed steering into the body's yaw
// (within 10 degrees of +z, along which the road runs), drives both wheel colliders with a
// motor torque that falls off towards the top speed, runs the boost, detects ramps and
// landings, plays the bike's effects and engine sound, keeps the speedometer needle and the
// blob shadow up to date, knocks the bike over in a crash and brings it back, lets it coast
// after the finish and brakes it to a stop when the run-out fuel is spent, then opens the
// results.
//
// After that stop the drive stays on the bike with its work switched off and the body frozen
// in place, rather than going away: the chase camera keeps reading speed and maxspeed, and a
// fuel can, a crash or a roadside object can still reach the bike in a later frame.
//
// Set the references before the bike's object first becomes active: the creation step collects
// the hierarchy's rigid bodies.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace motoway {

class ControllerBasic;
class jiasu_controller;
struct car_data_class;

class forworld_drive : public engine::Component {
public:
    /// The bike's particle effects (the name is the game's own; nothing here is a sound).
    struct Audio {
        engine::Ref<engine::ParticleSystem> fira;            ///< fire on a crash
        engine::Ref<engine::ParticleSystem> tail;            ///< smoke braking after the fuel
        engine::Ref<engine::ParticleSystem> spark;           ///< sparks on a crash
        engine::Ref<engine::ParticleSystem> tail2;           ///< speed trail, above speed 50
        engine::Ref<engine::ParticleSystem> tailfira;        ///< flame in the run-out
        engine::Ref<engine::ParticleSystem> accelerate_fira; ///< boost flame
        engine::Ref<engine::ParticleSystem> touchWall;       ///< sparks scraping a wall
        engine::Ref<engine::ParticleSystem> chongci;         ///< sprint streaks, above 150
    };

    engine::Ref<ControllerBasic> CarController;    ///< its smoothed steering turn_ heads the bike
    engine::Ref<engine::GameObject> wheel1;        ///< visual front wheel (model child 1)
    engine::Ref<engine::GameObject> wheel2;        ///< visual rear wheel (model child 2)
    engine::Ref<engine::GameObject> shadow;        ///< blob shadow on the ground under the bike
    engine::Vector3 shadowe{-1.f, -0.87f, -0.28f}; ///< direction of the shadow ray
    engine::Ref<engine::Transform> mainbody;       ///< parent of the bike model and of the rider
    engine::Ref<engine::WheelCollider> wheelcol1;
    engine::Ref<engine::WheelCollider> wheelcol2;
    Audio audiolist;
    engine::Ref<jiasu_controller> jiasupar; ///< the boost effect whose strength is set here
    engine::Ref<engine::Animator> anm;      ///< the body's animator, found at start
    bool isdrive = true;                    ///< the rider is on the bike and in control
    engine::Ref<engine::Rigidbody> rb;      ///< the body's rigid body, found at creation
    std::vector<engine::Ref<engine::Rigidbody>> rblist; ///< the hierarchy's bodies
    float maxspeed = 100.f;                             ///< top speed on the speed scale
    float speed = 0.f;                                  ///< 2.7 × the body's velocity magnitude
    float addspeed = 500.f;                             ///< torque scale
    bool grounded = true;                               ///< on ground (not on a ramp)
    bool isrise_ = false;                               ///< on a ramp
    float rise = 1.f;   ///< animator "rise": 1 on flat ground, -1 on a ramp or after the end
    engine::Vector3 v3; ///< last probe origin; after the finish the velocity written
    float accelerateMaxTime = 3.f;             ///< boost length, seconds
    float accelerateTime = 0.f;                ///< boost time left; > 0 while boosting
    bool isaccelerate = false;                 ///< not used
    std::int32_t bufflever = 0;                ///< boosts taken while boosting
    engine::Ref<engine::GameObject> lastcar;   ///< the last ramp met
    float flo = 0.f;                           ///< sprint effect strength, 0..1
    engine::Vector3 wheelturn{0.1f, 0.f, 0.f}; ///< visual wheel spin, degrees per frame per speed
    engine::RaycastHit hit;                    ///< scratch for the probes
    bool tail2open = false;                    ///< the speed trail is on
    float wait = 0.f;                          ///< seconds at a standstill after the fuel ran out
    bool winisshow = false;                    ///< the results have been opened

    /// A boost pick-up was taken: the level stacks while boosts follow within the boost time.
    void accelerate();
    /// Knocks the bike over after a head-on crash.
    void touchenemy();
    /// Knocks the bike over after tripping on a barrier.
    void betrip();
    /// Back in the rider's control.
    void remake();
    /// Stops every collected rigid body.
    void clinerb();
    /// Releases the bike's intro pose (animator "start").
    void turnback();
    /// The finish line was passed: no more torque or steering, the bike coasts.
    void afterEnd();
    /// The run-out fuel is spent.
    void notfuel();
    /// One frame of braking to a stop; at rest for over a second it opens the results once and
    /// sets the race to `stop`.
    void notfuel_update();
    /// A bike model was loaded: its anchor points place the effects and the rider.
    void changecar(const car_data_class& data);
    /// Starts `par` unless it is playing.
    static void Particleplay(const engine::Ref<engine::ParticleSystem>& par);
    /// The sideways friction's extremum value of `wheel`, the rest of the curve kept.
    static void setwheel(const engine::Ref<engine::WheelCollider>& wheel, std::int32_t value);
    /// Collects the rigid bodies below `ts`.
    void readallrb(engine::Transform& ts);

    /// True once the bike has stopped after the finish and the drive has switched itself off.
    bool stoppedForGood() const { return m_stopped; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& col) override;
    void OnCollisionExit(const engine::Collision& col) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetAnimatorFloat(const char* name, float value);
    void SetAnimatorBool(const char* name, bool value);
    void SetTorque(float torque);
    void SetBoostBadge(std::int32_t level);
    void SwitchOff();

    bool m_stopped = false;
};

} // namespace motoway
