/*
 * Checks the way from UTF-8 to shaped glyphs: decoding, splitting into paragraphs at newlines,
 * splitting those into runs by direction and font face, and choosing glyphs in each run. Results
 * are traced back through the cluster, the index of the character a glyph came from, which GlyphOf
 * searches for. Tests skip when a font they need is not installed, except for decoding and for the
 * shaper without libraries, which need none.
 */
#include "engine/ui/text/text_shaper.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/ui/text/font_test_support.h"

namespace engine {
namespace {

using test::SharedFonts;

struct GlyphAt {
    const ShapedRun* run = nullptr;
    const ShapedGlyph* glyph = nullptr;
};

// Returns the first glyph made from the given character, with the run that holds it, or two null
// pointers if there is none. The pointers lead into `text`, which must outlive the result.
GlyphAt GlyphOf(const ShapedText& text, std::uint32_t character) {
    for (const ShapedParagraph& p : text.paragraphs)
        for (const ShapedRun& run : p.runs)
            for (const ShapedGlyph& g : run.glyphs)
                if (g.cluster == character) return {&run, &g};
    return {};
}

TEST(DecodeUtf8, DecodesEveryLengthAndReplacesMalformedBytes) {
    // One character of each encoded length, from one byte to four.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE7\x9B\xB4\xF0\x9F\x8F\x8D"), U"a\u00E9\u76F4\U0001F3CD");
    // In these cases a malformed sequence gives one replacement character, not one for each byte:
    // three bytes of a surrogate become a single U+FFFD, and the "x" after them is kept.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");           // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");       // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), U"\uFFFDx"); // a surrogate
    EXPECT_EQ(DecodeUtf8("\xFFz"), U"\uFFFDz");
}

TEST(TextShaper, ArabicJoinsItsLettersAndRunsRightToLeft) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Arabic);
    TextShaper shaper(SharedFonts());
    const std::string word = "مرحبا";
    const ShapedText joined = shaper.Shape(word, TextLanguage::Arabic);
    ASSERT_EQ(joined.paragraphs.size(), 1u);
    EXPECT_TRUE(joined.paragraphs[0].rightToLeft);
    ASSERT_EQ(joined.paragraphs[0].runs.size(), 1u);
    const ShapedRun& run = joined.paragraphs[0].runs[0];
    // Odd bidi levels run right to left, even ones left to right.
    EXPECT_EQ(run.level % 2, 1);
    // One glyph for each letter: no two letters were merged, so the clusters below map one to one.
    ASSERT_EQ(run.glyphs.size(), 5u);
    // Visual order left to right: the first letter read is the rightmost glyph.
    EXPECT_EQ(run.glyphs.back().cluster, 0u);
    EXPECT_EQ(run.glyphs.front().cluster, 4u);

    // Each letter on its own takes its isolated form (every one of these is two bytes of UTF-8).
    for (std::uint32_t i = 0; i < joined.characters.size(); ++i) {
        // Letter i starts at byte 2 * i, so letter 3 is bytes 6 and 7.
        const std::string utf8 = word.substr(2 * i, 2);
        const ShapedText isolated = shaper.Shape(utf8, TextLanguage::Arabic);
        const GlyphAt alone = GlyphOf(isolated, 0);
        const GlyphAt inWord = GlyphOf(joined, i);
        ASSERT_NE(alone.glyph, nullptr);
        ASSERT_NE(inWord.glyph, nullptr);
        // Different glyph ids for the same letter show that the shaper chose a joined form.
        EXPECT_NE(inWord.glyph->glyph, alone.glyph->glyph) << "letter " << i << " is not joined";
    }
}

TEST(TextShaper, LatinDigitsInsideArabicKeepTheirLeftToRightOrder) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Arabic);
    TextShaper shaper(SharedFonts());
    const ShapedText text = shaper.Shape("السرعة 120", TextLanguage::Arabic);
    ASSERT_EQ(text.paragraphs.size(), 1u);
    const auto& runs = text.paragraphs[0].runs;
    // Six letters and a space come first, so the digits are characters 7 to 9 and their run ends
    // at 10.
    const GlyphAt one = GlyphOf(text, 7);
    ASSERT_NE(one.run, nullptr);
    EXPECT_EQ(one.run->level % 2, 0) << "digits are a left-to-right island";
    EXPECT_EQ(one.run->begin, 7);
    EXPECT_EQ(one.run->end, 10);
    ASSERT_EQ(one.run->glyphs.size(), 3u);
    EXPECT_EQ(one.run->glyphs[0].cluster, 7u);
    EXPECT_EQ(one.run->glyphs[2].cluster, 9u);
    // Runs are stored in reading order: the Arabic word comes first although the digits are drawn
    // to its left.
    EXPECT_EQ(runs.front().level % 2, 1);
}

struct CjkCase {
    TextLanguage language;
    const char* family;
};

