/*
 * Textures from four generators go through one table and are checked in two stages. Size, filter
 * and wrap are read while hasPixels() is still false; then the case's own callback reads pixels,
 * after which hasPixels() must be true. The order matters, because the first pixel read is what
 * ends the pixel-less state.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace engine::textures {
namespace {

// Each texture knows its size and sampling before its pixels exist; the pixels, once read, are
// the picture the name promises, the right way up.
TEST(ProceduralTexturesTest, SizeAndSamplingAtOnceThePictureWhenRead) {
    struct Case {
        const char* what;
        std::shared_ptr<Texture2D> texture;
        int w, h;
        TextureFilter filter;
        TextureWrap wrap;
        std::function<void(const Texture2D&)> look;
    };
    const Color grey = Color::Gray();
    const Case cases[] = {
        {"soft dot", SoftDot(16), 16, 16, TextureFilter::Linear, TextureWrap::Clamp,
         [](const Texture2D& t) {
             // With 16 texels a side the centre falls between texels 7 and 8, so (8, 8) is close
             // to the peak but not on it; hence above 0.9 and not exactly 1.
             EXPECT_GT(t.GetPixel(8, 8).a, 0.9f);
             EXPECT_EQ(t.GetPixel(0, 0).a, 0.f);
             EXPECT_EQ(t.GetPixel(15, 15).a, 0.f);
             EXPECT_EQ(t.GetPixel(8, 8).r, 1.f);
         }},
        {"checker", Checker(8, 4, Color::Red(), Color::Blue()), 8, 8, TextureFilter::Nearest,
         TextureWrap::Repeat,
         [](const Texture2D& t) {
             // Four cells across 8 pixels make each cell 2 pixels wide. Pixel (2, 0) is in cell
             // (1, 0), an odd sum, so blue; (3, 2) is in cell (1, 1), an even sum, so red.
             EXPECT_EQ(t.GetPixel(1, 1), Color::Red());
             EXPECT_EQ(t.GetPixel(2, 0), Color::Blue());
             EXPECT_EQ(t.GetPixel(0, 3), Color::Blue());
             EXPECT_EQ(t.GetPixel(3, 2), Color::Red());
         }},
        {"noise", Noise(32, grey, 0.2f, 5), 32, 32, TextureFilter::Trilinear, TextureWrap::Repeat,
         [grey](const Texture2D& t) {
             float lo = 1.f, hi = 0.f;
             for (int y = 0; y < 32; ++y)
                 for (int x = 0; x < 32; ++x) {
                     lo = std::min(lo, t.GetPixel(x, y).r);
                     hi = std::max(hi, t.GetPixel(x, y).r);
                 }
             // The 0.2 is a share of the base colour, up or down. The extra 0.01 leaves room for
             // rounding to 8 bits, where one step is about 0.004.
             EXPECT_GE(lo, grey.r * 0.8f - 1e-2f);
             EXPECT_LE(hi, grey.r * 1.2f + 1e-2f);
             EXPECT_GT(hi - lo, 0.05f) << "flat";
             EXPECT_EQ(t.pixels(), Noise(32, grey, 0.2f, 5)->pixels()) << "same seed";
             EXPECT_NE(t.pixels(), Noise(32, grey, 0.2f, 6)->pixels()) << "another seed";
         }},
        {"gradient", Gradient(3, Color::Black(), Color::White()), 1, 3, TextureFilter::Linear,
         TextureWrap::Clamp,
         [](const Texture2D& t) {
             EXPECT_EQ(t.GetPixel(0, 0), Color::Black());
             // Half has no exact 8-bit value: 127/255 is 0.498 and 128/255 is 0.502.
             EXPECT_NEAR(t.GetPixel(0, 1).r, 0.5f, 0.01f);
             EXPECT_EQ(t.GetPixel(0, 2), Color::White());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture2D& t = *c.texture;
        EXPECT_FALSE(t.hasPixels());
        EXPECT_EQ(t.width(), c.w);
        EXPECT_EQ(t.height(), c.h);
        EXPECT_EQ(t.filter(), c.filter);
        EXPECT_EQ(t.wrap(), c.wrap);
        c.look(t);
        EXPECT_TRUE(t.hasPixels());
    }
}

} // namespace
} // namespace engine::textures
