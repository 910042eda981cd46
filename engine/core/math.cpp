/*
 * Implements the scalar, vector and quaternion helpers that are too long for the header. The angle
 * helpers build on one another: Repeat wraps a value, DeltaAngle turns that into a shortest signed
 * difference, and the blending and stepping functions start from it. Degenerate input such as a
 * zero-length vector gets a fixed result, zero or identity, rather than a division by zero.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <limits>

#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace Mathf {

float Repeat(float t, float length) {
    // floor, unlike fmod, keeps negative input in range: Repeat(-340, 360) is -340 + 360 = 20. The
    // clamp catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    // A triangle wave: for t = 5, length = 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1.
    return length - std::fabs(Repeat(t, length * 2.f) - length);
}

float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (d > 180.f) d -= 360.f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float c, float t, float maxDelta) {
    if (std::fabs(t - c) <= maxDelta) return t;
    return c + Sign(t - c) * maxDelta;
}

float MoveTowardsAngle(float c, float t, float maxDelta) {
    float d = DeltaAngle(c, t);
    // Returns t as given, so the result may jump by whole turns: from 350 towards 10 a step of 5
    // gives 355, but a step of 30 gives 10, not 370.
    if (-maxDelta < d && d < maxDelta) return t;
    return MoveTowards(c, c + d, maxDelta);
}

// Critically damped spring step. The caller keeps velocity between calls, since each step reads
// and updates it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of e^-x; at x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the working target closer: from 0 to 100 with maxSpeed 10 and
    // smoothTime 1, change becomes -10 and target 10. originalTo keeps the 100 for the overshoot
    // test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the real target from either side; it then lands there
    // with zero velocity, so it does not oscillate.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

int SaturateToInt(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

} // namespace Mathf

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(glm::vec2(*this) / m) : Vector2::zero();
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(glm::vec3(*this) / m) : Vector3::zero();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    glm::vec3 diff = glm::vec3(target) - glm::vec3(current);
    float dist = glm::length(diff);
    if (dist <= maxDelta || dist == 0.f) return target;
    return glm::vec3(current) + diff / dist * maxDelta;
}

float Vector3::Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float d = Mathf::Clamp(Dot(a, b) / denom, -1.f, 1.f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float angle = Angle(a, b);
    // The axis supplies just the sign: forward to right about up is +90, and the reverse is -90.
    return Dot(axis, Cross(a, b)) < 0.f ? -angle : angle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 of it, (3, 0, 0).
    return glm::vec3(onNormal) * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A zero normal projects to zero, so v comes back unchanged.
    return glm::vec3(v) - glm::vec3(Project(v, planeNormal));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength ? Vector3(glm::vec3(v) / m * maxLength) : v;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.f || b.sqrMagnitude() == 0.f) return identity();
    return glm::rotation(glm::vec3(a), glm::vec3(b));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.f) return identity();
    Vector3 x = Vector3::Cross(up, z).normalized();
    // up is parallel to forward (or zero), so it cannot fix the roll; take the direct turn from +z
    // instead.
    if (x.sqrMagnitude() == 0.f) return FromToRotation(Vector3::forward(), z);
    // Already unit length, as z and x are perpendicular unit vectors. The three become the matrix
    // columns.
    Vector3 y = Vector3::Cross(z, x);
    glm::mat3 m{glm::vec3(x), glm::vec3(y), glm::vec3(z)};
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot is negative blends along the shorter
    // arc.
    glm::quat bb = Dot(a, b) < 0.f ? -glm::quat(b) : glm::quat(b);
    glm::quat r = glm::quat(a) * (1.f - t) + bb * t;
    return glm::normalize(r);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise, 90 degrees apart with a limit of 30 slerps by 1/3.
    if (angle == 0.f) return to;
    return glm::normalize(
        glm::slerp(glm::quat(from), glm::quat(to), std::min(1.f, maxDegrees / angle)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry·Rx·Rz; glm matrices are indexed [column][row]. Worked in double, and the pitch
    // from atan2 rather than asin: near ±90° asin loses the angle and a loose "looking straight
    // up" cut-off turned rotations by up to half a degree on the way back through Euler().
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    auto r = [&](int row, int col) { return m[col][row]; };
    const double sx = -r(1, 2);
    // This is |cos x|, so the pitch comes out between -90 and 90 before wrapping.
    const double cx = std::hypot(r(1, 0), r(1, 1));
    const double ex = std::atan2(sx, cx);
    double ey, ez;
    // Below this both atan2 arguments are close to zero and heading and roll can no longer be told
    // apart.
    if (cx > 1e-7) {
        ey = std::atan2(r(0, 2), r(2, 2));
        ez = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Looking straight up or down: the roll folds into the heading.
        ey = std::atan2(-r(2, 0), r(0, 0));
        ez = 0.0;
    }
    auto wrap = [](double rad) {
        double d = std::fmod(rad * (180.0 / 3.14159265358979323846), 360.0);
        if (d < 0.0) d += 360.0;
        const float f = static_cast<float>(d);
        // A tiny negative angle plus 360 can round up to 360 as a float, which would break the [0,
        // 360) range.
        return f >= 360.f ? 0.f : f;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace engine
