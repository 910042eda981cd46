/*
 * Checks the step from shaped text to placed glyphs: breaking into lines, aligning in the box,
 * line spacing, best fit and right-to-left order. Lay shapes a request and lays it out in one go,
 * while the line breaking tests call BreakLines on the shaped text directly. Expected positions
 * are mostly derived from a second layout of the same text, so the tests do not depend on the
 * exact metrics of the installed font.
 */
#include "engine/ui/text/text_layouter.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/ui/text/font_test_support.h"

namespace engine {
namespace {

using test::SharedFonts;

class TextLayouterTest : public ::testing::Test {
protected:
    void SetUp() override { MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Latin); }

    TextLayout Lay(const TextRequest& request) {
        return LayOutText(shaper.Shape(request.text, request.language), request, atlas);
    }
    /// Width in pixels of `text` on one line.
    float WidthOf(const std::string& text, int size) {
        TextRequest r;
        r.text = text;
        r.fontSize = size;
        r.wrap = false;
        return Lay(r).size.x;
    }

    TextShaper shaper{SharedFonts()};
    GlyphAtlas atlas;
};

// Turns the characters from begin up to but not including end back into a string. The cast to char
// keeps ASCII only, so use it for such text alone.
std::string LineText(const ShapedText& text, const TextLine& line) {
    std::string out;
    for (int i = line.begin; i < line.end; ++i)
        out += static_cast<char>(text.characters[static_cast<std::size_t>(i)]);
    return out;
}

TEST_F(TextLayouterTest, WrapsAtTheLastSpaceThatFitsAndCutsWordsLongerThanTheBox) {
    const ShapedText text = shaper.Shape("one two three\nfour abcdefghijkl", TextLanguage::English);
    const float size = 20.f;
    // BreakLines measures in units of the font size, so the pixel width is divided by 20. The
    // small extra keeps rounding from pushing "one two" over the limit.
    const float fits = WidthOf("one two", 20) / size + 0.01f;
    const std::vector<TextLine> lines = BreakLines(text, fits, true);
    std::vector<std::string> got;
    for (const TextLine& line : lines) {
        got.push_back(LineText(text, line));
        // A line of one character cannot be cut any further, so the limit is checked only for
        // longer lines.
        if (line.end - line.begin > 1) {
            EXPECT_LE(line.width, fits + 1e-3f) << got.back();
        }
    }
    // Three lines for the short words and at least two pieces of the long one.
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[0], "one two");
    EXPECT_EQ(got[1], "three");
    EXPECT_EQ(got[2], "four");
    std::string rejoined;
    // Where the long word is cut depends on the font, so the pieces are joined and compared as a
    // whole.
    for (std::size_t i = 3; i < got.size(); ++i)
        rejoined += got[i];
    EXPECT_EQ(rejoined, "abcdefghijkl") << "a long word is cut, not lost";

    // Without wrapping, only the newline in the text starts another line.
    const std::vector<TextLine> unwrapped = BreakLines(text, fits, false);
    ASSERT_EQ(unwrapped.size(), 2u);
    EXPECT_EQ(LineText(text, unwrapped[0]), "one two three");
}

TEST_F(TextLayouterTest, TrailingSpacesTakeNoWidth) {
    EXPECT_FLOAT_EQ(WidthOf("one two   ", 20), WidthOf("one two", 20));
}

TEST_F(TextLayouterTest,
       ChineseJapaneseAndKoreanBreakBetweenAnyCharactersButNotBeforeClosingMarks) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::JapaneseCjk);
    const ShapedText text = shaper.Shape("直直直。", TextLanguage::Japanese);
    // Room for three characters: "。" may not start a line, so the third 直 goes down with it.
    const float em = text.advances[0];
    const std::vector<TextLine> lines = BreakLines(text, em * 3.f + 0.01f, true);
    ASSERT_EQ(lines.size(), 2u);
    // The lines cover characters 0 to 1 and 2 to 3, although three would have fitted on the first.
    EXPECT_EQ(lines[0].end, 2);
    EXPECT_EQ(lines[1].begin, 2);
    EXPECT_EQ(lines[1].end, 4);
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float xShare; // of the free width, moved right against Left
    float yShare; // of the free height, moved down against Upper
};

