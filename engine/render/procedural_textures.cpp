/*
 * Paints textures from formulas. Each public function gives Painted a colour function, which
 * Painted wraps in a deferred job that fills an RGBA buffer, and then sets the wrap or filter
 * mode. The job can run after the call has returned, so the lambdas capture by value; a captured
 * reference to a parameter could dangle.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::textures {

namespace {

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Lattice(int x, int y, int period, std::uint32_t seed) {
    // The % operator keeps the sign of its left side, hence the added period and second %. With
    // period 8, -1 becomes 7 and 8 becomes 0, so opposite edges match. The period must be
    // positive.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return static_cast<float>(Hash(static_cast<std::uint32_t>(x) * 73856093u ^
                                   static_cast<std::uint32_t>(y) * 19349663u ^ seed) &
                              0xffff) /
           65535.f;
}

/// Tileable value noise in [0, 1] at `period` cells across the texture.
float ValueNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * period, y = v * period;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Smoothstep weights have zero slope at both ends, which hides creases between cells; 0.25
    // becomes about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(ix, iy, period, seed), b = Lattice(ix + 1, iy, period, seed);
    const float c = Lattice(ix, iy + 1, period, seed), d = Lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/// A w x h texture whose pixel (x, y) is colourAt(x, y), drawn when first read: a run that never
/// uploads it (headless) never computes nor holds the pixels.
template <class ColourAt> std::shared_ptr<Texture2D> Painted(int w, int h, ColourAt colourAt) {
    return Texture2D::Deferred(w, h, [w, h, colourAt] {
        // Widening before multiplying keeps a large w * h from overflowing int.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        std::uint8_t* out = px.data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, out += 4)
                Texture2D::StorePixel(out, colourAt(x, y));
        return px;
    });
}

} // namespace

std::shared_ptr<Texture2D> SoftDot(int size) {
    auto t = Painted(size, size, [size](int x, int y) {
        // Samples pixel centres on a -1 to 1 scale, which keeps the dot symmetric: with size 64
        // the outer columns fall at -0.984 and 0.984.
        const float dx = (x + 0.5f) / size * 2.f - 1.f, dy = (y + 0.5f) / size * 2.f - 1.f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = Mathf::Clamp01(1.f - d);
        return Color(1.f, 1.f, 1.f, a * a * (3.f - 2.f * a));
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b) {
    // Both limits keep divisors above zero, even when cells is 0 or exceeds size.
    const int cell = std::max(1, size / std::max(cells, 1));
    auto t = Painted(size, size,
                     [cell, a, b](int x, int y) { return ((x / cell + y / cell) % 2) ? b : a; });
    t->setFilter(TextureFilter::Nearest);
    return t;
}

std::shared_ptr<Texture2D> Noise(int size, const Color& base, float amount, std::uint32_t seed) {
    auto t = Painted(size, size, [size, base, amount, seed](int x, int y) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        // The weights sum to 1, so n stays in [0, 1] and k within 1 ± amount: 0.2 gives 0.8 to
        // 1.2. Separate seeds keep the layers from repeating one another.
        const float n = 0.5f * ValueNoise(u, v, 8, seed) + 0.3f * ValueNoise(u, v, 32, seed + 1) +
                        0.2f * Lattice(x, y, size, seed + 2);
        const float k = 1.f + (n - 0.5f) * 2.f * amount;
        return Color(base.r * k, base.g * k, base.b * k, base.a);
    });
    t->setFilter(TextureFilter::Trilinear);
    return t;
}

std::shared_ptr<Texture2D> Gradient(int height, const Color& bottom, const Color& top) {
    auto t = Painted(1, height, [height, bottom, top](int, int y) {
        // Dividing by height - 1 makes the last row exactly `top`; a single row takes `bottom` and
        // avoids dividing by zero.
        return Color::Lerp(bottom, top, height > 1 ? static_cast<float>(y) / (height - 1) : 0.f);
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

} // namespace engine::textures
