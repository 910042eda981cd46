#pragma once
// Places shaped text in a box: breaks lines at spaces (between any two characters in Chinese,
// Japanese and Korean), puts each line's runs in visual order, aligns, and picks the best-fit
// size. A line is broken in logical order and only then reordered, so an Arabic sentence that
// wraps continues on the next line where a reader expects it.
#include <vector>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_request.h"
#include "engine/ui/text/text_shaper.h"

namespace engine {

/// Characters [begin, end) of one paragraph, trailing spaces left out; width in ems.
struct TextLine {
    int paragraph = 0;
    int begin = 0;
    int end = 0;
    float width = 0.f;
};

/// Lines no wider than `maxWidth` ems where a break allows; without wrap, one line a paragraph.
std::vector<TextLine> BreakLines(const ShapedText& text, float maxWidth, bool wrap);

/// Lays out `text` for `request`, rasterising into `atlas` the glyphs it has not seen.
TextLayout LayOutText(const ShapedText& text, const TextRequest& request, GlyphAtlas& atlas);

} // namespace engine
