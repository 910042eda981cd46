#pragma once
// Internal: exact ray tests for the primitive shapes, in the shape's own frame. Each finds where
// the segment from `a` to `b` enters the shape, as a fraction of the segment, and the outward
// normal there; a segment that starts inside the shape does not hit it.
#include <LinearMath/btVector3.h>

namespace engine::detail {

bool RayBox(const btVector3& a, const btVector3& b, const btVector3& half, float& t, btVector3& normal);
bool RaySphere(const btVector3& a, const btVector3& b, float radius, float& t, btVector3& normal);
/// `axis` 0, 1 or 2; `halfLength` is half the straight part between the two caps.
bool RayCapsule(const btVector3& a, const btVector3& b, float radius, float halfLength, int axis, float& t,
                btVector3& normal);

} // namespace engine::detail
