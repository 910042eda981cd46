/*
 * Samples animation clips onto a flat list of transforms and mixes the results into one pose.
 * Target registers each transform once with its rest values, and the index it returns addresses
 * the parallel arrays used everywhere else. For an evaluation, Reset zeroes a sum, Add accumulates
 * weighted clip samples in it, and Blend turns that sum into values laid over a pose that Rest has
 * filled. Write then copies the keyed channels to the transforms. Targets must be registered
 * before Reset and Rest, because those two size the arrays that Add and Blend index.
 */
#include "engine/anim/animator_pose.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::anim_detail {

namespace {
// Records how a clip keyed a target's rotation during one Add call; the quaternion form wins when
// both bits are set.
enum Touched : std::uint8_t { kEulerTouched = 1, kQuatTouched = 2 };
}

// Every target index handed out earlier becomes meaningless after this, so curve maps and channel
// lists built on them must be rebuilt.
void AnimatorPose::Clear() {
    m_targets.clear();
    m_keyed.clear();
}

// Existing targets are matched by transform, not by path, so two paths that lead to the same
// object share one index and one set of rest values.
int AnimatorPose::Target(Transform& root, const std::string& path) {
    Transform* t = path.empty() ? &root : root.Find(path);
    if (!t) return -1;
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].transform == t) return static_cast<int>(i);
    TargetInfo info;
    info.transform = Ref<Transform>(t);
    info.rest.position = t->localPosition();
    info.rest.rotation = t->localRotation();
    info.rest.scale = t->localScale();
    // The active flag is kept as a float so that it can be weighted and averaged like the other
    // channels; Write turns it back into on or off.
    info.rest.active = t->gameObject().activeSelf() ? 1.f : 0.f;
    info.restEuler = t->localEulerAngles();
    m_targets.push_back(info);
    // Grows in step with m_targets. Zero means no channel is keyed yet, so Write leaves the
    // transform alone until MarkKeyed sets a bit.
    m_keyed.push_back(0);
    return static_cast<int>(m_targets.size() - 1);
}

Channel AnimatorPose::ChannelOf(ClipProperty p) {
    switch (p) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ:
        return kPosition;
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ:
        return kScale;
    case ClipProperty::Active:
        return kActive;
    // Both the Euler and the quaternion properties land here; a new property that is not a
    // rotation needs its own case above.
    default:
        return kRotation;
    }
}

// A weight left at zero tells Blend that nothing was added for that target.
void AnimatorPose::Reset(PoseSum& sum) const {
    const std::size_t n = m_targets.size();
    sum.position.assign(n, glm::vec3(0.f));
    sum.scale.assign(n, glm::vec3(0.f));
    sum.rotation.assign(n, glm::vec4(0.f));
    sum.active.assign(n, 0.f);
    sum.weight.assign(n, 0.f);
}

