/*
 * Rasterises shapes into a buffer of premultiplied float colours by measuring each pixel centre's
 * signed distance to the shape. A fill or stroke gives Cover a bounding box and a distance
 * function; Cover visits the pixels near the box, and Composite weighs the coverage by the clip
 * mask and blends it in. Polylines collect their coverage in a buffer of their own before they
 * reach Composite. Since shapes blend into what is already there, the order of calls matters, and
 * a clip affects only what is drawn between its push and its pop. DeferredTexture wraps the whole
 * process in a callback that ends in ToRGBA8.
 */
#include "content/ui_art/vector_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace content::ui_art {
namespace {

constexpr float kPi = 3.14159265358979f;

// Symmetry folds the point into one quadrant, where q is its offset from the corner circle's
// centre. For a 10 x 10 box at the origin with radius 2, the point (10, 5) gives q = (2, -3) and 2
// + 0 - 2 = 0, exactly on the edge. The radius is cut to half the shorter side, so a larger one
// gives fully round ends.
float RoundedBoxDistance(glm::vec2 p, const Box& box, float radius) {
    glm::vec2 half = box.size * 0.5f;
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    glm::vec2 q = glm::abs(p - box.center()) - (half - radius);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Projects p onto the line through a and b and clamps to the ends, which is what makes caps round.
// A segment of zero length takes t = 0 and becomes the distance to a point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// An empty list would leave lo and hi at their extreme starting values, so callers return before
// asking for one.
Box BoundsOf(std::span<const glm::vec2> points, float grow) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo - grow, hi - lo + 2.f * grow};
}

/// Signed distance to a closed polygon: negative inside by the non-zero winding rule.
float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> pts) {
    float best = std::numeric_limits<float>::max();
    int winding = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        best = std::min(best, SegmentDistance(p, a, b));
        // Positive when p lies to the left of the edge from a to b, negative when it lies to the
        // right.
        float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Each edge counts its lower end but not its upper one, so a vertex level with p is not
        // counted twice by the two edges that share it. Horizontal edges never count.
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0.f) ++winding;
        } else if (b.y <= p.y && side < 0.f) {
            --winding;
        }
    }
    return winding != 0 ? -best : best;
}

// Distances of -0.5 or less give full coverage and 0.5 or more give none; 0.25 outside the edge
// gives 0.25.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

} // namespace

// The colour depends only on the position along the axis from p0 to p1. With p0 = (0, 0) and p1 =
// (0, 10), the point (3, 4) gives 40 / 100 = 0.4 of the way.
engine::Color Paint::At(glm::vec2 p) const {
    glm::vec2 d = p1 - p0;
    float len2 = glm::dot(d, d);
    if (len2 <= 0.f) return from;
    return engine::Color::Lerp(from, to, glm::dot(p - p0, d) / len2);
}

// A negative size becomes 0 and leaves an empty buffer. The buffer's size uses the clamped
// members, so they must stay declared before it.
VectorCanvas::VectorCanvas(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_premultiplied(static_cast<std::size_t>(m_width) * m_height, glm::vec4(0.f)) {}

// x1 and y1 are exclusive. Bounds wholly off the canvas give a start at or past the end, so the
// callers' loops do nothing.
VectorCanvas::PixelRange VectorCanvas::RangeOf(const Box& bounds) const {
    // One pixel of margin holds the outer half of the anti-aliasing ramp.
    return {std::max(0, static_cast<int>(std::floor(bounds.min.x - 1.f))),
            std::max(0, static_cast<int>(std::floor(bounds.min.y - 1.f))),
            std::min(m_width, static_cast<int>(std::ceil(bounds.max().x + 1.f))),
            std::min(m_height, static_cast<int>(std::ceil(bounds.max().y + 1.f)))};
}

void VectorCanvas::Composite(int x, int y, float cover, const Paint& paint, Blend blend) {
    std::size_t i = static_cast<std::size_t>(y) * m_width + x;
    if (!m_clipMask.empty()) cover *= m_clipMask[i];
    if (cover <= 0.f) return;
    glm::vec4& dst = m_premultiplied[i];
    engine::Color c = paint.IsSolid()
                          ? paint.from
                          : paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    float a = std::clamp(c.a, 0.f, 1.f) * cover;
    if (blend == Blend::Erase) {
        // Erasing ignores the paint's colour and uses only its alpha. All four channels shrink
        // together because the buffer is premultiplied, so what remains keeps its hue.
        dst *= 1.f - a;
    } else {
        dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.f - a);
    }
}

