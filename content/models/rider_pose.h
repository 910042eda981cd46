#pragma once
// Puts the rider on a bike: bends the spine, arms and legs so the hands hold the grips and the
// feet rest on the pegs, using the bike model's anchors. The showroom and the previews pose
// the rider with it; it is also the rest pose the game's IK starts from.
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace content::models {

/// Poses the rider whose root sits at the bike's seat anchor. `leftFootDown` puts the left foot
/// on the bike's ground point instead of the peg (standing at a stop). Missing anchors or parts
/// leave that limb as it is.
void PoseRiderOnBike(engine::Transform& rider, const engine::Transform& bike,
                     bool leftFootDown = false);

} // namespace content::models
