#include "engine/core/random.h"

#include <algorithm>

namespace engine {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(m_gen);
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    float u = static_cast<float>(d(m_gen)) / static_cast<float>(1u << 24);
    // a + (b - a) rounds past b for some pairs when u is 1: keep the promise of [a, b].
    return std::clamp(a + (b - a) * u, a, b);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

} // namespace engine
