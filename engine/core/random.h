#pragma once
// The one seedable random generator of an engine.
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : m_gen(seed) {}
    void InitState(std::uint64_t seed) { m_gen.seed(seed); }

    /// Whole number in [a, b); a when b <= a.
    int Range(int a, int b);
    /// Real number in [a, b] (either order).
    float Range(float a, float b);
    /// In [0, 1].
    float value() { return Range(0.f, 1.f); }
    /// Uniform point inside the unit sphere.
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

private:
    std::mt19937_64 m_gen;
};

} // namespace engine
