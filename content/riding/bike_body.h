#pragma once
// The player's bike body: the physics object the bike drive pushes. A rigid body on two ray-cast
// wheels, its own box collider, `mainbody` (where the bike model and the rider go), the bike's
// particle effects (all stopped) and a blob shadow. Built from engine components only; the game's
// components are attached to `body` afterwards and take these parts as their scene references.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/color.h"

namespace engine {
class Animator;
class Collider;
class Engine;
class GameObject;
class ParticleSystem;
class Transform;
class WheelCollider;
} // namespace engine

namespace content::riding {

/// Physical settings of the bike body. Speed on the game's scale is 2.7 × |velocity|; with these
/// the slowest bike tops out near 94 and the fastest near 167, and a level-5 boost near 240.
struct BikeBodySettings {
    float mass = 250.f;      ///< kg, bike and rider
    float drag = 0.02f;      ///< per second: a little air against the drive's torque fall-off
    float angularDrag = 2.f; ///< keeps pitch calm in the air off a ramp
    engine::Vector3 centerOfMass{0.f, 0.45f, 0.05f};
    float wheelRadius = 0.32f; ///< the models' tyres
    float wheelAxleZ = 0.71f;  ///< half the wheelbase
    float wheelMass = 15.f;
    float suspensionDistance = 0.2f;
    float sidewaysGrip = 10.f; ///< the drive drops it to 2 against a wall and restores 10
};
inline constexpr BikeBodySettings kBikeBody{};

/// The eight effects of the drive's `Audio` record, by its field names.
struct BikeEffects {
    engine::ParticleSystem* fira = nullptr;            ///< fire on a crash
    engine::ParticleSystem* tail = nullptr;            ///< exhaust smoke while braking to a stop
    engine::ParticleSystem* spark = nullptr;           ///< sparks on a crash
    engine::ParticleSystem* tail2 = nullptr;           ///< speed trail
    engine::ParticleSystem* tailfira = nullptr;        ///< run-out flame
    engine::ParticleSystem* accelerate_fira = nullptr; ///< boost flame
    engine::ParticleSystem* touchWall = nullptr;       ///< sparks against a wall
    engine::ParticleSystem* chongci = nullptr;         ///< sprint streaks
    std::vector<engine::ParticleSystem*> all() const {
        return {fira, tail, spark, tail2, tailfira, accelerate_fira, touchWall, chongci};
    }
};

/// What the boost effect component (`jiasu_controller`) references.
struct BoostEffectParts {
    engine::GameObject* object = nullptr; ///< where the component goes
    engine::ParticleSystem* par1 = nullptr;
    engine::ParticleSystem* par2 = nullptr;
    engine::Color startcolor; ///< at strength 0
    engine::Color endcolor;   ///< at strength 1
};

struct BikeBodyParts {
    engine::GameObject* body = nullptr; ///< the drive, the steering controller go here
    engine::Rigidbody* rigidbody = nullptr;
    engine::Animator* animator = nullptr;       ///< BikeAnimatorController, keys `mainbody` only
    engine::Transform* mainbody = nullptr;      ///< bike model and rider go below it
    engine::WheelCollider* wheelcol1 = nullptr; ///< front
    engine::WheelCollider* wheelcol2 = nullptr; ///< rear
    std::vector<engine::Collider*> colliders;   ///< the body's own, tagged "Player"
    BikeEffects audiolist;
    BoostEffectParts jiasupar;
    engine::GameObject* shadow = nullptr; ///< the blob shadow the drive puts on the ground
};

/// The rotations the body's rigid body keeps frozen while the rider is in control: all three, as
/// the drive itself sets them when the rider is back after a crash. Roll, since a bike on two
/// ray-cast wheels has nothing to hold it up; yaw, since the drive sets the heading itself each
/// frame; and pitch, since a landing against a wall could knock a free bike onto its tail, where
/// it stood with its wheels off the road until the time ran out. The body's own animation gives
/// the climb and the landing on a ramp their look.
engine::RigidbodyConstraints RidingConstraints();

/// Builds the body at `position` (its origin on the ground between the tyres), facing +z.
BikeBodyParts BuildBikeBody(engine::Engine& engine, const engine::Vector3& position);

} // namespace content::riding
