#pragma once
// Small helpers for keying the riding clips in code: a held value, and a curve sampled from a
// function of time with its slopes taken from the function, so a few keys follow a smooth path.
#include <functional>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"

namespace content::riding {

/// `value` from 0 to `length`.
engine::AnimationCurve Held(float length, float value);

/// `keys` (at least 2) keys of `f` over [0, length], each with the slope of `f` there.
engine::AnimationCurve Sampled(float length, int keys, const std::function<float(float)>& f);

/// Keys the local rotation of `path` as the quaternion `q`, held for the clip's length.
void HoldRotation(engine::AnimationClip& clip, const std::string& path,
                  const engine::Quaternion& q);

/// Keys the local position of `path` as `p`, held for the clip's length.
void HoldPosition(engine::AnimationClip& clip, const std::string& path, const engine::Vector3& p);

} // namespace content::riding
