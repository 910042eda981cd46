/*
 * Paints small country flags from flat vector shapes and looks them up by number. A table pairs a
 * country name with a draw function, and its position in the table is the flag's index. DrawFlag
 * checks the index and hands back a deferred texture; when that is drawn, it clips the canvas to a
 * rounded field, wraps the field in a pen and runs the table's function. The functions speak in
 * fractions of the field, which the pen turns into canvas pixels. Shapes are painted back to
 * front, so the order of calls in a function decides what stays visible.
 */
#include "content/ui_art/flags.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "content/ui_art/vector_canvas.h"

namespace content::ui_art {
namespace {

using engine::Color;

/// Draws on one flag's field in flag coordinates: u across from the hoist, v down from the top,
/// both 0 to 1; lengths given in flag heights.
class FlagPen {
public:
    // The canvas is held by reference and the field is copied, so a pen must not outlive its
    // canvas, while several pens with different fields can draw on the same one.
    FlagPen(VectorCanvas& canvas, const Box& field) : m_canvas(canvas), m_field(field) {}

    VectorCanvas& canvas() { return m_canvas; }
    const Box& field() const { return m_field; }
    // The canvas's y grows upward and v grows downward, so v is taken off the top edge. With a
    // field at (1, 1) sized 142 x 94, At(0.5, 0.25) is (72, 71.5).
    glm::vec2 At(float u, float v) const {
        return {m_field.min.x + u * m_field.size.x, m_field.max().y - v * m_field.size.y};
    }
    // Lengths go by the height alone, so a circle stays round on a wide field. To use such a
    // length along u, divide it by the field's width in pixels, as Cross does.
    float Len(float heights) const { return heights * m_field.size.y; }
    /// The part of the field from (u0, v0) to (u1, v1).
    Box Part(float u0, float v0, float u1, float v1) const {
        // The box starts at its lower left corner, which is the larger v, so v1 goes into the
        // first point. Callers keep u0 <= u1 and v0 <= v1, or the size turns negative.
        glm::vec2 a = At(u0, v1), b = At(u1, v0);
        return {a, b - a};
    }

