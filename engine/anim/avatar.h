#pragma once
// Which transforms make each limb the IK can place: an avatar is the limb map of one rig,
// given as paths below the animator's object. Settings; shared between animators of one rig.
#include <array>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

struct AvatarLimb {
    std::string upper; ///< shoulder or hip joint
    std::string lower; ///< elbow or knee joint
    std::string end;   ///< hand or foot
    /// The side the middle joint bends to when neither a hint nor the pose tells (a direction
    /// in the animator object's space: knees forward, elbows back).
    Vector3 bend{0.f, 0.f, 1.f};
};

struct Avatar {
    /// Indexed by AvatarIKGoal; a limb with an empty path is not driven.
    std::array<AvatarLimb, kAvatarIKGoalCount> limbs;

    AvatarLimb& limb(AvatarIKGoal goal) { return limbs[static_cast<int>(goal)]; }
    const AvatarLimb& limb(AvatarIKGoal goal) const { return limbs[static_cast<int>(goal)]; }
};

} // namespace engine
