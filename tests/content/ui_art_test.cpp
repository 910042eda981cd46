/*
 * Tests the drawn interface art from single pixels up to whole screens. The first tests read
 * coverage, blending, clipping, gradients and polygon filling back from a small canvas. Others
 * build the full sprite set, look at it as registered in an engine's resources, or show it in both
 * a windowed and a headless engine to compare layout and pixels. Flags are drawn one by one to
 * prove them distinct. A disabled test writes the set to a PNG for the eye.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/ui_art/contact_sheet.h"
#include "content/ui_art/flags.h"
#include "content/ui_art/ui_art.h"
#include "content/ui_art/vector_canvas.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"
#include "tests/content/content_fixture.h"
#include "tests/content/offscreen_window.h"

namespace content::ui_art {
namespace {

using engine::Color;

// The cast is unchecked: the sprite must have a texture, and it must be a Texture2D.
const engine::Texture2D& Pixels(const engine::Sprite& sprite) {
    return static_cast<const engine::Texture2D&>(*sprite.texture);
}

bool AnyAlpha(const engine::Texture2D& t) {
    // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4.
    for (std::size_t i = 3; i < t.pixels().size(); i += 4)
        if (t.pixels()[i] > 0) return true;
    return false;
}

// Coverage is how far the pixel's centre lies inside the edge, over one pixel of ramp.
TEST(VectorCanvasTest, EdgeCoverageOfCirclesAndRectangles) {
    struct Case {
        const char* what;
        int x, y;
        float alpha;
    };
    // Circle centred on pixel (16, 16)'s centre; rectangles with their left edge at 4, 4.25, 4.5.
    const Case circle[] = {
        {"centre", 16, 16, 1.f},         {"one pixel in", 23, 16, 1.f},
        {"centre on rim", 24, 16, 0.5f}, {"one pixel out", 25, 16, 0.f},
        {"rim above", 16, 24, 0.5f},     {"diagonal inside", 21, 21, 1.f},
    };
    // Alpha is 0.5 plus the distance inside the edge, held to 0 to 1. Pixel 24 has its centre at
    // 24.5, exactly 8 from 16.5, so it gets 0.5; pixel 25 lies 1 outside and gets 0; (21, 21) is
    // 7.07 away, 0.93 inside, and gets 1.
    VectorCanvas c(32, 32);
    c.FillCircle({16.5f, 16.5f}, 8.f, Paint::Solid(Color::White()));
    for (const Case& k : circle)
        EXPECT_NEAR(c.At(k.x, k.y).a, k.alpha, 1e-5f) << k.what;

    VectorCanvas wide(32, 32);
    // The rim now passes 0.25 beyond the centre of pixel 24: 0.5 + 0.25 = 0.75.
    wide.FillCircle({16.5f, 16.5f}, 8.25f, Paint::Solid(Color::White()));
    EXPECT_NEAR(wide.At(24, 16).a, 0.75f, 1e-5f) << "a quarter pixel past the centre";

    struct RectCase {
        float left;
        float alphaAt4, alphaAt3;
    };
    // Pixel 4 has its centre at 4.5 and pixel 3 at 3.5. A left edge at 4.25 puts the first 0.25
    // inside, alpha 0.75, and the second 0.75 outside, alpha 0. An edge at 3.75 leaves pixel 3
    // only 0.25 outside, alpha 0.25.
    for (RectCase k : {RectCase{4.f, 1.f, 0.f}, RectCase{4.25f, 0.75f, 0.f},
                       RectCase{4.5f, 0.5f, 0.f}, RectCase{3.75f, 1.f, 0.25f}}) {
        // A new canvas for each case, or the coverage of earlier rectangles would add up.
        VectorCanvas r(16, 16);
        // The width shrinks as the left edge moves, so the right edge stays at 10.
        r.FillRoundedRect({{k.left, 2.f}, {10.f - k.left, 12.f}}, 0.f,
                          Paint::Solid(Color::White()));
        EXPECT_NEAR(r.At(4, 8).a, k.alphaAt4, 1e-5f) << "left edge " << k.left;
        EXPECT_NEAR(r.At(3, 8).a, k.alphaAt3, 1e-5f) << "left edge " << k.left;
        EXPECT_NEAR(r.At(9, 8).a, 1.f, 1e-5f) << "inside, left edge " << k.left;
        EXPECT_EQ(r.At(10, 8).a, 0.f) << "right of the right edge";
        // Edge pixels keep their colour: only alpha carries the coverage.
        EXPECT_EQ(r.At(4, 8).r, k.alphaAt4 > 0.f ? 1.f : 0.f);
    }
}

TEST(VectorCanvasTest, ShapesCompositeInOrderWithinTheirClip) {
    VectorCanvas c(8, 8);
    Box all{{0.f, 0.f}, {8.f, 8.f}};
    c.FillRoundedRect(all, 0.f, Paint::Solid(Color::Blue()));
    c.FillRoundedRect(all, 0.f, Paint::Solid(Color(1.f, 0.f, 0.f, 0.5f)));
    // Half-transparent red over opaque blue leaves half of each colour, and alpha 0.5 + 1 * 0.5 =
    // 1.
    Color over = c.At(3, 3);
    EXPECT_NEAR(over.r, 0.5f, 1e-5f);
    EXPECT_NEAR(over.b, 0.5f, 1e-5f);
    EXPECT_NEAR(over.a, 1.f, 1e-5f);

    c.PushClip({{0.f, 0.f}, {4.f, 8.f}}, 0.f);
    // A radius of 100 covers the whole canvas, so the clip alone decides what is erased. Erasing
    // with alpha 0.5 keeps half of what was there.
    c.FillCircle({4.f, 4.f}, 100.f, Paint::Solid(Color(1.f, 1.f, 1.f, 0.5f)), Blend::Erase);
    c.PopClip();
    EXPECT_NEAR(c.At(1, 3).a, 0.5f, 1e-5f) << "erased by half inside the clip";
    EXPECT_NEAR(c.At(6, 3).a, 1.f, 1e-5f) << "untouched outside it";

    // A gradient from black at the left edge to white at the right, sampled at pixel centres.
    VectorCanvas g(4, 1);
    // Pixel centres lie at 0.5, 1.5, 2.5 and 3.5 of a width of 4, which gives 0.125, 0.375, 0.625
    // and 0.875.
    g.FillRoundedRect({{0.f, 0.f}, {4.f, 1.f}}, 0.f,
                      Paint::Linear({0.f, 0.f}, Color::Black(), {4.f, 0.f}, Color::White()));
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(g.At(x, 0).r, (x + 0.5f) / 4.f, 1e-5f) << x;

    // A pentagram filled by the non-zero rule has no hole in its middle.
    VectorCanvas star(32, 32);
    // The ten points alternate between tips and inner corners. Taking 0, 4, 8, 2, 6 joins every
    // second tip, so the outline crosses itself and winds twice round the middle. The even-odd
    // rule would leave that part empty.
    auto tips = StarPoints({16.f, 16.f}, 14.f, 14.f, 5);
    std::vector<glm::vec2> pentagram;
    for (int i = 0; i < 5; ++i)
        pentagram.push_back(tips[(i * 4) % 10]);
    star.FillPolygon(pentagram, Paint::Solid(Color::White()));
    EXPECT_EQ(star.At(15, 15).a, 1.f);
    EXPECT_EQ(star.At(1, 1).a, 0.f);
}

TEST(UiArtTest, DrawingTwiceGivesTheSameBytes) {
    auto first = BuildUiArt(1.f), second = BuildUiArt(1.f);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Comparing names index by index also fixes the order in which the sprites are built.
        EXPECT_EQ(first[i]->name, second[i]->name);
        EXPECT_TRUE(Pixels(*first[i]).pixels() == Pixels(*second[i]).pixels()) << first[i]->name;
    }
}

class UiArtRegistrationTest : public content_testing::ContentFixture {};

TEST_F(UiArtRegistrationTest, EveryNamedSpriteIsRegisteredAtItsSizeWithBordersInside) {
    // Size in pixels, and whether the sprite has borders for nine-slice stretching.
    struct Expected {
        const char* path;
        float w, h;
        bool sliced;
    };
    const Expected expected[] = {
        {"ui/button", 96, 96, true},
        {"ui/button_primary", 96, 96, true},
        {"ui/button_secondary", 96, 96, true},
        {"ui/panel", 128, 128, true},
        {"ui/popup", 160, 160, true},
        {"ui/tab_bar", 128, 120, true},
        {"ui/tab_selected", 128, 120, true},
        {"ui/icon/home", 96, 96, false},
        {"ui/icon/levels", 96, 96, false},
        {"ui/icon/shop", 96, 96, false},
        {"ui/icon/ranking", 96, 96, false},
        {"ui/icon/settings", 96, 96, false},
        {"ui/icon/boost", 96, 96, false},
        {"ui/icon/video", 96, 96, false},
        {"ui/arrow", 96, 96, false},
        {"ui/dot", 32, 32, false},
        {"ui/star_on", 96, 96, false},
        {"ui/star_off", 96, 96, false},
        {"ui/coin", 64, 64, false},
        {"ui/progress_track", 64, 28, true},
        {"ui/progress_fill", 64, 28, true},
        {"ui/countdown/3", 240, 240, false},
        {"ui/countdown/2", 240, 240, false},
        {"ui/countdown/1", 240, 240, false},
        {"ui/countdown/go", 400, 240, false},
    };
    auto& res = engine().resources();
    for (const Expected& e : expected) {
        auto sprite = res.Load<engine::Sprite>(e.path);
        ASSERT_TRUE(sprite) << e.path;
        EXPECT_EQ(sprite->name, e.path);
        EXPECT_EQ(sprite->size(), glm::vec2(e.w, e.h)) << e.path; // 1080 lines: one pixel a unit
        EXPECT_EQ(sprite->pixelsPerUnit, 1.f) << e.path;
        EXPECT_EQ(sprite->hasBorder(), e.sliced) << e.path;
    }
    std::vector<std::string> paths = res.assetPaths<engine::Sprite>();
    // The table and the flags must account for every registered sprite, so a new one fails here
    // until it is listed above.
    EXPECT_EQ(paths.size(), std::size(expected) + FlagCount());
    for (const std::string& path : paths) {
        auto sprite = res.Load<engine::Sprite>(path);
        const auto& t = Pixels(*sprite);
        // The sprite must cover its whole texture.
        EXPECT_EQ(sprite->size(), glm::vec2(t.width(), t.height())) << path;
        EXPECT_TRUE(AnyAlpha(t)) << path;
        glm::vec4 b = sprite->border;
        // The border holds left, bottom, right and top or the like in x, y, z, w; x and z share
        // the width, y and w the height. Borders of 40 and 40 in a width of 96 would leave 16
        // columns.
        EXPECT_LT(b.x + b.z, sprite->rect.z) << path << ": the middle must keep a column";
        EXPECT_LT(b.y + b.w, sprite->rect.w) << path << ": the middle must keep a row";
        if (sprite->hasBorder()) {
            // Stretching repeats the middle columns: each row must be one colour across them,
            // or the borders cut through a rounded corner.
            int x0 = static_cast<int>(b.x), x1 = t.width() - static_cast<int>(b.z);
            // Only columns within a row are compared, so a gradient from top to bottom is allowed
            // and one from side to side is not.
            for (int y = 0; y < t.height(); ++y)
                for (int x = x0 + 1; x < x1; ++x)
                    ASSERT_EQ(t.GetPixel(x, y), t.GetPixel(x0, y))
                        << path << " at " << x << ", " << y;
        }
    }
    auto flag = res.Load<engine::Sprite>("ui/flag/" + std::to_string(kDefaultCountry));
    ASSERT_TRUE(flag);
    // Dividing by pixelsPerUnit gives the size in interface units, whatever resolution the flag is
    // drawn at.
    EXPECT_EQ(flag->size() / flag->pixelsPerUnit, glm::vec2(72, 48));
}

/// One sprite of the art set as an engine showed it: at native size on an overlay canvas.
struct ShownSprite {
    // Taken from the name of the object that showed the sprite, which the scene sets to the asset
    // path.
    std::string path;
    std::shared_ptr<engine::Sprite> sprite;
    std::array<engine::Vector3, 4> laidOut; ///< its rect's corners in the world
};

/// Puts every registered sprite on screen at its native size and runs one frame.
std::vector<ShownSprite> ShowWholeArtSet(engine::Engine& e) {
    // The scene is only registered here; its body runs at LoadSceneNow. The sprites must already
    // be in the engine's resources, because the body walks the registered paths.
    e.sceneManager().Register("art", [](engine::Engine& eng) {
        auto& canvas = eng.CreateGameObject<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::Canvas>();
        for (const std::string& path : eng.resources().assetPaths<engine::Sprite>()) {
            auto& go = eng.CreateGameObject<engine::RectTransform>(path, &canvas.transform());
            auto& image = go.AddComponent<engine::Image>();
            image.setSprite(eng.resources().Load<engine::Sprite>(path));
            image.setType(image.sprite()->hasBorder() ? engine::ImageType::Sliced
                                                      : engine::ImageType::Simple);
            // Takes the size from the sprite, so it comes after setSprite.
            image.SetNativeSize();
        }
    });
    e.LoadSceneNow("art");
    // The corners are read only after this frame, in which the interface is laid out and a
    // window's renderer draws it.
    e.Step(1.0 / 60.0);
    std::vector<ShownSprite> shown;
    // Sprites come back in the engine's search order, and the caller compares two such lists index
    // by index.
    for (const engine::Image* image : e.FindObjectsOfType<engine::Image>())
        shown.push_back(
            {image->gameObject().name(), image->sprite(),
             image->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners()});
    return shown;
}

// A headless run lays the interface out from the same sprites as a window, but never draws their
// pixels: only a renderer that uploads them does.
TEST(UiArtTest, HeadlessSpritesMatchTheWindowsButHoldNoPixels) {
    // Both engines get the same screen size, so the canvas scale is equal and the corners can be
    // compared exactly.
    constexpr int kW = 640, kH = 360;
    content_testing::OffscreenWindow window(kW, kH);
    // A machine without the needed OpenGL context skips the test instead of failing it.
    if (!window.ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << window.error();
    const std::vector<ShownSprite> drawn = ShowWholeArtSet(window.NewEngine());

    engine::EngineConfig config;
    config.screenWidth = kW;
    config.screenHeight = kH;
    engine::Engine headless(config);
    engine::InstallInterface(headless);
    headless.AddSystem<engine::Renderer>(headless, engine::CreateNullBackend());
    headless.AddSystem<engine::UiRenderer>(headless);
    // Must come before ShowWholeArtSet, which shows only what is registered.
    content::RegisterContent(headless);
    const std::vector<ShownSprite> undrawn = ShowWholeArtSet(headless);

    ASSERT_EQ(undrawn.size(), drawn.size());
    // Each registered sprite must have been shown, or equal but incomplete lists could pass.
    EXPECT_EQ(drawn.size(), headless.resources().assetPaths<engine::Sprite>().size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const ShownSprite &w = drawn[i], &h = undrawn[i];
        SCOPED_TRACE(w.path);
        ASSERT_EQ(h.path, w.path);
        const auto& wt = Pixels(*w.sprite);
        const auto& ht = Pixels(*h.sprite);
        // Asked before the last check of the loop, since calling pixels() on the headless texture
        // draws them and would change the answer.
        EXPECT_TRUE(wt.hasPixels()) << "the window drew it";
        EXPECT_FALSE(ht.hasPixels()) << "the headless run drew it";
        EXPECT_EQ(h.sprite->name, w.sprite->name);
        EXPECT_EQ(h.sprite->rect, w.sprite->rect);
        EXPECT_EQ(h.sprite->border, w.sprite->border);
        EXPECT_EQ(h.sprite->pixelsPerUnit, w.sprite->pixelsPerUnit);
        EXPECT_EQ(ht.width(), wt.width());
        EXPECT_EQ(ht.height(), wt.height());
        EXPECT_EQ(ht.wrap(), wt.wrap());
        EXPECT_EQ(ht.filter(), wt.filter());
        EXPECT_EQ(h.laidOut, w.laidOut);
        // Drawn late, the pixels are still the ones a window shows.
        EXPECT_TRUE(ht.pixels() == wt.pixels());
    }
}

TEST(UiArtTest, ArtIsDrawnAtTheWindowsScale) {
    EXPECT_FLOAT_EQ(PixelsPerUnitFor(1080), 1.f);
    // The scale is the window's height over 1080: 720 / 1080 = 2/3.
    EXPECT_FLOAT_EQ(PixelsPerUnitFor(720), 2.f / 3.f);
    for (const auto& sprite : BuildUiArt(PixelsPerUnitFor(720))) {
        if (sprite->name != "ui/panel" && sprite->name != "ui/flag/0") continue;
        // Back in units the size must stay the same, give or take the rounding to whole pixels:
        // 128 units are 85.3 pixels, and 85 of them make 127.5 units.
        glm::vec2 units = sprite->size() / sprite->pixelsPerUnit;
        EXPECT_NEAR(units.x, sprite->name == "ui/panel" ? 128.f : 72.f, 1.f) << sprite->name;
        // The panel must hold fewer pixels than units, which shows that it was drawn smaller. A
        // flag may hold more, but fewer than two a unit.
        EXPECT_LT(sprite->size().x, units.x * (sprite->name == "ui/panel" ? 1.f : 2.f));
        // A border of 40 units becomes 26.7 pixels at this scale; the half allows for rounding.
        EXPECT_LE(sprite->border.x, 40.f * 2.f / 3.f + 0.5f);
    }
}

TEST(FlagsTest, AtLeastFortyDistinctFlagsWithTheDefaultCountryAmongThem) {
    ASSERT_GE(FlagCount(), 40);
    EXPECT_EQ(FlagCountry(kDefaultCountry), "United States");
    // The index just past the last flag gives an empty name, and a negative one gives no drawing.
    EXPECT_EQ(FlagCountry(FlagCount()), "");
    EXPECT_EQ(DrawFlag(-1, 72, 48), nullptr);
    // Sets drop repeats, so their sizes equal the flag count only if no two flags share their
    // pixels or their name.
    std::set<std::vector<std::uint8_t>> looks;
    std::set<std::string_view> names;
    for (int i = 0; i < FlagCount(); ++i) {
        auto flag = DrawFlag(i, 72, 48);
        ASSERT_TRUE(flag);
        looks.insert(flag->pixels());
        names.insert(FlagCountry(i));
        // Rounded corners are see-through, the middle solid.
        EXPECT_EQ(flag->GetPixel(0, 0).a, 0.f) << FlagCountry(i);
        EXPECT_EQ(flag->GetPixel(36, 24).a, 1.f) << FlagCountry(i);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(FlagCount()));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(FlagCount()));
}

// Writes every sprite onto one PNG to look at; run by hand (scripts/ui-art-sheet).
TEST(UiArtTest, DISABLED_ContactSheet) {
    const char* out = std::getenv("MOTOWAY_UI_ART_SHEET");
    ASSERT_TRUE(out) << "set MOTOWAY_UI_ART_SHEET to the PNG to write";
    const char* ppu = std::getenv("MOTOWAY_UI_ART_SCALE");
    const char* only = std::getenv("MOTOWAY_UI_ART_ONLY"); // a path prefix, to look closer
    // A missing scale means 1. The value must be a number, since strtof turns other text into 0.
    auto art = BuildUiArt(ppu ? std::strtof(ppu, nullptr) : 1.f);
    // Without a prefix nothing is removed; with "ui/icon/" only the icons stay.
    std::erase_if(art, [&](const auto& s) { return only && !s->name.starts_with(only); });
    std::string error;
    EXPECT_TRUE(engine::WritePng(ContactSheet(art), out, error)) << error;
}

} // namespace
} // namespace content::ui_art
