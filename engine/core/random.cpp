#include "engine/core/random.h"

#include <algorithm>

namespace engine {

std::uint64_t Random::Below(std::uint64_t bound) {
    // 2^64 mod bound draws at the bottom would make the low results one draw likelier.
    const std::uint64_t reject = (0 - bound) % bound;
    std::uint64_t x = m_gen();
    while (x < reject)
        x = m_gen();
    return x % bound;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const float u = static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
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
