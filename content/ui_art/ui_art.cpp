/*
 * Builds the interface's sprites in code: buttons, panels, icons, bars, countdown figures and
 * flags. A draw function works in interface units through a pen, and a builder wraps it in a named
 * recipe that fixes the pixel scale. Running a recipe yields a sprite whose texture has its size
 * but leaves its pixels to a deferred callback. The same recipe list serves two entry points: one
 * makes the sprites at once, the other registers the recipes with the engine for lazy loading.
 * Since drawing can happen long after the list is gone, the recipes carry copies of what they
 * need.
 */
#include "content/ui_art/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/ui_art/flags.h"
#include "content/ui_art/vector_canvas.h"
#include "engine/core/engine.h"

namespace content::ui_art {
namespace {

using engine::Color;
using glm::vec2;

/// Draws in interface units on a canvas of `scale` pixels per unit.
class ArtPen {
public:
    // A pen is made for a single draw call and refers to that call's canvas, so it must not be
    // kept.
    ArtPen(VectorCanvas& c, float pixelsPerUnit) : canvas(c), scale(pixelsPerUnit) {}
    VectorCanvas& canvas;
    float scale;

    /// A box and a point given in units, in pixels.
    Box B(float x, float y, float w, float h) const {
        // The origin is the lower left and y grows upward, so (x, y) is the box's lower left
        // corner. At scale 2, B(2, 8, 92, 86) starts at (4, 16) and is 184 x 172 pixels.
        return {vec2(x, y) * scale, vec2(w, h) * scale};
    }
    vec2 P(float x, float y) const { return vec2(x, y) * scale; }
    // Takes the points by value, so a list written in place is scaled and returned without
    // touching anything of the caller's.
    std::vector<vec2> Scaled(std::vector<vec2> pts) const {
        for (vec2& p : pts)
            p *= scale;
        return pts;
    }
};

using DrawArt = std::function<void(ArtPen&)>;

// Each sprite is a recipe first, so the engine makes it the first time a screen asks for it; its
// texture knows its size at once and draws its pixels only when a renderer reads them.
struct ArtRecipe {
    // `name` is the key the sprite is registered under, and `make` can run at any later time, as
    // it holds its own copies.
    std::string name;
    std::function<std::shared_ptr<engine::Sprite>()> make;
};

// `border` is in pixels here, and rounding puts the nine-slice cuts between whole pixels: 14 units
// at 2/3 pixel per unit is 9.33, which becomes 9. Storing pixelsPerUnit lets a sprite keep its
// size in units whatever resolution it was drawn at.
std::shared_ptr<engine::Sprite> MakeSprite(std::string path,
                                           std::shared_ptr<engine::Texture2D> texture,
                                           glm::vec4 border, float pixelsPerUnit) {
    auto sprite = engine::SpriteOf(std::move(texture), std::move(path), glm::round(border));
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Collects recipes at one scale; `ppu` is read when Add is called, so changing it later affects
// only the recipes added afterwards.
struct ArtBuilder {
    float ppu;
    std::vector<ArtRecipe> out;

    void Add(std::string path, vec2 units, glm::vec4 border, const DrawArt& draw) {
        // The lambda captures this local instead of the builder, which no longer exists by the
        // time the recipe runs.
        const float pixelsPerUnit = ppu;
        out.push_back(
            {path, [path, units, border, draw, pixelsPerUnit] {
                 // Rounds to whole pixels and never goes below one, so a tiny unit size still
                 // gives a valid texture. At 2/3 pixel per unit a 64 x 28 bar becomes 43 x 19.
                 int w = std::max(1, static_cast<int>(std::lround(units.x * pixelsPerUnit)));
                 int h = std::max(1, static_cast<int>(std::lround(units.y * pixelsPerUnit)));
                 auto texture = VectorCanvas::DeferredTexture(
                     w, h, [draw, pixelsPerUnit](VectorCanvas& canvas) {
                         // Runs only when the pixels are needed, so `draw` was copied into the
                         // callback and the pen is built on the spot.
                         ArtPen pen(canvas, pixelsPerUnit);
                         draw(pen);
                     });
                 return MakeSprite(path, std::move(texture), border * pixelsPerUnit, pixelsPerUnit);
             }});
    }
    void Add(std::string path, vec2 units, float border, const DrawArt& draw) {
        Add(std::move(path), units, glm::vec4(border), draw);
    }
};

// Buttons: a raised face on a darker lip; the face's light gradient gives them depth.
void Button(ArtPen& p, const Color& lip, const Color& low, const Color& high) {
    // The lip starts at y = 2 and the face at y = 8, so a strip six units high stays visible under
    // the face. The lip has to be painted first.
    p.canvas.FillRoundedRect(p.B(2, 2, 92, 90), 24 * p.scale, Paint::Solid(lip));
    Box face = p.B(2, 8, 92, 86);
    p.canvas.FillRoundedRect(face, 24 * p.scale, Paint::Vertical(face, low, high));
    // A highlight that fades in from nothing at the bottom to half white at the top. It lies 4
    // units inside the face, and its radius is 4 smaller to keep the corners concentric.
    p.canvas.StrokeRoundedRect(p.B(6, 12, 84, 78), 20 * p.scale, 2 * p.scale,
                               Paint::Vertical(face, high.WithAlpha(0.f), Color(1, 1, 1, 0.5f)));
}

void Panel(ArtPen& p) {
    Box box = p.B(2, 2, 124, 124);
    p.canvas.FillRoundedRect(
        box, 28 * p.scale,
        Paint::Vertical(box, Color::Hex(0x111A2E, 0.94f), Color::Hex(0x1C2A48, 0.94f)));
    // The box is inset by half of the 3 unit line and its radius is reduced by the same 1.5, so
    // the line's outer edge follows the panel's edge.
    p.canvas.StrokeRoundedRect(p.B(3.5f, 3.5f, 121, 121), 26.5f * p.scale, 3 * p.scale,
                               Paint::Solid(Color::Hex(0x4A6290, 0.9f)));
}

void Popup(ArtPen& p) {
    // The shadow lies 6 units lower than the rim, which hides all but its bottom strip; painted
    // later, it would darken the frame instead.
    p.canvas.FillRoundedRect(p.B(4, 0, 152, 154), 40 * p.scale,
                             Paint::Solid(Color(0, 0, 0, 0.35f)));
    Box rim = p.B(4, 6, 152, 150);
    p.canvas.FillRoundedRect(rim, 38 * p.scale,
                             Paint::Vertical(rim, Color::Hex(0xE08A00), Color::Hex(0xFFD25A)));
    // The page is 10 units inside the rim and its radius 10 less, 28 against 38, which keeps the
    // gold frame evenly wide round the corners.
    Box page = p.B(14, 16, 132, 130);
    p.canvas.FillRoundedRect(page, 28 * p.scale,
                             Paint::Vertical(page, Color::Hex(0x15203A), Color::Hex(0x24365E)));
    p.canvas.StrokeRoundedRect(page, 28 * p.scale, 2 * p.scale,
                               Paint::Solid(Color::Hex(0x8A5A00, 0.8f)));
}

void TabBar(ArtPen& p) {
    Box bar = p.B(0, 0, 128, 120);
    p.canvas.FillRoundedRect(bar, 0,
                             Paint::Vertical(bar, Color::Hex(0x0B1220), Color::Hex(0x1B2740)));
    p.canvas.FillRoundedRect(p.B(0, 116, 128, 4), 0, Paint::Solid(Color::Hex(0x4A6FA5)));
}

void TabSelected(ArtPen& p) {
    // The tab stops at 116 units, just under the bright strip along the bar's top, and its colour
    // fades out towards the bottom so it has no hard lower edge.
    Box tab = p.B(4, 0, 120, 116);
    p.canvas.FillRoundedRect(
        tab, 22 * p.scale,
        Paint::Vertical(tab, Color::Hex(0x2A4372, 0.f), Color::Hex(0x3A5C96, 0.95f)));
    p.canvas.FillRoundedRect(p.B(20, 108, 88, 8), 4 * p.scale, Paint::Solid(Color::Hex(0xFFB627)));
}

// The icons use this one flat white. Their inner details are erased instead of painted in a second
// colour, so whatever is behind the sprite shows through.
const Paint kInk = Paint::Solid(Color::White());

void IconHome(ArtPen& p) {
    auto body = p.Scaled({{22, 10}, {74, 10}, {74, 52}, {48, 74}, {22, 52}});
    p.canvas.FillPolygon(body, kInk);
    auto roof = p.Scaled({{10, 50}, {48, 84}, {86, 50}});
    p.canvas.StrokePolyline(roof, 10 * p.scale, kInk);
    // A garage door with slats.
    p.canvas.FillRoundedRect(p.B(34, 10, 28, 30), 3 * p.scale, kInk, Blend::Erase);
    // The slats are painted back into the opening, so they must follow the erase.
    for (float y : {16.f, 24.f, 32.f})
        p.canvas.FillRoundedRect(p.B(37, y, 22, 4), 1 * p.scale, kInk);
}

void IconLevels(ArtPen& p) {
    p.canvas.StrokePolyline(p.Scaled({{20, 8}, {20, 88}}), 8 * p.scale, kInk);
    Box flag = p.B(24, 46, 60, 40);
    p.canvas.FillRoundedRect(flag, 2 * p.scale, kInk);
    // Erases every other cell of a 4 x 3 grid, six of the twelve. Cells of 15 x 13.33 units fill
    // the 60 x 40 flag.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 1)
                p.canvas.FillRoundedRect(p.B(24 + 15 * static_cast<float>(col),
                                             46 + 13.33f * static_cast<float>(row), 15, 13.33f),
                                         0, kInk, Blend::Erase);
    // Drawn last, since the erased cells also cut into the flag's edge and this outline closes it
    // again.
    p.canvas.StrokeRoundedRect(p.B(25.5f, 47.5f, 57, 37), 2 * p.scale, 3 * p.scale, kInk);
}

void IconShop(ArtPen& p) {
    // The handle is the upper half of a circle. Its ends, at y = 60, disappear behind the bag,
    // whose top is at 66.
    p.canvas.StrokePolyline(ArcPoints(p.P(48, 60), 18 * p.scale, 180, 0, 24), 8 * p.scale, kInk);
    p.canvas.FillRoundedRect(p.B(14, 8, 68, 58), 10 * p.scale, kInk);
    // Angles 200 to 340 pass through the bottom of the circle, which makes a curve like a smile,
    // cut out of the bag.
    p.canvas.StrokePolyline(ArcPoints(p.P(48, 50), 14 * p.scale, 200, 340, 20), 6 * p.scale, kInk,
                            Blend::Erase);
}

void IconRanking(ArtPen& p) {
    p.canvas.FillRoundedRect(p.B(34, 8, 28, 50), 3 * p.scale, kInk);
    p.canvas.FillRoundedRect(p.B(8, 8, 24, 34), 3 * p.scale, kInk);
    p.canvas.FillRoundedRect(p.B(64, 8, 24, 24), 3 * p.scale, kInk);
    p.canvas.FillPolygon(StarPoints(p.P(48, 76), 16 * p.scale, 7 * p.scale), kInk);
    // Cuts a figure one out of the middle block, so it has to follow that block's fill.
    p.canvas.StrokePolyline(p.Scaled({{44, 44}, {49, 48}, {49, 20}}), 5 * p.scale, kInk,
                            Blend::Erase);
}

void IconSettings(ArtPen& p) {
    constexpr int kTeeth = 8;
    std::vector<vec2> gear;
    vec2 c = p.P(48, 48);
    // The teeth are 45 degrees apart with four points each, 32 in all. Tooth 1 has its points at
    // 28, 35, 55 and 62 degrees; the straight edge from tooth 0's last point at 17 to 28 is the
    // root between them.
    for (int i = 0; i < kTeeth; ++i) {
        float base = static_cast<float>(i) * 360.f / kTeeth;
        // Each tooth: rising flank, flat top, falling flank, then the root between teeth.
        for (auto [deg, r] : std::array<std::pair<float, float>, 4>{
                 {{-17.f, 30.f}, {-10.f, 42.f}, {10.f, 42.f}, {17.f, 30.f}}}) {
            float a = (base + deg) * 3.14159265f / 180.f;
            gear.push_back(c + r * p.scale * vec2(std::cos(a), std::sin(a)));
        }
    }
    p.canvas.FillPolygon(gear, kInk);
    // The hub is a real hole, erased after the gear is filled.
    p.canvas.FillCircle(c, 13 * p.scale, kInk, Blend::Erase);
}

// A lightning bolt: the boost.
void IconBoost(ArtPen& p) {
    p.canvas.FillPolygon(
        p.Scaled({{58, 92}, {18, 44}, {44, 44}, {34, 4}, {78, 56}, {52, 56}, {66, 92}}), kInk);
}

// A film camera with a play mark on its body: the button pays after a video.
void IconVideo(ArtPen& p) {
    // The body ends at x = 66 and the lens starts at 70, so a gap of 4 units keeps the two shapes
    // apart in a single colour.
    p.canvas.FillRoundedRect(p.B(6, 22, 60, 52), 10 * p.scale, kInk);
    p.canvas.FillPolygon(p.Scaled({{70, 48}, {90, 28}, {90, 68}}), kInk);
    p.canvas.FillPolygon(p.Scaled({{28, 34}, {28, 62}, {50, 48}}), kInk, Blend::Erase);
}

// A chevron pointing right, for the arrow buttons (mirrored for left).
void Arrow(ArtPen& p) {
    p.canvas.StrokePolyline(p.Scaled({{30, 16}, {66, 48}, {30, 80}}), 16 * p.scale, kInk);
}

// The red dot of news on a tab, with a white rim so it stands out on any icon.
void Dot(ArtPen& p) {
    // Radius 15 in a 32 unit square leaves one unit clear at the edge for smoothing, and the red
    // disc of radius 12 leaves a 3 unit rim.
    p.canvas.FillCircle(p.P(16, 16), 15 * p.scale, Paint::Solid(Color::White()));
    Box box = p.B(0, 0, 32, 32);
    p.canvas.FillCircle(p.P(16, 16), 12 * p.scale,
                        Paint::Vertical(box, Color::Hex(0xC81E1E), Color::Hex(0xFF4A3A)));
}

void Star(ArtPen& p, const Color& rim, const Color& low, const Color& high, bool shine) {
    // The rim and the face share this centre and the same 2 to 1 ratio of tip to notch, so the rim
    // follows the star's shape. The top tip reaches y = 92, while the lower two end near y = 9.
    vec2 c = p.P(48, 46);
    p.canvas.FillPolygon(StarPoints(c, 46 * p.scale, 23 * p.scale), Paint::Solid(rim));
    Box box = p.B(0, 6, 96, 80);
    p.canvas.FillPolygon(StarPoints(c, 38 * p.scale, 19 * p.scale),
                         Paint::Vertical(box, low, high));
    // The highlight is for the lit star only; the unlit one passes false and stays flat.
    if (shine)
        p.canvas.StrokePolyline(p.Scaled({{36, 58}, {44, 70}}), 5 * p.scale,
                                Paint::Solid(Color(1, 1, 1, 0.7f)));
}

void Coin(ArtPen& p) {
    vec2 c = p.P(32, 32);
    p.canvas.FillCircle(c, 31 * p.scale, Paint::Solid(Color::Hex(0xB87800)));
    Box box = p.B(0, 0, 64, 64);
    p.canvas.FillCircle(c, 27 * p.scale,
                        Paint::Vertical(box, Color::Hex(0xF2A900), Color::Hex(0xFFE98A)));
    p.canvas.StrokeCircle(c, 21 * p.scale, 2.5f * p.scale, Paint::Solid(Color::Hex(0xD08E00)));
    p.canvas.FillPolygon(StarPoints(c, 13 * p.scale, 6 * p.scale),
                         Paint::Solid(Color::Hex(0xD08E00)));
}

void ProgressTrack(ArtPen& p) {
    // The radius is half the height, so the ends are full half circles.
    p.canvas.FillRoundedRect(p.B(0, 0, 64, 28), 14 * p.scale,
                             Paint::Solid(Color::Hex(0x070B14, 0.85f)));
    p.canvas.StrokeRoundedRect(p.B(1, 1, 62, 26), 13 * p.scale, 2 * p.scale,
                               Paint::Solid(Color::Hex(0x3A4E7A, 0.9f)));
}

void ProgressFill(ArtPen& p) {
    // Sits 3 units inside the track's outline on each side, so a fill laid over a track of the
    // same size leaves the track visible as a frame.
    Box bar = p.B(3, 3, 58, 22);
    p.canvas.FillRoundedRect(bar, 11 * p.scale,
                             Paint::Vertical(bar, Color::Hex(0x2FB86A), Color::Hex(0x9BEA6B)));
    p.canvas.FillRoundedRect(p.B(10, 17, 44, 4), 2 * p.scale, Paint::Solid(Color(1, 1, 1, 0.45f)));
}

/// A figure of strokes: a drop shadow, a dark outline and a bright gradient core.
void Figure(ArtPen& p, const std::vector<std::vector<vec2>>& strokes, float height,
            const Color& low, const Color& high) {
    // Paints all the strokes of a figure in one style. Calling it once per layer, instead of
    // layering each stroke in turn, keeps a later stroke's dark outline off an earlier stroke's
    // bright core.
    auto each = [&](vec2 offset, float width, const Paint& paint) {
        for (const auto& stroke : strokes) {
            // Works on a copy, because each layer has to start again from the unscaled points.
            auto pts = stroke;
            for (vec2& q : pts)
                q = (q + offset) * p.scale;
            p.canvas.StrokePolyline(pts, width * p.scale, paint);
        }
    };
    each({4, -6}, 46, Paint::Solid(Color(0, 0, 0, 0.35f)));
    each({0, 0}, 46, Paint::Solid(Color::Hex(0x3A1D00)));
    Box box = p.B(0, 20, 10, height - 40);
    // A 30 unit core on a 46 unit outline leaves 8 units of dark edge on each side. For a height
    // of 240 the gradient box spans y from 20 to 220.
    each({0, 0}, 30, Paint::Vertical(box, low, high));
}

std::vector<vec2> Arc(vec2 c, float r, float from, float to) {
    // The points stay in units, since Figure does the scaling. The step count grows with the
    // sweep, one per 6 degrees and at least 8: from 160 to -35 is 195 degrees, which gives 32.
    return ArcPoints(c, r, from, to, std::max(8, static_cast<int>(std::abs(to - from) / 6.f)));
}

// Where the two lists don't touch, the stroke bridges them with a straight line; the diagonal of
// the two comes about this way.
std::vector<vec2> Join(std::vector<vec2> a, const std::vector<vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Color kFigureLow = Color::Hex(0xFF7A00), kFigureHigh = Color::Hex(0xFFE45C);

void CountOne(ArtPen& p) {
    Figure(p, {{{96, 160}, {132, 192}, {132, 44}}}, 240, kFigureLow, kFigureHigh);
}

void CountTwo(ArtPen& p) {
    auto top = Arc({120, 150}, 44, 160, -35);
    Figure(p, {Join(top, {{78, 46}, {168, 46}})}, 240, kFigureLow, kFigureHigh);
}

void CountThree(ArtPen& p) {
    // The upper bowl ends at (118, 154 - 38) and the lower one starts at (118, 77 + 39), both
    // (118, 116), so they meet at the waist. Moving or resizing one means adjusting the other.
    auto upper = Arc({118, 154}, 38, 150, -90);
    auto lower = Join(upper, Arc({118, 77.f}, 39, 90, -150));
    Figure(p, {lower}, 240, kFigureLow, kFigureHigh);
}

void CountGo(ArtPen& p) {
    vec2 g(130, 120), o(290, 120);
    // The arc runs anticlockwise from 40 degrees to the right-hand side of the circle, and the
    // added point draws the bar inward from there to just right of the centre.
    auto letterG = Join(Arc(g, 74, 40, 360), {{g.x + 20, g.y}});
    auto letterO = Arc(o, 74, 0, 360);
    Figure(p, {letterG, letterO}, 240, Color::Hex(0x1FA84F), Color::Hex(0xB8F55A));
}

} // namespace

float PixelsPerUnitFor(int screenHeight) {
    // One unit is one pixel on a screen 1080 pixels high, and 720 gives about 0.67. The clamp
    // takes effect below 540 and above 4320, bounding the texture sizes.
    return std::clamp(static_cast<float>(screenHeight) / 1080.f, 0.5f, 4.f);
}

// Only fills the list; no texture is made here. The caller chooses the scale, and it is fixed into
// each recipe.
static std::vector<ArtRecipe> UiArtRecipes(float pixelsPerUnit) {
    ArtBuilder art{pixelsPerUnit, {}};
    // A border has to contain the rounded corners whole, or they distort when the sprite is
    // stretched. The button's face curves up to y = 8 + 24 = 32, inside its border of 36.
    art.Add("ui/button", {96, 96}, 36, [](ArtPen& p) {
        Button(p, Color::Hex(0xB8BCC6), Color::Hex(0xE6E8EE), Color::White());
    });
    art.Add("ui/button_primary", {96, 96}, 36, [](ArtPen& p) {
        Button(p, Color::Hex(0xB85400), Color::Hex(0xFF8A00), Color::Hex(0xFFC23D));
    });
    art.Add("ui/button_secondary", {96, 96}, 36, [](ArtPen& p) {
        Button(p, Color::Hex(0x163F78), Color::Hex(0x2A72CC), Color::Hex(0x5AAEF8));
    });
    art.Add("ui/panel", {128, 128}, 40, Panel);
    art.Add("ui/popup", {160, 160}, 56, Popup);
    art.Add("ui/tab_bar", {128, 120}, 16, TabBar);
    art.Add("ui/tab_selected", {128, 120}, 32, TabSelected);
    art.Add("ui/icon/home", {96, 96}, 0, IconHome);
    art.Add("ui/icon/levels", {96, 96}, 0, IconLevels);
    art.Add("ui/icon/shop", {96, 96}, 0, IconShop);
    art.Add("ui/icon/ranking", {96, 96}, 0, IconRanking);
    art.Add("ui/icon/settings", {96, 96}, 0, IconSettings);
    art.Add("ui/icon/boost", {96, 96}, 0, IconBoost);
    art.Add("ui/icon/video", {96, 96}, 0, IconVideo);
    art.Add("ui/arrow", {96, 96}, 0, Arrow);
    art.Add("ui/dot", {32, 32}, 0, Dot);
    art.Add("ui/star_on", {96, 96}, 0, [](ArtPen& p) {
        Star(p, Color::Hex(0xA85A00), Color::Hex(0xFFA000), Color::Hex(0xFFEB70), true);
    });
    art.Add("ui/star_off", {96, 96}, 0, [](ArtPen& p) {
        Star(p, Color::Hex(0x2A3246, 0.9f), Color::Hex(0x4A5570, 0.9f), Color::Hex(0x6B7794, 0.9f),
             false);
    });
    art.Add("ui/coin", {64, 64}, 0, Coin);
    // The bars keep their round ends; the middle row is there for a bar drawn taller.
    const glm::vec4 barBorder(14, 13, 14, 13);
    // The 14 at the sides matches the radius of the track's ends. The 13 above and below leaves 2
    // of the 28 units free to stretch.
    art.Add("ui/progress_track", {64, 28}, barBorder, ProgressTrack);
    art.Add("ui/progress_fill", {64, 28}, barBorder, ProgressFill);
    art.Add("ui/countdown/3", {240, 240}, 0, CountThree);
    art.Add("ui/countdown/2", {240, 240}, 0, CountTwo);
    art.Add("ui/countdown/1", {240, 240}, 0, CountOne);
    art.Add("ui/countdown/go", {400, 240}, 0, CountGo);
    // Flags get twice the pixels per unit of the other art but still measure 72 x 48 units,
    // because their sprite carries this doubled scale too. At one pixel per unit that makes a
    // texture of 144 x 96.
    float flagPpu = pixelsPerUnit * 2.f;
    int flagW = std::max(3, static_cast<int>(std::lround(72.f * flagPpu)));
    int flagH = std::max(2, static_cast<int>(std::lround(48.f * flagPpu)));
    for (int i = 0; i < FlagCount(); ++i) {
        // The number in the name is the flag's index, so the order of the flag table also decides
        // these names.
        std::string path = "ui/flag/" + std::to_string(i);
        // Added to the list directly, as DrawFlag already returns a deferred texture of its own
        // and the builder's Add would make another.
        art.out.push_back({path, [path, i, flagW, flagH, flagPpu] {
                               return MakeSprite(path, DrawFlag(i, flagW, flagH), glm::vec4(0.f),
                                                 flagPpu);
                           }});
    }
    // A member of a local isn't moved implicitly on return, so without std::move the whole list
    // would be copied.
    return std::move(art.out);
}

// Makes each sprite right away, in recipe order; the pixels are still left until something reads
// the textures.
std::vector<std::shared_ptr<engine::Sprite>> BuildUiArt(float pixelsPerUnit) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const ArtRecipe& recipe : UiArtRecipes(pixelsPerUnit))
        sprites.push_back(recipe.make());
    return sprites;
}

// The scale is taken from the screen height at the moment of this call and fixed into the recipes,
// so the engine needs its screen height before it runs. The loop variable is non-const so that
// names and closures can be moved out of the temporary list.
void RegisterUiArt(engine::Engine& engine) {
    // Drawn when first loaded: a run (or a test) that shows no interface never pays for it.
    for (ArtRecipe& recipe : UiArtRecipes(PixelsPerUnitFor(engine.screenHeight())))
        engine.resources().RegisterLazy<engine::Sprite>(std::move(recipe.name),
                                                        std::move(recipe.make));
}

} // namespace content::ui_art
