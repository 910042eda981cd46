#pragma once
// The bike body's animator set-up. Every clip keys the `mainbody` child only (the bike model
// and the rider hang below it): the object with the rigid body is never animated, so physics
// alone moves the bike and the animation only leans and lifts what is drawn.
//
// Parameters: "rise" (1 on flat ground, -1 on a ramp and in the finish wheelie), "turn" (the
// smoothed steering, -1..1), "start" (the intro has released the bike), "stop" (the run-out
// fuel is spent). States: "Wait" (parked, leaning onto the rider's left foot), "Ride" (lean by
// "turn", wheelie by "rise"), "Stop" (a brake dip, then back onto the foot).
#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace content::riding {

/// The bike body's child the animation moves and the bike model goes under.
inline constexpr std::string_view kMainBody = "mainbody";

inline constexpr float kRideLean = 18.f;    ///< degrees of lean at full steering
inline constexpr float kWheelie = 14.f;     ///< degrees nose up at "rise" -1
inline constexpr float kParkedLean = 4.f;   ///< degrees to the left while standing on a foot
inline constexpr float kRearAxleZ = -0.71f; ///< the wheelie pivots on the rear contact

std::shared_ptr<const engine::AnimatorController> BikeAnimatorController();

} // namespace content::riding
