#pragma once
// Turns a string into glyphs: paragraphs split at '\n', FriBidi's embedding levels, runs of one
// level, script and face (a character the preferred face lacks goes to the next face that has
// it), each shaped by HarfBuzz. Positions are in ems, so one shaping serves every pixel size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_library.h"

struct hb_buffer_t;

namespace engine {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    /// Index of the first character of the glyph's cluster in ShapedText::characters.
    std::uint32_t cluster = 0;
    float advance = 0.f;
    float xOffset = 0.f;
    float yOffset = 0.f;
};

/// Characters [begin, end) at one embedding level in one face; glyphs in visual order, left to
/// right, as HarfBuzz gives them.
struct ShapedRun {
    int begin = 0;
    int end = 0;
    int level = 0;
    const FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;
};

struct ShapedParagraph {
    int begin = 0;
    int end = 0;
    bool rightToLeft = false;
    /// In logical order.
    std::vector<ShapedRun> runs;
};

struct ShapedText {
    std::u32string characters;
    /// Each character's share of the advance (a cluster's whole advance sits on its first).
    std::vector<float> advances;
    std::vector<ShapedParagraph> paragraphs;
    /// The language's own face, whose line metrics the layout uses; nullptr with no fonts at all.
    const FontFace* primary = nullptr;
};

/// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedText Shape(std::string_view text, TextLanguage language);

private:
    void ShapeParagraph(ShapedText& text, ShapedParagraph& paragraph,
                        const std::vector<FontFace*>& chain, TextLanguage language);
    void ShapeRun(ShapedText& text, ShapedRun& run, std::uint32_t script, TextLanguage language);

    FontLibrary& m_fonts;
    const TextLibraries* m_text; ///< nullptr without the text stack: the chain is then empty
    hb_buffer_t* m_buffer = nullptr;
};

} // namespace engine
