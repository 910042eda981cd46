#pragma once
// The transforms an animator drives and the pose it builds for them. Binding resolves every
// curve of the controller's clips to a target (a transform found by path below the animator's
// object) once; sampling and blending then run on plain indices.
#include <cstdint>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

namespace anim_detail {

/// Channel groups of a target, one bit each.
enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kActive = 8 };

struct TransformSample {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.f, 1.f, 1.f};
    float active = 1.f;
};

/// Weighted sums of samples; Finish turns them back into a pose.
struct PoseSum {
    std::vector<glm::vec3> position, scale;
    std::vector<glm::vec4> rotation; ///< x, y, z, w; signs aligned with the rest rotation
    std::vector<float> active, weight;
};

class AnimatorPose {
public:
    /// Forgets all targets; rest values are read again as targets are added.
    void Clear();
    /// The target index for `path` below `root`, adding it (rest = its pose now) if new;
    /// -1 when there is no such object.
    int Target(Transform& root, const std::string& path);
    /// Records that `target` is keyed on the channel of `property` (for writing and layers).
    static Channel ChannelOf(ClipProperty property);
    void MarkKeyed(int target, Channel channel) { m_keyed[target] |= channel; }
    std::size_t targetCount() const { return m_targets.size(); }

    /// Sets `sum` to zero for every target.
    void Reset(PoseSum& sum) const;
    /// Adds `clip` at `clipTime` seconds, times `weight`. `curveTargets` maps the clip's curves
    /// to targets (-1: not bound). Targets the clip does not key add their rest values.
    void Add(const AnimationClip& clip, const std::vector<int>& curveTargets, float clipTime,
             float weight, PoseSum& sum);
    /// Blends the finished `sum` over `pose` by `weight`, on the channels in `channels`
    /// (per target).
    void Blend(const PoseSum& sum, const std::vector<std::uint8_t>& channels, float weight,
               std::vector<TransformSample>& pose) const;
    /// The rest values of every target.
    void Rest(std::vector<TransformSample>& pose) const;
    /// Writes the keyed channels of `pose` to the targets that still exist.
    void Write(const std::vector<TransformSample>& pose) const;

private:
    struct TargetInfo {
        Ref<Transform> transform;
        TransformSample rest;
        Vector3 restEuler;
    };
    std::vector<TargetInfo> m_targets;
    std::vector<std::uint8_t> m_keyed;
    // Scratch for one clip sample, kept to avoid allocations per frame.
    std::vector<TransformSample> m_scratch;
    std::vector<Vector3> m_euler;
    std::vector<std::uint8_t> m_touched;
};

} // namespace anim_detail
} // namespace engine
