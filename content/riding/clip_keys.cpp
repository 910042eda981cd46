/*
 * Makes animation curves from plain numbers: Held gives a flat curve and Sampled follows a
 * function, while HoldRotation and HoldPosition write one flat curve per component. Both read
 * clip.length when called, so the length must be set first.
 */
#include "content/riding/clip_keys.h"

#include <algorithm>
#include <vector>

namespace content::riding {

using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Keyframe;

AnimationCurve Held(float length, float value) {
    return AnimationCurve::Constant(0.f, length, value);
}

AnimationCurve Sampled(float length, int keys, const std::function<float(float)>& f) {
    // Fewer than two keys would make the step below divide by zero or less.
    keys = std::max(keys, 2);
    const float step = length / static_cast<float>(keys - 1);
    const float h = step * 0.01f;
    std::vector<Keyframe> out;
    for (int i = 0; i < keys; ++i) {
        const float t = step * static_cast<float>(i);
        // Central difference over a hundredth of a step each side, clamped to the range, so the
        // end keys use a one-sided slope. The length must be above zero, or this divides zero by
        // zero.
        const float slope = (f(std::min(t + h, length)) - f(std::max(t - h, 0.f))) /
                            (std::min(t + h, length) - std::max(t - h, 0.f));
        out.push_back({t, f(t), slope, slope});
    }
    return AnimationCurve(std::move(out));
}

void HoldRotation(engine::AnimationClip& clip, const std::string& path,
                  const engine::Quaternion& q) {
    clip.Key(path, ClipProperty::LocalRotationX, Held(clip.length, q.x))
        .Key(path, ClipProperty::LocalRotationY, Held(clip.length, q.y))
        .Key(path, ClipProperty::LocalRotationZ, Held(clip.length, q.z))
        .Key(path, ClipProperty::LocalRotationW, Held(clip.length, q.w));
}

void HoldPosition(engine::AnimationClip& clip, const std::string& path, const engine::Vector3& p) {
    clip.Key(path, ClipProperty::LocalPositionX, Held(clip.length, p.x))
        .Key(path, ClipProperty::LocalPositionY, Held(clip.length, p.y))
        .Key(path, ClipProperty::LocalPositionZ, Held(clip.length, p.z));
}

} // namespace content::riding