// The first layout uses the request's default alignment as the reference, and the Left and Upper
// case confirms that it shifts nothing. For the others the shift is a share of the space left
// over: with 200 pixels free, Center moves each glyph 100 to the right.
TEST_F(TextLayouterTest, AlignmentMovesTheTextByItsShareOfTheFreeSpace) {
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Upper, 0.f, 0.f},
        {HorizontalAlign::Center, VerticalAlign::Upper, 0.5f, 0.f},
        {HorizontalAlign::Right, VerticalAlign::Upper, 1.f, 0.f},
        {HorizontalAlign::Left, VerticalAlign::Middle, 0.f, 0.5f},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Lower, 1.f, 1.f},
    };
    TextRequest request;
    request.text = "Garage";
    request.fontSize = 24;
    request.boxWidth = 300.f;
    request.boxHeight = 100.f;
    const TextLayout reference = Lay(request);
    ASSERT_FALSE(reference.quads.empty());
    EXPECT_EQ(reference.lineCount, 1);
    const float freeWidth = request.boxWidth - reference.size.x;
    const float freeHeight = request.boxHeight - reference.size.y;
    ASSERT_GT(freeWidth, 0.f);
    ASSERT_GT(freeHeight, 0.f);
    // The top of the first line sits at the box's top: no ink above it.
    EXPECT_LE(reference.quads[0].rect.w, request.boxHeight);
    // A glyph's ink may begin slightly left of its origin, hence the small allowance.
    EXPECT_GE(reference.quads[0].rect.x, -2.f);

    for (const AlignCase& c : cases) {
        request.horizontal = c.horizontal;
        request.vertical = c.vertical;
        const TextLayout moved = Lay(request);
        ASSERT_EQ(moved.quads.size(), reference.quads.size());
        for (std::size_t i = 0; i < moved.quads.size(); ++i) {
            // Glyphs snap to whole pixels, so a shift may round either way.
            EXPECT_NEAR(moved.quads[i].rect.x - reference.quads[i].rect.x, c.xShare * freeWidth,
                        1.f);
            // y grows upwards, so moving down makes it smaller and the subtraction is turned
            // round.
            EXPECT_NEAR(reference.quads[i].rect.y - moved.quads[i].rect.y, c.yShare * freeHeight,
                        1.f);
        }
    }
}

TEST_F(TextLayouterTest, LinesStackDownByTheLineHeightTimesTheSpacing) {
    TextRequest request;
    request.text = "A\nA";
    request.fontSize = 20;
    request.boxWidth = 200.f;
    request.boxHeight = 200.f;
    const TextLayout single = Lay(request);
    request.lineSpacing = 2.f;
    const TextLayout doubled = Lay(request);
    ASSERT_EQ(single.quads.size(), 2u);
    ASSERT_EQ(doubled.quads.size(), 2u);
    EXPECT_EQ(single.lineCount, 2);
    // The two lines hold the same letter, so the difference between their quads is exactly the
    // distance between the lines.
    const float step = single.quads[0].rect.y - single.quads[1].rect.y;
    EXPECT_GT(step, 20.f);
    EXPECT_NEAR(doubled.quads[0].rect.y - doubled.quads[1].rect.y, 2.f * step, 1.f);
    // Two lines have one gap between them, so doubling the spacing adds one step to the height,
    // not two.
    EXPECT_NEAR(doubled.size.y - single.size.y, step, 1.f);
}

TEST_F(TextLayouterTest, BestFitTakesTheLargestSizeThatFits) {
    TextRequest request;
    request.text = "Collect every fuel can on the road";
    request.boxWidth = 260.f;
    request.boxHeight = 60.f;
    request.bestFit = true;
    request.minSize = 8;
    request.maxSize = 60;
    const TextLayout fitted = Lay(request);
    // Strictly between the limits, so the size was found by fitting and is not just the minimum or
    // maximum handed back.
    ASSERT_GT(fitted.fontSize, request.minSize);
    ASSERT_LT(fitted.fontSize, request.maxSize);
    EXPECT_LE(fitted.size.x, request.boxWidth);
    EXPECT_LE(fitted.size.y, request.boxHeight);

    TextRequest larger = request;
    larger.bestFit = false;
    // One size up has to overflow in width or height; otherwise the fitted size was not the
    // largest.
    larger.fontSize = fitted.fontSize + 1;
    const TextLayout tooBig = Lay(larger);
    EXPECT_TRUE(tooBig.size.x > request.boxWidth || tooBig.size.y > request.boxHeight);

    request.boxHeight = 2.f;
    EXPECT_EQ(Lay(request).fontSize, request.minSize) << "nothing fits: the smallest size";
}

TEST_F(TextLayouterTest, ArabicLaysOutRightToLeftWithDigitsLeftToRight) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Arabic);
    TextRequest request;
    request.text = "مرحبا 120";
    request.language = TextLanguage::Arabic;
    request.fontSize = 30;
    request.boxWidth = 400.f;
    request.boxHeight = 60.f;
    const TextLayout layout = Lay(request);
    // Finds the left edge of a character's quad by its index in the text. A missing quad records a
    // failure and returns 0, so the comparisons below still run.
    const auto xOf = [&](std::uint32_t character) {
        for (const GlyphQuad& q : layout.quads)
            if (q.character == character) return q.rect.x;
        ADD_FAILURE() << "no quad for character " << character;
        return 0.f;
    };
    // Characters 0 to 4 are the letters, 5 is the space and 6 to 8 are the digits 1, 2 and 0.
    EXPECT_GT(xOf(0), xOf(4)) << "the first letter read is the rightmost";
    EXPECT_LT(xOf(6), xOf(7));
    EXPECT_LT(xOf(7), xOf(8));
    EXPECT_LT(xOf(8), xOf(4)) << "the number stands left of the word in a right-to-left line";
}

// The request's text is left at its default, which is empty; a box with room in it must not
// produce a line.
TEST_F(TextLayouterTest, EmptyTextHasNoLinesAndNoSize) {
    TextRequest request;
    request.boxWidth = 100.f;
    request.boxHeight = 20.f;
    const TextLayout layout = Lay(request);
    EXPECT_EQ(layout.lineCount, 0);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(layout.size, glm::vec2(0.f));
}

} // namespace
} // namespace engine