    void Fill(const Color& c) { Rect(0.f, 0.f, 1.f, 1.f, c); }
    void Rect(float u0, float v0, float u1, float v1, const Color& c) {
        m_canvas.FillRoundedRect(Part(u0, v0, u1, v1), 0.f, Paint::Solid(c));
    }
    /// Stripes top to bottom (horizontal) or hoist to fly, sized by their weights.
    void Stripes(bool horizontal, std::initializer_list<Color> colours,
                 std::initializer_list<float> weights = {}) {
        // Without weights the stripes come out equal. A weight list needs one entry per colour,
        // because it is indexed in step with the colours.
        std::vector<float> w(weights);
        if (w.empty()) w.assign(colours.size(), 1.f);
        float total = 0.f;
        for (float x : w)
            total += x;
        float at = 0.f;
        std::size_t i = 0;
        for (const Color& c : colours) {
            // Weights are shares of their sum, so their unit is free: 1, 2, 1 adds up to 4 and
            // puts the edges at 0, 0.25, 0.75 and 1.
            float next = at + w[i++] / total;
            if (horizontal) {
                Rect(0.f, at, 1.f, next, c);
            } else {
                Rect(at, 0.f, next, 1.f, c);
            }
            // The next stripe starts from the very value the last one ended on, so rounding can't
            // open a gap between them.
            at = next;
        }
    }
    void Disc(float u, float v, float radius, const Color& c) {
        m_canvas.FillCircle(At(u, v), Len(radius), Paint::Solid(c));
    }
    void Star(float u, float v, float radius, const Color& c, float rotationDeg = 0.f,
              int points = 5) {
        // The inner radius of a regular five-pointed star, for any number of points a pleasant one.
        float inner = points == 5 ? 0.382f : 0.5f;
        // The outline alternates outer tip and inner notch, with one tip straight up at rotation 0
        // and positive degrees turning it anticlockwise. Turkey, China and Israel depend on this.
        auto pts = StarPoints(At(u, v), Len(radius), Len(radius) * inner, points, rotationDeg);
        m_canvas.FillPolygon(pts, Paint::Solid(c));
    }
    void Polygon(std::initializer_list<glm::vec2> uv, const Color& c) {
        std::vector<glm::vec2> pts;
        for (glm::vec2 p : uv)
            pts.push_back(At(p.x, p.y));
        m_canvas.FillPolygon(pts, Paint::Solid(c));
    }
    /// A bar of `thickness` heights from (u0, v0) to (u1, v1), its ends cut by the clip.
    void Line(glm::vec2 from, glm::vec2 to, float thickness, const Color& c) {
        // Both ends are turned into pixels first and the thickness is in heights, so a slanted bar
        // is as thick as a level one.
        std::array<glm::vec2, 2> pts{At(from.x, from.y), At(to.x, to.y)};
        m_canvas.StrokePolyline(pts, Len(thickness), Paint::Solid(c));
    }
    /// A cross whose upright is centred at `u`, arms `thickness` heights wide.
    void Cross(float u, float thickness, const Color& c) {
        // The level arm can use heights as v directly, but the upright needs its half width
        // converted to u to look equally thick. On a 3:2 field a thickness of 0.2 gives 0.1 in v
        // and about 0.067 in u.
        float half = thickness * 0.5f;
        float halfU = Len(half) / m_field.size.x;
        Rect(u - halfU, 0.f, u + halfU, 1.f, c);
        Rect(0.f, 0.5f - half, 1.f, 0.5f + half, c);
    }

private:
    VectorCanvas& m_canvas;
    Box m_field;
};

const Color kWhite = Color::Hex(0xFFFFFF);
const Color kBlack = Color::Hex(0x000000);

/// The crosses of the union flag on `pen`'s whole field (a canton gets a pen of its own).
void UnionFlag(FlagPen& pen) {
    const Color blue = Color::Hex(0x012169), red = Color::Hex(0xC8102E);
    // The diagonal strokes run into the corners and their thick ends reach past them. Without this
    // clip a canton's saltires would spill onto the rest of the flag.
    pen.canvas().PushClip(pen.field(), 0.f);
    pen.Fill(blue);
    pen.Line({0.f, 0.f}, {1.f, 1.f}, 0.2f, kWhite);
    pen.Line({0.f, 1.f}, {1.f, 0.f}, 0.2f, kWhite);
    // The red saltire is counterchanged: each arm lies on the anticlockwise side of its diagonal.
    glm::vec2 centre = pen.At(0.5f, 0.5f);
    // Each arm runs from the centre to a corner, pushed sideways by its direction turned a quarter
    // anticlockwise. The push is 1/30 of the height and the stroke 2/30, so one edge lies on the
    // diagonal and the other 2/30 away; the white reaches 3/30, which leaves 1/30 of white outside
    // the red and 3/30 on the other side.
    for (glm::vec2 corner :
         {pen.At(0.f, 0.f), pen.At(1.f, 0.f), pen.At(1.f, 1.f), pen.At(0.f, 1.f)}) {
        glm::vec2 dir = glm::normalize(corner - centre);
        glm::vec2 side = glm::vec2(-dir.y, dir.x) * pen.Len(1.f / 30.f);
        std::array<glm::vec2, 2> arm{centre + side, corner + side};
        pen.canvas().StrokePolyline(arm, pen.Len(2.f / 30.f), Paint::Solid(red));
    }
    // The upright cross goes on after the saltires to cover the middle where the arms meet. White
    // at 10/30 under red at 6/30 leaves a white edge of 2/30 on each side.
    pen.Cross(0.5f, 10.f / 30.f, kWhite);
    pen.Cross(0.5f, 6.f / 30.f, red);
    pen.canvas().PopClip();
}

/// A pen for the top-left quarter of the flag (the union flag's canton).
FlagPen CantonPen(FlagPen& pen) {
    // Half the width by half the height keeps the flag's proportions. The new pen measures heights
    // in the canton, so UnionFlag's thicknesses shrink with it.
    return FlagPen(pen.canvas(), pen.Part(0.f, 0.f, 0.5f, 0.5f));
}

void Argentina(FlagPen& p) {
    const Color sky = Color::Hex(0x74ACDF), sun = Color::Hex(0xF6B40E);
    p.Stripes(true, {sky, kWhite, sky});
    // With 16 points the notches lie at half the radius, 0.075, which is the radius of the disc
    // drawn next; the disc fills the star's core and leaves just the rays outside it.
    p.Star(0.5f, 0.5f, 0.15f, sun, 0.f, 16);
    p.Disc(0.5f, 0.5f, 0.075f, sun);
}

void Australia(FlagPen& p) {
    p.Fill(Color::Hex(0x012169));
    // The pen needs a name because UnionFlag takes a non-const reference, which a temporary can't
    // bind to.
    FlagPen canton = CantonPen(p);
    UnionFlag(canton);
    // Seven points take Star's 0.5 inner radius; the small star at the end keeps the default five
    // points and so gets the slimmer 0.382.
    p.Star(0.25f, 0.75f, 0.15f, kWhite, 0.f, 7);
    p.Star(0.75f, 0.84f, 0.075f, kWhite, 0.f, 7);
    p.Star(0.75f, 0.18f, 0.075f, kWhite, 0.f, 7);
    p.Star(0.62f, 0.43f, 0.075f, kWhite, 0.f, 7);
    p.Star(0.87f, 0.37f, 0.075f, kWhite, 0.f, 7);
    p.Star(0.81f, 0.56f, 0.04f, kWhite);
}

void Bangladesh(FlagPen& p) {
    p.Fill(Color::Hex(0x006A4E));
    p.Disc(0.45f, 0.5f, 0.3f, Color::Hex(0xF42A41));
}

void Brazil(FlagPen& p) {
    p.Fill(Color::Hex(0x009C3B));
    // The corners are fractions of width and height separately, so the rhombus stretches with the
    // field, while the disc on top of it stays round.
    p.Polygon({{0.085f, 0.5f}, {0.5f, 0.879f}, {0.915f, 0.5f}, {0.5f, 0.121f}},
              Color::Hex(0xFFDF00));
    p.Disc(0.5f, 0.5f, 0.25f, Color::Hex(0x002776));
    // The motto band, as a white arc across the globe.
    VectorCanvas& c = p.canvas();
    // A square around the globe with a corner radius of half its side is a circle, so this clip
    // has the disc's own outline. The arc is centred just below the flag and overshoots the disc
    // at both ends on a 3:2 field; the clip trims it to the globe's edge.
    c.PushClip({p.At(0.5f, 0.5f) - p.Len(0.25f), glm::vec2(p.Len(0.5f))}, p.Len(0.25f));
    auto band = ArcPoints(p.At(0.4f, 1.05f), p.Len(0.62f), 40.f, 110.f, 24);
    c.StrokePolyline(band, p.Len(0.06f), Paint::Solid(kWhite));
    c.PopClip();
}

void Canada(FlagPen& p) {
    const Color red = Color::Hex(0xD80621);
    p.Stripes(false, {red, kWhite, red}, {1.f, 2.f, 1.f});
    // A stylised maple leaf in a square around the centre, x and y from -1 to 1, y up.
    constexpr std::array<glm::vec2, 13> kHalfLeaf{{{0.05f, -0.95f},
                                                   {0.05f, -0.55f},
                                                   {0.52f, -0.62f},
                                                   {0.42f, -0.42f},
                                                   {0.85f, -0.05f},
                                                   {0.70f, 0.0f},
                                                   {0.80f, 0.32f},
                                                   {0.55f, 0.22f},
                                                   {0.50f, 0.36f},
                                                   {0.30f, 0.12f},
                                                   {0.38f, 0.62f},
                                                   {0.20f, 0.52f},
                                                   {0.0f, 0.92f}}};
    std::vector<glm::vec2> leaf;
    glm::vec2 centre = p.At(0.5f, 0.5f);
    // One leaf unit is 0.4 heights, so the leaf, from -0.95 to 0.92, stands about 0.75 of the flag
    // tall.
    float scale = p.Len(0.4f);
    for (glm::vec2 q : kHalfLeaf)
        leaf.push_back(centre + q * scale);
    // The left half is the right half mirrored and walked backwards, so the outline closes without
    // crossing itself. It starts below the last point, the tip at x = 0, which would otherwise
    // appear twice: 13 points and 12 mirrored ones make 25. Testing before the decrement lets the
    // unsigned index stop after 0.
    for (std::size_t i = kHalfLeaf.size() - 1; i-- > 0;)
        leaf.push_back(centre + glm::vec2(-kHalfLeaf[i].x, kHalfLeaf[i].y) * scale);
    p.canvas().FillPolygon(leaf, Paint::Solid(red));
}

void Chile(FlagPen& p) {
    const Color blue = Color::Hex(0x0039A6);
    p.Stripes(true, {kWhite, Color::Hex(0xD52B1E)});
    // The canton is as tall as the white stripe, half the flag, and the star's centre at (1/6,
    // 1/4) is the middle of it.
    p.Rect(0.f, 0.f, 1.f / 3.f, 0.5f, blue);
    p.Star(1.f / 6.f, 0.25f, 0.125f, kWhite);
}

void China(FlagPen& p) {
    const Color yellow = Color::Hex(0xFFDE00);
    p.Fill(Color::Hex(0xEE1C25));
    // Positions come from a grid of 30 columns by 20 rows, with radii in twentieths of the height.
    p.Star(5.f / 30.f, 5.f / 20.f, 3.f / 20.f, yellow);
    glm::vec2 big = p.At(5.f / 30.f, 5.f / 20.f);
    for (glm::vec2 at : {glm::vec2(10, 2), glm::vec2(12, 4), glm::vec2(12, 7), glm::vec2(10, 9)}) {
        float u = at.x / 30.f, v = at.y / 20.f;
        // The direction is taken in pixels, since u and v have different scales and v runs
        // downward. Taking 90 off turns an angle from the x axis into a turn from straight up. On
        // a 3:2 field the star at (10, 2) sees the large one at (-5, -3) in grid steps, about -149
        // degrees, so it is turned by -239.
        glm::vec2 toBig = big - p.At(u, v);
        // Each small star points one tip at the large one.
        float deg = std::atan2(toBig.y, toBig.x) * 180.f / 3.14159265f - 90.f;
        p.Star(u, v, 1.f / 20.f, yellow, deg);
    }
}

void Czechia(FlagPen& p) {
    p.Stripes(true, {kWhite, Color::Hex(0xD7141A)});
    // The wedge is painted over both stripes, with its tip at the flag's centre where they meet.
    p.Polygon({{0.f, 0.f}, {0.5f, 0.5f}, {0.f, 1.f}}, Color::Hex(0x11457E));
}

// The upright sits left of the middle at 0.36 of the width, and `width` is the thickness of both
// arms in flag heights.
void Nordic(FlagPen& p, const Color& field, const Color& cross, float width) {
    p.Fill(field);
    p.Cross(0.36f, width, cross);
}

void Greece(FlagPen& p) {
    const Color blue = Color::Hex(0x0D5EAF);
    p.Stripes(true, {blue, kWhite, blue, kWhite, blue, kWhite, blue, kWhite, blue});
    // The canton is a square five stripes high, so its width has to be turned from heights into u;
    // on a 3:2 field that is about 0.37. Its lower edge falls exactly on the border after the
    // fifth stripe.
    float cantonU = p.Len(5.f / 9.f) / p.field().size.x;
    p.Rect(0.f, 0.f, cantonU, 5.f / 9.f, blue);
    FlagPen canton(p.canvas(), p.Part(0.f, 0.f, cantonU, 5.f / 9.f));
    // The thickness counts in canton heights: 0.2 of 5/9 is 1/9 of the flag, the height of one
    // stripe.
    canton.Cross(0.5f, 0.2f, kWhite);
}

void India(FlagPen& p) {
    const Color navy = Color::Hex(0x000080);
    p.Stripes(true, {Color::Hex(0xFF9933), kWhite, Color::Hex(0x138808)});
    glm::vec2 c = p.At(0.5f, 0.5f);
    float r = p.Len(0.14f);
    p.canvas().StrokeCircle(c, r, p.Len(0.025f), Paint::Solid(navy));
    // Each stroke is a whole diameter, so twelve of them at 15 degree steps make 24 spokes.
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 12.f;
        glm::vec2 d(std::cos(a) * r, std::sin(a) * r);
        std::array<glm::vec2, 2> spoke{c - d, c + d};
        p.canvas().StrokePolyline(spoke, p.Len(0.012f), Paint::Solid(navy));
    }
}

void Mexico(FlagPen& p) {
    p.Stripes(false, {Color::Hex(0x006847), kWhite, Color::Hex(0xCE1126)});
    // The arms reduced to their colours: a brown eagle's disc over a green wreath.
    p.canvas().StrokeCircle(p.At(0.5f, 0.52f), p.Len(0.13f), p.Len(0.035f),
                            Paint::Solid(Color::Hex(0x3A7D2C)));
    // The disc sits a little higher than the ring and is painted later, so it covers part of the
    // ring's top and leaves the lower curve showing.
    p.Disc(0.5f, 0.48f, 0.1f, Color::Hex(0x8C5A2B));
}

void NewZealand(FlagPen& p) {
    const Color red = Color::Hex(0xC8102E);
    p.Fill(Color::Hex(0x012169));
    FlagPen canton = CantonPen(p);
    UnionFlag(canton);
    // Each vector packs u, v and the radius. The red star goes over the white one at 0.7 of its
    // size, which leaves a white edge.
    for (glm::vec3 s : {glm::vec3(0.75f, 0.8f, 0.09f), glm::vec3(0.75f, 0.22f, 0.08f),
                        glm::vec3(0.63f, 0.44f, 0.075f), glm::vec3(0.87f, 0.4f, 0.065f)}) {
        p.Star(s.x, s.y, s.z, kWhite);
        p.Star(s.x, s.y, s.z * 0.7f, red);
    }
}

void Norway(FlagPen& p) {
    p.Fill(Color::Hex(0xBA0C2F));
    // The white cross must come first: the narrower one on top leaves 1/16 of the height in white
    // on each side.
    p.Cross(0.36f, 4.f / 16.f, kWhite);
    p.Cross(0.36f, 2.f / 16.f, Color::Hex(0x00205B));
}

void Switzerland(FlagPen& p) {
    p.Fill(Color::Hex(0xDA291C));
    // Both bars are 0.2 heights thick and 0.6 long. Converting the u extents through the field's
    // width keeps the arms equal whatever the field's shape.
    float halfU = p.Len(0.1f) / p.field().size.x, armU = p.Len(0.3f) / p.field().size.x;
    p.Rect(0.5f - halfU, 0.2f, 0.5f + halfU, 0.8f, kWhite);
    p.Rect(0.5f - armU, 0.4f, 0.5f + armU, 0.6f, kWhite);
}

void Turkey(FlagPen& p) {
    const Color red = Color::Hex(0xE30A17);
    p.Fill(red);
    // The star stands clear of the crescent, one tip pointing into its opening.
    p.Disc(0.32f, 0.5f, 0.25f, kWhite);
    // The crescent is what remains of the white disc after a smaller one in the field's red is
    // laid over it, shifted to the right. On a 3:2 field the red disc reaches slightly past the
    // white one's right edge, which opens the crescent there.
    p.Disc(0.357f, 0.5f, 0.2f, red);
    p.Star(0.55f, 0.5f, 0.12f, kWhite, 90.f);
}

void UnitedKingdom(FlagPen& p) {
    UnionFlag(p);
}

void UnitedStates(FlagPen& p) {
    const Color red = Color::Hex(0xB22234), white = kWhite;
    p.Stripes(true, {red, white, red, white, red, white, red, white, red, white, red, white, red});
    // Seven of the thirteen stripes high, so the canton ends on a stripe's edge.
    float cantonU = 0.4f, cantonV = 7.f / 13.f;
    p.Rect(0.f, 0.f, cantonU, cantonV, Color::Hex(0x3C3B6E));
    // Fifty stars: nine rows taking six and five in turn.
    for (int row = 0; row < 9; ++row) {
        int count = row % 2 == 0 ? 6 : 5;
        for (int i = 0; i < count; ++i) {
            // The canton is split into 12 half columns and 18 half rows. Rows of six stand on the
            // odd half columns 1 to 11 and rows of five on the even ones 2 to 10, so the rows
            // interlock. The first star of row 1 lies at u = 0.4 * 2 / 12, about 0.067.
            float u = cantonU * static_cast<float>(2 * i + 1 + (row % 2)) / 12.f;
            float v = cantonV * static_cast<float>(2 * row + 1) / 18.f;
            p.Star(u, v, 0.034f, white);
        }
    }
}

void Israel(FlagPen& p) {
    const Color blue = Color::Hex(0x0038B8);
    p.Fill(kWhite);
    p.Rect(0.f, 0.1f, 1.f, 0.25f, blue);
    p.Rect(0.f, 0.75f, 1.f, 0.9f, blue);
    for (float turn : {90.f, -90.f}) {
        // The two turns become rotations of 0 and -180, one triangle up and one down. StarPoints
        // returns six points, tips at the even indices, so 0, 2 and 4 form the triangle; the first
        // is repeated to close the stroked line.
        auto tri = StarPoints(p.At(0.5f, 0.5f), p.Len(0.2f), p.Len(0.2f), 3, turn - 90.f);
        std::vector<glm::vec2> outline{tri[0], tri[2], tri[4], tri[0]};
        p.canvas().StrokePolyline(outline, p.Len(0.035f), Paint::Solid(blue));
    }
}

void Jamaica(FlagPen& p) {
    p.Fill(Color::Hex(0x009B3A));
    p.Polygon({{0.f, 0.f}, {0.5f, 0.5f}, {0.f, 1.f}}, kBlack);
    p.Polygon({{1.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}}, kBlack);
    // The black wedges meet at the centre and the gold bars go over their slanted edges. The clip
    // cuts the bars' ends at the field's corners.
    p.canvas().PushClip(p.field(), 0.f);
    p.Line({0.f, 0.f}, {1.f, 1.f}, 0.16f, Color::Hex(0xFED100));
    p.Line({0.f, 1.f}, {1.f, 0.f}, 0.16f, Color::Hex(0xFED100));
    p.canvas().PopClip();
}

void Portugal(FlagPen& p) {
    // Weights of 2 and 3 put the colour border at u = 0.4, where the ring and the shield are
    // centred.
    p.Stripes(false, {Color::Hex(0x006600), Color::Hex(0xFF0000)}, {2.f, 3.f});
    p.canvas().StrokeCircle(p.At(0.4f, 0.5f), p.Len(0.19f), p.Len(0.05f),
                            Paint::Solid(Color::Hex(0xFFE900)));
    // The box starts at its lower left corner, half the shield's size away from the centre. The
    // red outline follows the white fill so that it stays whole.
    Box shield{p.At(0.4f, 0.5f) - glm::vec2(p.Len(0.1f), p.Len(0.12f)),
               {p.Len(0.2f), p.Len(0.24f)}};
    p.canvas().FillRoundedRect(shield, p.Len(0.06f), Paint::Solid(kWhite));
    p.canvas().StrokeRoundedRect(shield, p.Len(0.06f), p.Len(0.04f),
                                 Paint::Solid(Color::Hex(0xD00000)));
}

void Thailand(FlagPen& p) {
    const Color red = Color::Hex(0xA51931), blue = Color::Hex(0x2D2A4A);
    // The weights add up to 6, so the double blue band runs from 1/3 to 2/3 of the height.
    p.Stripes(true, {red, kWhite, blue, kWhite, red}, {1.f, 1.f, 2.f, 1.f, 1.f});
}

void Ghana(FlagPen& p) {
    p.Stripes(true, {Color::Hex(0xCE1126), Color::Hex(0xFCD116), Color::Hex(0x006B3F)});
    // A radius of 0.16 keeps the star inside the middle band, which reaches 1/6 of the height
    // either way from the centre.
    p.Star(0.5f, 0.5f, 0.16f, kBlack);
}

using DrawFn = void (*)(FlagPen&);
// One row of the table. A plain function pointer is enough because the lambdas in the table
// capture nothing.
struct FlagEntry {
    std::string_view country;
    DrawFn draw;
};

// clang-format off
const std::array kFlags{
    FlagEntry{"Argentina", Argentina},
    FlagEntry{"Australia", Australia},
    FlagEntry{"Austria", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xC8102E), kWhite, Color::Hex(0xC8102E)}); }},
    FlagEntry{"Bangladesh", Bangladesh},
    FlagEntry{"Belgium", [](FlagPen& p) { p.Stripes(false, {kBlack, Color::Hex(0xFDDA24), Color::Hex(0xEF3340)}); }},
    FlagEntry{"Brazil", Brazil},
    FlagEntry{"Canada", Canada},
    FlagEntry{"Chile", Chile},
    FlagEntry{"China", China},
    FlagEntry{"Colombia", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xFCD116), Color::Hex(0x003893), Color::Hex(0xCE1126)}, {2.f, 1.f, 1.f}); }},
    FlagEntry{"Czechia", Czechia},
    FlagEntry{"Denmark", [](FlagPen& p) { Nordic(p, Color::Hex(0xC8102E), kWhite, 4.f / 28.f); }},
    FlagEntry{"Finland", [](FlagPen& p) { Nordic(p, kWhite, Color::Hex(0x002F6C), 3.f / 11.f); }},
    FlagEntry{"France", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0x0055A4), kWhite, Color::Hex(0xEF4135)}); }},
    FlagEntry{"Germany", [](FlagPen& p) { p.Stripes(true, {kBlack, Color::Hex(0xDD0000), Color::Hex(0xFFCE00)}); }},
    FlagEntry{"Greece", Greece},
    FlagEntry{"India", India},
    FlagEntry{"Indonesia", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xCE1126), kWhite}); }},
    FlagEntry{"Ireland", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0x169B62), kWhite, Color::Hex(0xFF883E)}); }},
    FlagEntry{"Italy", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0x009246), kWhite, Color::Hex(0xCE2B37)}); }},
    FlagEntry{"Japan", [](FlagPen& p) { p.Fill(kWhite); p.Disc(0.5f, 0.5f, 0.3f, Color::Hex(0xBC002D)); }},
    FlagEntry{"Mexico", Mexico},
    FlagEntry{"Netherlands", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xAE1C28), kWhite, Color::Hex(0x21468B)}); }},
    FlagEntry{"New Zealand", NewZealand},
    FlagEntry{"Nigeria", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0x008751), kWhite, Color::Hex(0x008751)}); }},
    FlagEntry{"Norway", Norway},
    FlagEntry{"Poland", [](FlagPen& p) { p.Stripes(true, {kWhite, Color::Hex(0xDC143C)}); }},
    FlagEntry{"Russia", [](FlagPen& p) { p.Stripes(true, {kWhite, Color::Hex(0x0039A6), Color::Hex(0xD52B1E)}); }},
    FlagEntry{"Spain", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xAA151B), Color::Hex(0xF1BF00), Color::Hex(0xAA151B)}, {1.f, 2.f, 1.f}); }},
    FlagEntry{"Sweden", [](FlagPen& p) { Nordic(p, Color::Hex(0x006AA7), Color::Hex(0xFECC00), 2.f / 10.f); }},
    FlagEntry{"Switzerland", Switzerland},
    FlagEntry{"Turkey", Turkey},
    FlagEntry{"United Kingdom", UnitedKingdom},
    FlagEntry{"United States", UnitedStates},
    // Added after the first set; appended so saved country numbers keep their flag.
    FlagEntry{"Bulgaria", [](FlagPen& p) { p.Stripes(true, {kWhite, Color::Hex(0x00966E), Color::Hex(0xD62612)}); }},
    FlagEntry{"Estonia", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0x0072CE), kBlack, kWhite}); }},
    FlagEntry{"Ghana", Ghana},
    FlagEntry{"Hungary", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xCE2939), kWhite, Color::Hex(0x477050)}); }},
    FlagEntry{"Israel", Israel},
    FlagEntry{"Jamaica", Jamaica},
    FlagEntry{"Lithuania", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0xFDB913), Color::Hex(0x006A44), Color::Hex(0xC1272D)}); }},
    FlagEntry{"Peru", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0xD91023), kWhite, Color::Hex(0xD91023)}); }},
    FlagEntry{"Portugal", Portugal},
    FlagEntry{"Romania", [](FlagPen& p) { p.Stripes(false, {Color::Hex(0x002B7F), Color::Hex(0xFCD116), Color::Hex(0xCE1126)}); }},
    FlagEntry{"Somalia", [](FlagPen& p) { p.Fill(Color::Hex(0x4189DD)); p.Star(0.5f, 0.5f, 0.22f, kWhite); }},
    FlagEntry{"Thailand", Thailand},
    FlagEntry{"Ukraine", [](FlagPen& p) { p.Stripes(true, {Color::Hex(0x0057B7), Color::Hex(0xFFD700)}); }},
    FlagEntry{"Vietnam", [](FlagPen& p) { p.Fill(Color::Hex(0xDA251D)); p.Star(0.5f, 0.5f, 0.3f, Color::Hex(0xFFFF00)); }},
};
// clang-format on

} // namespace

