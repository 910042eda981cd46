#pragma once
// Vectors, quaternions and scalar helpers with the semantics the game code relies on.
// +x right, +y up, +z forward; angles in degrees. Built on GLM: the types are GLM's with the
// game's helpers added, so GLM arithmetic works on them directly.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
/// a + (b - a)·t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
/// t - floor(t/L)·L, clamped to [0, L].
float Repeat(float t, float length);
/// L - |Repeat(t, 2L) - L|.
float PingPong(float t, float length);
/// Shortest signed difference b - a, in (-180, 180].
float DeltaAngle(float a, float b);
/// Blends angles the short way round; the result is not wrapped.
float LerpAngle(float a, float b, float t);
/// Moves c towards t by at most maxDelta.
float MoveTowards(float c, float t, float maxDelta);
float MoveTowardsAngle(float c, float t, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// A whole-valued number as an int, saturated to the int range; NaN gives 0. Every float-to-int
/// helper ends here: a plain cast is undefined for NaN and for values out of range.
int SaturateToInt(double whole);
/// Rounds half to even (2.5 -> 2, 3.5 -> 4); saturated, NaN -> 0.
inline int RoundToInt(float v) {
    return SaturateToInt(std::nearbyint(static_cast<double>(v)));
}
/// Saturated, NaN -> 0.
inline int FloorToInt(float v) {
    return SaturateToInt(std::floor(static_cast<double>(v)));
}
/// Saturated, NaN -> 0.
inline int CeilToInt(float v) {
    return SaturateToInt(std::ceil(static_cast<double>(v)));
}
inline float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-5f);
}

} // namespace Mathf

struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    Vector2() : glm::vec2(0.f) {}
    Vector2(const glm::vec2& v) : glm::vec2(v) {}

    float magnitude() const { return glm::length(glm::vec2(*this)); }
    float sqrMagnitude() const { return glm::dot(glm::vec2(*this), glm::vec2(*this)); }
    Vector2 normalized() const;

    static Vector2 zero() { return {0.f, 0.f}; }
    static Vector2 one() { return {1.f, 1.f}; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return glm::vec2(a) + (glm::vec2(b) - glm::vec2(a)) * Mathf::Clamp01(t);
    }
    static float Distance(const Vector2& a, const Vector2& b) {
        return glm::length(glm::vec2(b) - glm::vec2(a));
    }
    static float Dot(const Vector2& a, const Vector2& b) {
        return glm::dot(glm::vec2(a), glm::vec2(b));
    }
};

struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    Vector3() : glm::vec3(0.f) {}
    Vector3(const glm::vec3& v) : glm::vec3(v) {}

    float magnitude() const { return glm::length(glm::vec3(*this)); }
    float sqrMagnitude() const { return glm::dot(glm::vec3(*this), glm::vec3(*this)); }
    /// Unit vector, or zero for a (nearly) zero vector.
    Vector3 normalized() const;

    static Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static Vector3 one() { return {1.f, 1.f, 1.f}; }
    static Vector3 up() { return {0.f, 1.f, 0.f}; }
    static Vector3 down() { return {0.f, -1.f, 0.f}; }
    static Vector3 right() { return {1.f, 0.f, 0.f}; }
    static Vector3 left() { return {-1.f, 0.f, 0.f}; }
    static Vector3 forward() { return {0.f, 0.f, 1.f}; }
    static Vector3 back() { return {0.f, 0.f, -1.f}; }

    /// t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * Mathf::Clamp01(t);
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * t;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static float Distance(const Vector3& a, const Vector3& b) {
        return glm::length(glm::vec3(b) - glm::vec3(a));
    }
    static float Dot(const Vector3& a, const Vector3& b) {
        return glm::dot(glm::vec3(a), glm::vec3(b));
    }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return glm::cross(glm::vec3(a), glm::vec3(b));
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
    /// Unsigned angle in degrees [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& a, const Vector3& b);
    /// Angle from a to b about `axis`, in (-180, 180].
    static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
};

struct Quaternion : glm::quat {
    using glm::quat::quat;
    /// Identity.
    Quaternion() : glm::quat(1.f, 0.f, 0.f, 0.f) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}

    static Quaternion identity() { return {}; }
    /// Rotates z degrees about Z, then x about X, then y about Y (fixed axes): qY·qX·qZ.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Z = forward, X = up × Z, Y = Z × X; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Shorter-arc component blend, normalised; t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
    /// 2·acos(min(|dot|, 1)) in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return glm::dot(glm::quat(a), glm::quat(b));
    }

    /// Each angle in [0, 360), such that Euler(eulerAngles()) gives this rotation back.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return glm::normalize(glm::quat(*this)); }
};

inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
    return glm::quat(q) * glm::vec3(v);
}
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return glm::quat(a) * glm::quat(b);
}

} // namespace engine