template <class Distance>
void VectorCanvas::Cover(const Box& bounds, const Paint& paint, Blend blend, Distance&& distance) {
    PixelRange r = RangeOf(bounds);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float cover = Coverage(distance(p));
            if (cover > 0.f) Composite(x, y, cover, paint, blend);
        }
}

void VectorCanvas::FillRoundedRect(const Box& box, float radius, const Paint& paint, Blend blend) {
    Cover(box, paint, blend, [&](glm::vec2 p) { return RoundedBoxDistance(p, box, radius); });
}

void VectorCanvas::StrokeRoundedRect(const Box& box, float radius, float thickness,
                                     const Paint& paint, Blend blend) {
    // Half of the line lies outside the box, so the visited area grows by that much on every side.
    Box bounds{box.min - thickness * 0.5f, box.size + thickness};
    Cover(bounds, paint, blend, [&](glm::vec2 p) {
        // The absolute value measures from the outline in both directions: with thickness 4, a
        // point 1 pixel to either side gives 1 - 2 = -1, inside the line.
        return std::abs(RoundedBoxDistance(p, box, radius)) - thickness * 0.5f;
    });
}

void VectorCanvas::FillCircle(glm::vec2 center, float radius, const Paint& paint, Blend blend) {
    Cover({center - radius, glm::vec2(2.f * radius)}, paint, blend,
          [&](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void VectorCanvas::StrokeCircle(glm::vec2 center, float radius, float thickness, const Paint& paint,
                                Blend blend) {
    float outer = radius + thickness * 0.5f;
    Cover({center - outer, glm::vec2(2.f * outer)}, paint, blend, [&](glm::vec2 p) {
        return std::abs(glm::length(p - center) - radius) - thickness * 0.5f;
    });
}

void VectorCanvas::FillPolygon(std::span<const glm::vec2> points, const Paint& paint, Blend blend) {
    if (points.size() < 3) return;
    Cover(BoundsOf(points, 0.f), paint, blend,
          [&](glm::vec2 p) { return PolygonDistance(p, points); });
}

void VectorCanvas::StrokePolyline(std::span<const glm::vec2> points, float thickness,
                                  const Paint& paint, Blend blend) {
    if (points.empty()) return;
    float half = thickness * 0.5f;
    // The line is the union of its round-capped segments; the nearest segment sets a pixel's
    // coverage, so each segment only visits the pixels around it and the largest coverage wins.
    PixelRange all = RangeOf(BoundsOf(points, half));
    // Must come before the buffer is sized: a negative span converted to size_t would ask for a
    // huge allocation.
    if (all.x0 >= all.x1 || all.y0 >= all.y1) return;
    int span = all.x1 - all.x0;
    std::vector<float> cover(static_cast<std::size_t>(span) * (all.y1 - all.y0), 0.f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last point is paired with itself, so a single point still draws a round dot.
        glm::vec2 a = points[i], b = points[i + 1 < points.size() ? i + 1 : i];
        std::array<glm::vec2, 2> ends{a, b};
        PixelRange r = RangeOf(BoundsOf(ends, half));
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float& c = cover[static_cast<std::size_t>(y - all.y0) * span + (x - all.x0)];
                c = std::max(c, Coverage(SegmentDistance(p, a, b) - half));
            }
    }
    // Painting after the maximum is known touches each pixel once. Blending segment by segment
    // would darken the joints of a translucent line: alpha 0.5 laid twice gives 0.75.
    for (int y = all.y0; y < all.y1; ++y)
        for (int x = all.x0; x < all.x1; ++x) {
            float c = cover[static_cast<std::size_t>(y - all.y0) * span + (x - all.x0)];
            if (c > 0.f) Composite(x, y, c, paint, blend);
        }
}

void VectorCanvas::PushClip(const Box& box, float radius) {
    // The clips multiply into one mask, made once here rather than for every shape's pixel.
    m_clips.push_back({box, radius});
    RebuildClipMask();
}

void VectorCanvas::PopClip() {
    if (m_clips.empty()) return;
    m_clips.pop_back();
    RebuildClipMask();
}

// The mask is rebuilt from all remaining clips, even on a pop, because a pixel multiplied by 0
// cannot be divided back. Each change costs one pass over the canvas per clip.
void VectorCanvas::RebuildClipMask() {
    m_clipMask.clear();
    if (m_clips.empty()) return;
    m_clipMask.assign(m_premultiplied.size(), 1.f);
    for (const Clip& clip : m_clips)
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                m_clipMask[static_cast<std::size_t>(y) * m_width + x] *=
                    Coverage(RoundedBoxDistance(p, clip.box, clip.radius));
            }
}

engine::Color VectorCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return engine::Color::Clear();
    glm::vec4 v = m_premultiplied[static_cast<std::size_t>(y) * m_width + x];
    // A pixel with no alpha has no colour to recover, and dividing by it would fail.
    if (v.a <= 0.f) return engine::Color::Clear();
    return {v.r / v.a, v.g / v.a, v.b / v.a, v.a};
}