int FlagCount() {
    return static_cast<int>(kFlags.size());
}

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view FlagCountry(int index) {
    return index >= 0 && index < FlagCount() ? kFlags[static_cast<std::size_t>(index)].country
                                             : std::string_view{};
}

std::shared_ptr<engine::Texture2D> DrawFlag(int index, int width, int height) {
    // The index must be checked here, because the drawing below runs later and uses it without a
    // check.
    if (index < 0 || index >= FlagCount()) return nullptr;
    return VectorCanvas::DeferredTexture(
        width, height, [index, width, height](VectorCanvas& canvas) {
            // One pixel of air on each side keeps the rim's outer ramp inside the texture.
            Box field{{1.f, 1.f},
                      {static_cast<float>(width) - 2.f, static_cast<float>(height) - 2.f}};
            float corner = field.size.y * 0.08f;
            // The clip rounds the corners of whatever the flag's function paints, so those
            // functions can fill the plain rectangle.
            canvas.PushClip(field, corner);
            FlagPen pen(canvas, field);
            kFlags[static_cast<std::size_t>(index)].draw(pen);
            canvas.PopClip();
            // The rim follows the PopClip so the flag's clip doesn't shave it. Its box is half a
            // pixel in on each side, which keeps a one pixel line within the field: at 144 x 96
            // the field is 142 x 94 and the rim's box 141 x 93.
            canvas.StrokeRoundedRect({field.min + 0.5f, field.size - 1.f}, corner, 1.f,
                                     Paint::Solid(Color(0.f, 0.f, 0.f, 0.3f)));
        });
}

} // namespace content::ui_art
