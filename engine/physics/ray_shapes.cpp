/*
 * Solves for where a segment enters a box, sphere or capsule centred on the origin, writing its
 * points as a + d * t with t from 0 to 1. RayCapsule joins its own cylinder test with two
 * RaySphere calls and keeps the smallest fraction. On a miss t and normal are left as they were,
 * so callers must check the result first.
 */
#include "engine/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::detail {

// Clips the line against three slabs: enter is the latest way in, exit the earliest way out. From
// (-3,0,0) to (1,0,0) with half 1, x gives t1 = 0.5 and t2 = 1, so t = 0.5 and the normal is -x.
bool RayBox(const btVector3& a, const btVector3& b, const btVector3& half, float& t, btVector3& normal) {
    const btVector3 d = b - a;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int face = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: there is nothing to divide by, and the start alone decides.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i];
        float t2 = (half[i] - a[i]) / d[i];
        float s = -1.f; // moving up the axis, the ray enters through the lower face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.f;
        }
        if (t1 > enter) {
            enter = t1;
            face = i;
            sign = s;
        }
        exit = std::min(exit, t2);
    }
    // A negative enter means the segment starts inside or has the box behind it.
    if (face < 0 || enter > exit || enter < 0.f || enter > 1.f) return false;
    t = enter;
    normal = btVector3(0.f, 0.f, 0.f);
    normal[face] = sign;
    return true;
}

bool RaySphere(const btVector3& a, const btVector3& b, float radius, float& t, btVector3& normal) {
    const btVector3 d = b - a;
    const float qa = d.dot(d);
    const float qb = 2.f * a.dot(d);
    const float qc = a.dot(a) - radius * radius;
    if (qc < 0.f || qa <= 0.f) return false; // starts inside, or no length
    const float disc = qb * qb - 4.f * qa * qc;
    if (disc < 0.f) return false;
    // The smaller root is the way in, the larger the way out.
    const float enter = (-qb - std::sqrt(disc)) / (2.f * qa);
    if (enter < 0.f || enter > 1.f) return false;
    t = enter;
    normal = (a + d * enter) / radius;
    return true;
}

bool RayCapsule(const btVector3& a, const btVector3& b, float radius, float halfLength, int axis, float& t,
                btVector3& normal) {
    btVector3 e(0.f, 0.f, 0.f);
    e[axis] = 1.f;
    // Nearest point of the capsule's core segment to the start.
    const float along = std::clamp(a.dot(e), -halfLength, halfLength);
    if ((a - e * along).length2() < radius * radius) return false; // starts inside

    bool hit = false;
    // Above any valid fraction, so the first entry found replaces it.
    float best = 2.f;
    const btVector3 d = b - a;
    // The side: an infinite cylinder, kept where it lies between the caps.
    const btVector3 ap = a - e * a.dot(e), dp = d - e * d.dot(e);
    const float qa = dp.dot(dp);
    // A ray along the axis can only enter through a cap.
    if (qa > 1e-12f) {
        const float qb = 2.f * ap.dot(dp);
        const float qc = ap.dot(ap) - radius * radius;
        const float disc = qb * qb - 4.f * qa * qc;
        if (disc >= 0.f) {
            const float s = (-qb - std::sqrt(disc)) / (2.f * qa);
            const btVector3 p = a + d * s;
            if (s >= 0.f && s <= 1.f && std::fabs(p.dot(e)) <= halfLength) {
                best = s;
                normal = (p - e * p.dot(e)) / radius;
                hit = true;
            }
        }
    }
    // The caps: the ray starts outside the capsule, so the earliest entry into any part is its
    // entry into the whole.
    for (float end : {-halfLength, halfLength}) {
        // Kept apart so a farther cap cannot overwrite a nearer normal.
        float s;
        btVector3 n;
        if (RaySphere(a - e * end, b - e * end, radius, s, n) && s < best) {
            best = s;
            normal = n;
            hit = true;
        }
    }
    if (hit) t = best;
    return hit;
}

} // namespace engine::detail
