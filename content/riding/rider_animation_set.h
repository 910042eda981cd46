#pragma once
// The rider's animator set-up, made from the figure's own bike pose (PoseRiderOnBike) so every
// clip starts from hands on the grips and feet on the pegs; the game's IK then pins the limbs
// to whichever bike is loaded.
//
// Parameters: "speed" (throttle, 0..1), "right" (lean: 0 full left, 0.5 upright, 1 full right),
// "grounded" (bool, default true), "go" (bool, set once at the start). States: "Wait" (sitting
// up, left foot on the ground), "Go" (the launch lurch), "Ride" (throttle × lean blend), "Air"
// (up off the seat on the pegs while airborne).
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/avatar.h"

namespace engine {
class Transform;
}

namespace content::riding {

/// Builds the clips by posing `figure` (the rider figure's root, below the animator's object
/// `animatorRoot`) on `bike` in each riding posture and keying its joints. Leaves the figure in
/// the parked pose.
std::shared_ptr<const engine::AnimatorController>
RiderAnimatorController(engine::Transform& animatorRoot, engine::Transform& figure,
                        const engine::Transform& bike);

/// The IK limb map of the rider figure below `animatorRoot`.
std::shared_ptr<const engine::Avatar> RiderAvatar(const engine::Transform& animatorRoot,
                                                  const engine::Transform& figure);

/// "Child/Grandchild" from `root` down to `t` ("" for root itself).
std::string PathBelow(const engine::Transform& root, const engine::Transform& t);

} // namespace content::riding
