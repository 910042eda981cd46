#pragma once
// A small anti-aliased rasteriser for the interface art. Every shape is a signed distance
// function in pixels; a pixel's coverage is how far its centre lies inside the edge, clamped to
// one pixel of ramp (0.5 exactly on the edge). Shapes are composited in order, premultiplied,
// over a transparent canvas. Coordinates: x to the right, y up from the bottom edge (the layout of
// Texture2D), so pixel (x, y) has its centre at (x + 0.5, y + 0.5). The same calls give the same
// bytes on every run.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace content::ui_art {

/// An axis-aligned rectangle: lower-left corner and size, in pixels.
struct Box {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
};

/// A colour, or a linear gradient from `from` at point `p0` to `to` at point `p1` (clamped
/// beyond both ends).
struct Paint {
    engine::Color from = engine::Color::White();
    engine::Color to = engine::Color::White();
    glm::vec2 p0{0.f}, p1{0.f};

    static Paint Solid(const engine::Color& c) { return {c, c, {}, {}}; }
    static Paint Linear(glm::vec2 p0, const engine::Color& c0, glm::vec2 p1,
                        const engine::Color& c1) {
        return {c0, c1, p0, p1};
    }
    /// A gradient from `bottom` at the bottom edge of `box` to `top` at its top edge.
    static Paint Vertical(const Box& box, const engine::Color& bottom, const engine::Color& top) {
        return Linear(box.min, bottom, {box.min.x, box.max().y}, top);
    }
    engine::Color At(glm::vec2 p) const;
    bool IsSolid() const { return from == to || p0 == p1; }
};

/// Draw puts paint over what is there; Erase cuts the shape out (holes in icons).
enum class Blend { Over, Erase };

class VectorCanvas {
public:
    VectorCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    void FillRoundedRect(const Box& box, float radius, const Paint& paint,
                         Blend blend = Blend::Over);
    /// A line of `thickness` centred on the outline of the rounded rectangle.
    void StrokeRoundedRect(const Box& box, float radius, float thickness, const Paint& paint,
                           Blend blend = Blend::Over);
    void FillCircle(glm::vec2 center, float radius, const Paint& paint, Blend blend = Blend::Over);
    /// A ring of `thickness` centred on the circle of `radius`.
    void StrokeCircle(glm::vec2 center, float radius, float thickness, const Paint& paint,
                      Blend blend = Blend::Over);
    /// A closed polygon, non-zero winding (self-intersecting outlines such as a pentagram fill
    /// solid).
    void FillPolygon(std::span<const glm::vec2> points, const Paint& paint,
                     Blend blend = Blend::Over);
    /// A line through `points` with round caps and joins.
    void StrokePolyline(std::span<const glm::vec2> points, float thickness, const Paint& paint,
                        Blend blend = Blend::Over);

    /// Limits every following shape to a rounded rectangle (clips nest: each pushed one
    /// narrows the area further, with its own anti-aliased edge).
    void PushClip(const Box& box, float radius);
    void PopClip();

    /// The pixel's colour, not premultiplied.
    engine::Color At(int x, int y) const;
    /// RGBA8 bytes, bottom row first, not premultiplied.
    std::vector<std::uint8_t> ToRGBA8() const;

    /// A texture of `width` x `height` pixels holding what `draw` puts on a canvas of that size,
    /// drawn the first time its pixels are read (a headless run never reads them, so it never
    /// rasterises).
    static std::shared_ptr<engine::Texture2D>
    DeferredTexture(int width, int height, std::function<void(VectorCanvas&)> draw);

private:
    struct Clip {
        Box box;
        float radius;
    };
    struct PixelRange {
        int x0, y0, x1, y1;
    };
    /// The pixels a shape inside `bounds` may touch, within the canvas.
    PixelRange RangeOf(const Box& bounds) const;
    /// Puts `paint` on pixel (x, y) by `cover`, within the clips.
    void Composite(int x, int y, float cover, const Paint& paint, Blend blend);
    /// Runs `distance(p)` (signed, pixels, negative inside) over the pixels around `bounds` and
    /// composites `paint` by the resulting coverage.
    template <class Distance>
    void Cover(const Box& bounds, const Paint& paint, Blend blend, Distance&& distance);
    void RebuildClipMask();

    int m_width, m_height;
    std::vector<glm::vec4> m_premultiplied;
    std::vector<Clip> m_clips;
    std::vector<float> m_clipMask; ///< per pixel; empty while nothing clips
};

/// Points of a star with `points` tips on a circle of `outer`, notches on one of `inner`, the
/// first tip at `rotationDeg` from straight up (anticlockwise).
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner, int points = 5,
                                  float rotationDeg = 0.f);
/// Points along an arc, angles in degrees anticlockwise from +x, `segments` + 1 of them.
std::vector<glm::vec2> ArcPoints(glm::vec2 center, float radius, float fromDeg, float toDeg,
                                 int segments);

} // namespace content::ui_art
