#pragma once
// Axis-aligned box, used for mesh bounds and frustum culling.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vector3 min{0.f, 0.f, 0.f};
    Vector3 max{0.f, 0.f, 0.f};
    bool empty = true; ///< nothing was added yet; an empty box is never visible

    Vector3 center() const { return (glm::vec3(min) + glm::vec3(max)) * 0.5f; }
    Vector3 extents() const { return (glm::vec3(max) - glm::vec3(min)) * 0.5f; }
    Vector3 size() const { return glm::vec3(max) - glm::vec3(min); }

    void Encapsulate(const Vector3& p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = glm::min(glm::vec3(min), glm::vec3(p));
        max = glm::max(glm::vec3(max), glm::vec3(p));
    }
    /// Grows the box by `r` on every side (a sphere of radius r around each point).
    void Expand(float r) {
        if (empty) return;
        min = glm::vec3(min) - glm::vec3(r);
        max = glm::vec3(max) + glm::vec3(r);
    }
    /// The box that holds this one after `m` (rotation, scale, translation) is applied.
    Bounds Transformed(const glm::mat4& m) const {
        if (empty) return *this;
        const glm::vec3 c = m * glm::vec4(glm::vec3(center()), 1.f);
        const glm::vec3 e = extents();
        const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
        const glm::vec3 we = a * e;
        Bounds out;
        out.min = c - we;
        out.max = c + we;
        out.empty = false;
        return out;
    }
};

} // namespace engine
