#pragma once
// The rider: an articulated figure whose parts are transforms pivoting at the joints (names and
// tree in paths::rider). The root stands on the seat point; the hips sit just above it.
#include <memory>

#include "content/models/model_kit.h"

namespace engine {
class Engine;
}

namespace content::models {

/// Bone lengths, joint to joint, world units.
struct RiderProportions {
    float hipHeight = 0.1f;    ///< hips joint above the seat point
    float spineHeight = 0.08f; ///< spine joint above the hips
    float shoulderHeight = 0.46f;
    float shoulderWidth = 0.2f; ///< each side of the centre line
    float neckHeight = 0.56f;
    float hipWidth = 0.1f;
    float upperArm = 0.3f;
    float lowerArm = 0.27f;
    float upperLeg = 0.44f;
    float lowerLeg = 0.43f;
};

inline constexpr RiderProportions kRider{};

/// The ankle joint above the boot's sole: feet are posed this high over the pegs and the ground.
inline constexpr float kAnkleHeight = 0.07f;

void RegisterRider(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces);

} // namespace content::models
