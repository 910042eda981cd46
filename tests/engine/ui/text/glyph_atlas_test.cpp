/*
 * Checks how the atlas stores glyph images: a glyph is drawn into a page once for each size, later
 * layouts reuse it, and new pixels are reported as dirty rectangles along with a raised page
 * revision. Most checks go through TextEngine, whose layouts fill its atlas as a side effect; the
 * page overflow test calls a small atlas directly with glyphs from the shaper.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/ui/text/text_engine.h"
#include "tests/engine/ui/text/font_test_support.h"

namespace engine {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from the function it stands in. Inside SetUp it also keeps the test body
    // from running.
    void SetUp() override { MW_SKIP_WITHOUT_FONT(engine.fonts(), FontRole::Latin); }

    static TextRequest Label(std::string text, float width = 400.f) {
        TextRequest r;
        r.text = std::move(text);
        r.fontSize = 32;
        r.boxWidth = width;
        r.boxHeight = 100.f;
        return r;
    }

    // Built anew for each test, so glyph and dirty counts start from an empty atlas.
    TextEngine engine;
};

TEST_F(GlyphAtlasTest, SameGlyphsAgainAddNothingAndANewOneAddsOneDirtyRect) {
    GlyphAtlas& atlas = engine.atlas();
    const auto first = engine.Layout(Label("65:50"));
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(atlas.dirtyRectCount(), 4u) << "6, 5, colon and 0; the second 5 is known";
    const std::size_t glyphs = atlas.glyphCount();
    const std::uint64_t revision = atlas.pages()[0]->revision();
    // Forget the first four rectangles, so that what is dirty later comes from later layouts.
    atlas.ClearDirty();

    // Another box is another request, so this lays out again from the same glyphs.
    engine.Layout(Label("65:50", 300.f));
    engine.Layout(Label("50:56"));
    EXPECT_EQ(atlas.glyphCount(), glyphs);
    EXPECT_EQ(atlas.dirtyRectCount(), 0u);
    EXPECT_EQ(atlas.pages()[0]->revision(), revision) << "nothing to upload";

    const auto next = engine.Layout(Label("65:51"));
    EXPECT_EQ(atlas.glyphCount(), glyphs + 1);
    ASSERT_EQ(atlas.dirtyRects(0).size(), 1u);
    EXPECT_GT(atlas.pages()[0]->revision(), revision);

    // The dirty rectangle is where the new glyph's quad samples, and it holds the glyph's ink.
    const PixelRect dirty = atlas.dirtyRects(0)[0];
    // The text runs left to right, so the last quad is the new "1".
    const GlyphQuad& one = next->quads.back();
    const float page = static_cast<float>(atlas.pageSize());
    // uv holds the left, low, right and high edges as shares of the page; multiplying by the page
    // size gives pixels to compare with the dirty rectangle.
    EXPECT_FLOAT_EQ(one.uv.x * page, static_cast<float>(dirty.x));
    EXPECT_FLOAT_EQ(one.uv.y * page, static_cast<float>(dirty.y));
    EXPECT_FLOAT_EQ(one.uv.z * page, static_cast<float>(dirty.x + dirty.width));
    EXPECT_FLOAT_EQ(one.uv.w * page, static_cast<float>(dirty.y + dirty.height));
    EXPECT_FLOAT_EQ(one.rect.z - one.rect.x, static_cast<float>(dirty.width));
    EXPECT_FLOAT_EQ(one.rect.w - one.rect.y, static_cast<float>(dirty.height));
    float ink = 0.f;
    for (int y = dirty.y; y < dirty.y + dirty.height; ++y)
        for (int x = dirty.x; x < dirty.x + dirty.width; ++x)
            ink += atlas.pages()[0]->GetPixel(x, y).a;
    // A sum of alpha over the rectangle: a cell that was reserved but never drawn would give 0.
    EXPECT_GT(ink, 5.f);
}

TEST_F(GlyphAtlasTest, SpacesTakeNoRoomAndAFullPageOpensAnother) {
    // A 64 pixel page cannot hold sixteen letters at size 30, which forces a second page.
    GlyphAtlas small(64);
    TextShaper& shaper = engine.shaper();
    const ShapedText text = shaper.Shape("ABCDEFGH IJKLMNOP", TextLanguage::English);
    const ShapedRun& run = text.paragraphs[0].runs[0];
    int drawn = 0;
    for (const ShapedGlyph& g : run.glyphs) {
        const AtlasGlyph& cell = small.Glyph(*run.face, g.glyph, 30);
        // The cluster is the index of the glyph's character in the text, so it tells which glyph
        // is the space.
        if (text.characters[g.cluster] == U' ') {
            EXPECT_EQ(cell.page, -1);
            continue;
        }
        ASSERT_GE(cell.page, 0);
        EXPECT_LE(cell.rect.x + cell.rect.width, 64);
        EXPECT_LE(cell.rect.y + cell.rect.height, 64);
        ++drawn;
    }
    EXPECT_EQ(drawn, 16);
    EXPECT_GT(small.pages().size(), 1u);
    std::size_t dirty = 0;
    for (std::size_t p = 0; p < small.pages().size(); ++p)
        dirty += small.dirtyRects(static_cast<int>(p)).size();
    EXPECT_EQ(dirty, 16u);
    // Sixteen letters and the space: the space is remembered as a glyph though it has no page and
    // no dirty rectangle.
    EXPECT_EQ(small.glyphCount(), 17u);
}

TEST_F(GlyphAtlasTest, EachSizeIsItsOwnGlyph) {
    engine.Layout(Label("8"));
    TextRequest bigger = Label("8");
    bigger.fontSize = 33;
    engine.Layout(bigger);
    EXPECT_EQ(engine.atlas().glyphCount(), 2u);
}

} // namespace
} // namespace engine
