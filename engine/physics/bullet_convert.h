#pragma once
// Internal: conversions between the engine's math types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace engine::detail {

// GLM's types, so results of GLM arithmetic convert without ambiguity (a glm::quat can be built
// from a vec3 of Euler angles).
inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const glm::quat& q, const glm::vec3& p) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

} // namespace engine::detail
