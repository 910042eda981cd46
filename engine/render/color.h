#pragma once
// Linear RGBA colour with components in [0, 1] (values above 1 are allowed for glowing effects).
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    /// From 8-bit sRGB-style hex 0xRRGGBB (alpha 1), as palettes are usually written.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

    /// Per channel, alpha included; t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    glm::vec4 vec4() const { return {r, g, b, a}; }
    /// Packed as bytes R, G, B, A in memory order, each clamped to [0, 255].
    std::uint32_t ToRGBA8() const {
        auto c = [](float v) {
            return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
        };
        return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
    }
};

} // namespace engine