std::vector<std::uint8_t> VectorCanvas::ToRGBA8() const {
    auto byte = [](float v) {
        // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    std::vector<std::uint8_t> out(m_premultiplied.size() * 4, 0);
    for (std::size_t i = 0; i < m_premultiplied.size(); ++i) {
        const glm::vec4& v = m_premultiplied[i];
        if (v.a <= 0.f) continue;
        float unmultiply = 1.f / v.a;
        out[i * 4 + 0] = byte(v.r * unmultiply);
        out[i * 4 + 1] = byte(v.g * unmultiply);
        out[i * 4 + 2] = byte(v.b * unmultiply);
        out[i * 4 + 3] = byte(v.a);
    }
    return out;
}

std::shared_ptr<engine::Texture2D>
VectorCanvas::DeferredTexture(int width, int height, std::function<void(VectorCanvas&)> draw) {
    // The callback runs later and owns its copy of draw, so whatever draw captures by reference
    // must still be alive then. The canvas exists only during that call.
    auto texture =
        engine::Texture2D::Deferred(width, height, [width, height, draw = std::move(draw)] {
            VectorCanvas canvas(width, height);
            draw(canvas);
            return canvas.ToRGBA8();
        });
    // Interface art is drawn once and never tiled: clamp keeps the edges from bleeding across.
    texture->setWrap(engine::TextureWrap::Clamp);
    return texture;
}

std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner, int points,
                                  float rotationDeg) {
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(points) * 2);
    // Even points are tips and odd ones notches, 180 / points degrees apart. With five tips and no
    // rotation, the first tip is at 90 degrees and the next notch at 126.
    for (int i = 0; i < points * 2; ++i) {
        float angle = (90.f + rotationDeg) * kPi / 180.f + static_cast<float>(i) * kPi / points;
        float r = i % 2 == 0 ? outer : inner;
        out.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return out;
}

std::vector<glm::vec2> ArcPoints(glm::vec2 center, float radius, float fromDeg, float toDeg,
                                 int segments) {
    std::vector<glm::vec2> out;
    // At least one segment avoids dividing by zero. Both ends are included: 0 to 90 degrees in 2
    // segments gives 0, 45 and 90. A toDeg below fromDeg runs clockwise.
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / segments;
        float a = deg * kPi / 180.f;
        out.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

} // namespace content::ui_art
