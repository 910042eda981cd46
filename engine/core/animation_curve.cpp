/*
 * Builds keyframe curves and evaluates them at a given time. The constructors and AddKey keep the
 * keys in time order, which Evaluate's binary search relies on. Evaluate first brings a time
 * outside the keys into their range by the wrap mode of that side, then blends the two keys around
 * it.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // The stable sort keeps keys with equal times in the order given, so two of them can form a
    // jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the curve becomes a single key holding v0.
    if (t0 == t1) return AnimationCurve{{t0, v0, 0.f, 0.f}};
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{{t0, v0, 0.f, 0.f}};
    return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{{t0, v, 0.f, 0.f}, {t1, v, 0.f, 0.f}};
}

void AnimationCurve::AddKey(const Keyframe& k) {
    // Inserts after any keys of the same time, matching the order the constructor would give.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    m_keys.insert(at, k);
}

namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    // Keys that all share one time leave no range to repeat over, so the wrap helpers are not
    // called with a zero length.
    if (len <= 0.f) return start;
    switch (mode) {
    case WrapMode::Loop:
        return start + Mathf::Repeat(t - start, len);
    case WrapMode::PingPong:
        return start + Mathf::PingPong(t - start, len);
    case WrapMode::Clamp:
        break;
    }
    return std::clamp(t, start, end);
}

} // namespace

float AnimationCurve::Evaluate(float t) const {
    if (m_keys.empty()) return 0.f;
    if (m_keys.size() == 1) return m_keys.front().value;
    const float first = m_keys.front().time, last = m_keys.back().time;
    if (t < first)
        t = Wrap(t, first, last, preWrapMode);
    else if (t > last)
        t = Wrap(t, first, last, postWrapMode);
    // NaN (given, or an infinity wrapped by a loop) compares false with every key and would send
    // the key search before the first key.
    if (std::isnan(t) || t <= first) return m_keys.front().value;
    if (t >= last) return m_keys.back().value;

    // Here first < t < last, so hi is neither begin nor end and hi - 1 is valid. With keys at 0,
    // 1, 1 and 2, t = 1 finds the key at 2, and the segment starts from the later of the two keys
    // at 1.
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    const float d = k1.time - k0.time;
    if (d <= 0.f) return k1.value;
    // One infinite tangent is enough to hold k0's value until k1's time; in the formula below it
    // could turn into NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (t - k0.time) / d;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so d scales them to the segment. Easing from (0, 0) to
    // (2, 10) with flat ends, t = 0.5 gives s = 0.25, a weight of 0.15625 for k1 and the value
    // 1.5625.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * d * k0.outTangent +
           (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * d * k1.inTangent;
}

} // namespace engine
