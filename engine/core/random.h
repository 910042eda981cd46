#pragma once
// The one seedable random generator of an engine. The generator is the 64-bit Mersenne Twister,
// whose output the C++ standard fixes bit for bit; the mapping from its bits to ranges is our own
// (the standard distributions differ between standard libraries), so one seed gives the same game
// on every platform.
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : m_gen(seed) {}
    void InitState(std::uint64_t seed) { m_gen.seed(seed); }

    /// Whole number in [a, b); a when b <= a. Unbiased.
    int Range(int a, int b);
    /// Real number in [a, b] (either order), on a grid of 2^24 + 1 evenly spaced values.
    float Range(float a, float b);
    /// In [0, 1].
    float value() { return Range(0.f, 1.f); }
    /// Uniform point inside the unit sphere.
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

private:
    /// Uniform in [0, bound), bound > 0, by rejecting the draws that would favour small values.
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 m_gen;
};

} // namespace engine