void AnimatorPose::Add(const AnimationClip& clip, const std::vector<int>& curveTargets,
                       float clipTime, float weight, PoseSum& sum) {
    const std::size_t n = m_targets.size();
    m_scratch.resize(n);
    m_euler.resize(n);
    m_touched.assign(n, 0);
    // Start from rest so a clip may key single components: one that keys only LocalPositionY keeps
    // the rest x and z.
    for (std::size_t i = 0; i < n; ++i) {
        m_scratch[i] = m_targets[i].rest;
        m_euler[i] = m_targets[i].restEuler;
    }
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        const int t = curveTargets[c];
        if (t < 0) continue;
        const float v = clip.curves[c].curve.Evaluate(clipTime);
        TransformSample& s = m_scratch[t];
        switch (clip.curves[c].property) {
        case ClipProperty::LocalPositionX:
            s.position.x = v;
            break;
        case ClipProperty::LocalPositionY:
            s.position.y = v;
            break;
        case ClipProperty::LocalPositionZ:
            s.position.z = v;
            break;
        case ClipProperty::LocalEulerX:
            // Euler angles are collected apart from the sample, since the rotation can only be
            // built once all three axes are known; axes without a curve keep their rest angle.
            m_euler[t].x = v;
            m_touched[t] |= kEulerTouched;
            break;
        case ClipProperty::LocalEulerY:
            m_euler[t].y = v;
            m_touched[t] |= kEulerTouched;
            break;
        case ClipProperty::LocalEulerZ:
            m_euler[t].z = v;
            m_touched[t] |= kEulerTouched;
            break;
        case ClipProperty::LocalRotationX:
            s.rotation.x = v;
            m_touched[t] |= kQuatTouched;
            break;
        case ClipProperty::LocalRotationY:
            s.rotation.y = v;
            m_touched[t] |= kQuatTouched;
            break;
        case ClipProperty::LocalRotationZ:
            s.rotation.z = v;
            m_touched[t] |= kQuatTouched;
            break;
        case ClipProperty::LocalRotationW:
            s.rotation.w = v;
            m_touched[t] |= kQuatTouched;
            break;
        case ClipProperty::LocalScaleX:
            s.scale.x = v;
            break;
        case ClipProperty::LocalScaleY:
            s.scale.y = v;
            break;
        case ClipProperty::LocalScaleZ:
            s.scale.z = v;
            break;
        case ClipProperty::Active:
            s.active = v;
            break;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        TransformSample& s = m_scratch[i];
        // Quaternion components are evaluated by separate curves, so the result need not have unit
        // length and is normalised here. A near-zero length has no usable direction and falls back
        // to rest.
        if (m_touched[i] & kQuatTouched) {
            const float len = glm::length(glm::quat(s.rotation));
            s.rotation =
                len > 1e-6f ? Quaternion(glm::quat(s.rotation) / len) : m_targets[i].rest.rotation;
        } else if (m_touched[i] & kEulerTouched) {
            s.rotation = Quaternion::Euler(m_euler[i]);
        }
        glm::vec4 q(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w);
        // Sum on the rest rotation's side of the sphere, so q and -q do not cancel.
        if (Quaternion::Dot(s.rotation, m_targets[i].rest.rotation) < 0.f) q = -q;
        sum.position[i] += glm::vec3(s.position) * weight;
        sum.scale[i] += glm::vec3(s.scale) * weight;
        sum.rotation[i] += q * weight;
        sum.active[i] += s.active * weight;
        // The weight is added even for targets the clip does not key, matching the rest values
        // summed above. With weights 0.25 and 0.75, a first clip keying y = 2 and a second leaving
        // it at rest 0 give 0.5 / 1 = 0.5.
        sum.weight[i] += weight;
    }
}

void AnimatorPose::Blend(const PoseSum& sum, const std::vector<std::uint8_t>& channels,
                         float weight, std::vector<TransformSample>& pose) const {
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        // Dividing by the summed weight makes the result independent of its total: values 4 and 1
        // at weights 0.5 and 0.25 sum to 2.25, and 2.25 / 0.75 = 3.
        const float w = sum.weight[i];
        if (!channels[i] || w <= 0.f) continue;
        TransformSample& out = pose[i];
        if (channels[i] & kPosition)
            out.position = Vector3::Lerp(out.position, sum.position[i] / w, weight);
        if (channels[i] & kScale) out.scale = Vector3::Lerp(out.scale, sum.scale[i] / w, weight);
        if (channels[i] & kActive) out.active = Mathf::Lerp(out.active, sum.active[i] / w, weight);
        if (channels[i] & kRotation) {
            // No division by w is needed, because normalising removes any positive scale.
            const glm::vec4 q = sum.rotation[i];
            const Quaternion blended =
                glm::length(q) > 1e-6f ? Quaternion(glm::normalize(glm::quat(q.w, q.x, q.y, q.z)))
                                       : m_targets[i].rest.rotation;
            out.rotation =
                weight >= 1.f ? blended : Quaternion::Lerp(out.rotation, blended, weight);
        }
    }
}

// Sizes the pose as well as filling it, which Blend relies on when it indexes without a check.
void AnimatorPose::Rest(std::vector<TransformSample>& pose) const {
    pose.resize(m_targets.size());
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        pose[i] = m_targets[i].rest;
}

void AnimatorPose::Write(const std::vector<TransformSample>& pose) const {
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        Transform* t = m_targets[i].transform.get();
        const std::uint8_t keyed = m_keyed[i];
        if (!t || !keyed) continue;
        if (keyed & kPosition) t->setLocalPosition(pose[i].position);
        if (keyed & kRotation) t->setLocalRotation(pose[i].rotation);
        if (keyed & kScale) t->setLocalScale(pose[i].scale);
        if (keyed & kActive) {
            // A blended flag of 0.4 switches the object off and 0.5 switches it on; SetActive is
            // called only when that differs from the present state.
            const bool on = pose[i].active >= 0.5f;
            if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
        }
    }
}

} // namespace engine::anim_detail
