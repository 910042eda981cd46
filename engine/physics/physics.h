#pragma once
// Queries against an engine's physics world, for game code that holds a component or the engine:
// Physics::Raycast(engine(), origin, direction, hit, 30.f, 1). Ray casts skip triggers.
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Engine;

namespace Physics {

/// Every layer but 2 ("Ignore Raycast").
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kAllLayers = ~0;

/// The nearest non-trigger collider hit within `maxDistance` whose object's layer is in
/// `layerMask`; false (and `hit` untouched) when nothing is hit, the direction is zero or the
/// engine has no physics world.
bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction,
             float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);

/// `a` and `b` never touch (no contacts, no trigger overlaps) while `ignore` holds, whatever
/// their layers; the setting outlasts disabling either and ends when either is destroyed.
/// Colliders of one rigid body collide as one compound, so between colliders on bodies it takes
/// effect once every collider of the one body is ignored against every collider of the other (a
/// warning names the pair until then).
void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);

} // namespace Physics
} // namespace engine
