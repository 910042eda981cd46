#pragma once
// Matchers and printers for the engine's vectors and rotations, so a failing check shows the
// numbers instead of raw bytes.
#include <algorithm>
#include <cmath>
#include <ostream>

#include <gmock/gmock.h>

#include "engine/core/math.h"

namespace engine {

inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
}

} // namespace engine

namespace testing_support {

MATCHER_P2(VecNearMatcher, expected, tolerance,
           "is within " + testing::PrintToString(tolerance) + " of " +
               testing::PrintToString(expected)) {
    return engine::Vector3::Distance(arg, expected) <= tolerance;
}
/// A vector within `tolerance` (distance) of `expected`.
inline auto VecNear(engine::Vector3 expected, float tolerance = 1e-4f) {
    return VecNearMatcher(expected, tolerance);
}

/// How far apart two rotations turn the three axes, in degrees. Measured on the rotated axes
/// rather than through acos of a dot product, which cannot resolve less than about 0.04 degrees
/// in float.
inline float RotationErrorDegrees(const engine::Quaternion& a, const engine::Quaternion& b) {
    float worst = 0.f;
    for (engine::Vector3 axis :
         {engine::Vector3::right(), engine::Vector3::up(), engine::Vector3::forward()}) {
        const float chord = engine::Vector3::Distance(a * axis, b * axis);
        worst = std::max(worst, 2.f * std::asin(std::min(1.f, chord / 2.f)));
    }
    return worst * engine::Mathf::Rad2Deg;
}

MATCHER_P2(SameRotationMatcher, expected, degrees,
           "turns within " + testing::PrintToString(degrees) + " degrees of " +
               testing::PrintToString(expected)) {
    const float off = RotationErrorDegrees(arg, expected);
    *result_listener << "turns " << off << " degrees away";
    return off <= degrees;
}
/// A quaternion for the same rotation as `expected` (q and -q count as the same), within
/// `degrees`.
inline auto SameRotation(engine::Quaternion expected, float degrees = 0.01f) {
    return SameRotationMatcher(expected, degrees);
}

} // namespace testing_support
