#pragma once
// Queries against an engine's physics world, for game code that holds a component or the engine:
// Physics::Raycast(engine(), origin, direction, hit, 30.f, 1). Ray casts skip triggers.
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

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

} // namespace Physics
} // namespace engine
