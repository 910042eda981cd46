#pragma once
// Keyframed curves evaluated as cubic Hermite segments.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  ///< slope arriving at this key; infinity makes the segment a step
    float outTangent = 0.f; ///< slope leaving this key; infinity makes the segment a step
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Smooth ease from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    /// No key: 0. One key: its value. Outside the keys: as the wrap modes say (clamp by default).
    /// NaN evaluates as the first key.
    float Evaluate(float t) const;

    void AddKey(const Keyframe& k);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> m_keys; ///< sorted by time
};

} // namespace engine
