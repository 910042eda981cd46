#pragma once
// The two-bone limb solver shared by the animator's IK pass and content that poses figures.
//
// A joint's bone runs from the joint to the next joint of the limb; its direction in the joint's
// own space is read before solving, so any rig axis works. A joint is aimed by turning it in
// world space so that its bone points where it must and its bend axis (its local z made square
// to the bone) leans towards the bend side. Only rotations change; bone lengths are kept.
#include "engine/core/math.h"

namespace engine {

class Transform;

/// Turns `joint` so its bone axis (`boneLocal`, a direction in its own space) runs along the
/// world direction `bone`, and its bend axis leans towards `hint`.
void AimBone(Transform& joint, const Vector3& boneLocal, const Vector3& bone, const Vector3& hint);

/// Turns `upper` and `lower` so that `end` (a joint below `lower`) reaches `target`, or points
/// straight at it when it is out of reach. The middle joint bends towards `bendHint`, a world
/// direction; a hint along the limb falls back to world up (or forward).
void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                  const Vector3& bendHint);

} // namespace engine