TEST(TextShaper, HanCharactersTakeTheFaceOfTheTextsLanguage) {
    const CjkCase cases[] = {{TextLanguage::Japanese, "Noto Sans CJK JP"},
                             {TextLanguage::Chinese, "Noto Sans CJK SC"},
                             {TextLanguage::Korean, "Noto Sans CJK KR"}};
    // Each language has its own face, so all three must be present before the results can be
    // compared.
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::JapaneseCjk);
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::ChineseCjk);
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::KoreanCjk);
    TextShaper shaper(SharedFonts());
    std::vector<std::uint32_t> glyphs;
    for (const CjkCase& c : cases) {
        const ShapedText text = shaper.Shape("直", c.language);
        const GlyphAt g = GlyphOf(text, 0);
        ASSERT_NE(g.glyph, nullptr);
        EXPECT_EQ(g.run->face->family(), c.family);
        EXPECT_NE(g.glyph->glyph, 0u);
        glyphs.push_back(g.glyph->glyph);
    }
    // The collection's faces share outlines but map 直 to the regional ones.
    EXPECT_NE(glyphs[0], glyphs[1]) << "Japanese shows the Chinese shape of 直";
}

TEST(TextShaper, LatinAndCyrillicShareNotoSans) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Latin);
    TextShaper shaper(SharedFonts());
    for (TextLanguage language : {TextLanguage::English, TextLanguage::Russian}) {
        const ShapedText text = shaper.Shape("Speed Скорость Größe", language);
        ASSERT_EQ(text.paragraphs.size(), 1u);
        EXPECT_FALSE(text.paragraphs[0].rightToLeft);
        for (const ShapedRun& run : text.paragraphs[0].runs) {
            EXPECT_EQ(run.face->family(), "Noto Sans");
            for (const ShapedGlyph& g : run.glyphs)
                EXPECT_NE(g.glyph, 0u) << "missing glyph";
        }
        // Left-to-right text begins with the glyph of its first character.
        EXPECT_EQ(text.paragraphs[0].runs.front().glyphs.front().cluster, 0u);
    }
}

TEST(TextShaper, AForeignWordFallsBackToAFaceThatHasIt) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Latin);
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::JapaneseCjk);
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::ChineseCjk);
    TextShaper shaper(SharedFonts());
    // Positions are character indexes, not bytes: "Press " takes 0 to 5, so the foreign word
    // starts at 6, and its five characters put the following space at 11. With two characters the
    // space is at 8.
    struct Case {
        const char* text;
        std::uint32_t foreign;
        std::uint32_t spaceAfter;
        const char* family;
    };
    // Kana beside the Han characters say the word is Japanese; Han alone reads as Chinese.
    const Case cases[] = {{"Press 決定ボタン now", 6, 11, "Noto Sans CJK JP"},
                          {"Press 決定 now", 6, 8, "Noto Sans CJK SC"}};
    for (const Case& c : cases) {
        const ShapedText text = shaper.Shape(c.text, TextLanguage::English);
        const GlyphAt latin = GlyphOf(text, 0);
        const GlyphAt foreign = GlyphOf(text, c.foreign);
        ASSERT_NE(latin.glyph, nullptr);
        ASSERT_NE(foreign.glyph, nullptr);
        EXPECT_EQ(latin.run->face->family(), "Noto Sans") << c.text;
        EXPECT_EQ(foreign.run->face->family(), c.family) << c.text;
        for (const ShapedRun& run : text.paragraphs[0].runs)
            for (const ShapedGlyph& g : run.glyphs)
                EXPECT_NE(g.glyph, 0u) << c.text;
        // The space after the word stays with it; the Latin after comes back to Noto Sans.
        EXPECT_EQ(GlyphOf(text, c.spaceAfter).run->face->family(), c.family) << c.text;
        // The last character is the "w" of "now", well past the foreign word.
        const GlyphAt after = GlyphOf(text, static_cast<std::uint32_t>(text.characters.size() - 1));
        EXPECT_EQ(after.run->face->family(), "Noto Sans");
    }
}

TEST(TextShaper, NewLinesSplitParagraphsAndEmptyTextHasOne) {
    MW_SKIP_WITHOUT_FONT(SharedFonts(), FontRole::Latin);
    TextShaper shaper(SharedFonts());
    const ShapedText text = shaper.Shape("ab\n\ncd", TextLanguage::English);
    ASSERT_EQ(text.paragraphs.size(), 3u);
    // The newlines are characters 2 and 3 and belong to no paragraph, so the middle one begins and
    // ends at 3 and has no runs.
    EXPECT_EQ(text.paragraphs[1].begin, 3);
    EXPECT_EQ(text.paragraphs[1].end, 3);
    EXPECT_TRUE(text.paragraphs[1].runs.empty());
    EXPECT_EQ(text.paragraphs[2].begin, 4);
    // Empty text still gives one paragraph, so a caller may read the first without checking.
    EXPECT_EQ(shaper.Shape("", TextLanguage::English).paragraphs.size(), 1u);
}

TEST(TextShaper, WithoutTheTextLibrariesNothingIsShapedAndNothingBreaks) {
    // A null library table stands for a machine where the libraries could not be loaded, so this
    // test runs with no fonts at all.
    FontLibrary fonts(nullptr);
    EXPECT_EQ(fonts.Face(FontRole::Latin), nullptr);
    TextShaper shaper(fonts);
    const ShapedText text = shaper.Shape("ab\nمرحبا", TextLanguage::Arabic);
    EXPECT_EQ(text.primary, nullptr);
    // Splitting at newlines needs no font, so both paragraphs are there, just without runs.
    ASSERT_EQ(text.paragraphs.size(), 2u);
    for (const ShapedParagraph& p : text.paragraphs)
        EXPECT_TRUE(p.runs.empty());
}

} // namespace
} // namespace engine
