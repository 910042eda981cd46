#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

/// A unit vector square to `axis`, as close to `lean` as it can be (a fixed fallback when
/// `lean` runs along the axis).
glm::vec3 SquareTo(const glm::vec3& axis, const glm::vec3& lean) {
    glm::vec3 v = lean - axis * glm::dot(lean, axis);
    if (glm::length(v) < kTiny)
        v = std::fabs(axis.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(v - axis * glm::dot(v, axis));
}

/// The frame whose columns are the bone axis, the bend axis and their cross product.
glm::mat3 BoneFrame(const glm::vec3& bone, const glm::vec3& bend) {
    const glm::vec3 b = glm::normalize(bone);
    const glm::vec3 n = SquareTo(b, bend);
    return glm::mat3(b, n, glm::cross(b, n));
}

/// The direction from `joint` to `next` in the joint's own space.
Vector3 BoneAxisOf(const Transform& joint, const Transform& next) {
    const Vector3 offset = joint.InverseTransformDirection(next.position() - joint.position());
    return offset.sqrMagnitude() > kTiny * kTiny ? offset.normalized() : Vector3::down();
}

} // namespace

void AimBone(Transform& joint, const Vector3& boneLocal, const Vector3& bone, const Vector3& hint) {
    if (bone.sqrMagnitude() < kTiny * kTiny || boneLocal.sqrMagnitude() < kTiny * kTiny) return;
    const glm::mat3 local = BoneFrame(boneLocal, glm::vec3(0, 0, 1));
    const glm::mat3 world = BoneFrame(bone, hint);
    joint.setRotation(Quaternion(glm::quat_cast(world * glm::transpose(local))));
}

void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                  const Vector3& bendHint) {
    const glm::vec3 root = upper.position();
    const float a = glm::distance(root, glm::vec3(lower.position()));
    const float b = glm::distance(glm::vec3(lower.position()), glm::vec3(end.position()));
    const glm::vec3 toTarget = glm::vec3(target) - root;
    const float reach = glm::length(toTarget);
    if (a < kTiny || b < kTiny || reach < kTiny) return;
    const glm::vec3 dir = toTarget / reach;
    // Kept a hair inside full stretch so the bend plane stays defined.
    const float d = std::clamp(reach, std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
    const float cosA = std::clamp((a * a + d * d - b * b) / (2.f * a * d), -1.f, 1.f);
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    glm::vec3 bend = glm::vec3(bendHint) - dir * glm::dot(glm::vec3(bendHint), dir);
    if (glm::length(bend) < kTiny)
        bend = std::fabs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    bend = glm::normalize(bend - dir * glm::dot(bend, dir));
    const glm::vec3 mid = root + dir * (a * cosA) + bend * (a * sinA);
    const glm::vec3 tip = root + dir * d;
    // Read before anything turns: each axis is fixed in its joint's own space.
    const Vector3 upperAxis = BoneAxisOf(upper, lower);
    const Vector3 lowerAxis = BoneAxisOf(lower, end);
    AimBone(upper, upperAxis, mid - root, bend);
    AimBone(lower, lowerAxis, tip - mid, bend);
}

} // namespace engine
