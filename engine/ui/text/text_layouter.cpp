/*
 * Turns shaped text into positioned glyph quads. BreakLines works in ems, so one shaping result
 * serves each size tried. LayOutText divides the box width by the size to ask for lines, measures
 * them, settles the size, then hands each line to EmitLine, which orders its runs for display and
 * fetches their cells from the atlas. Character indices count code points in the whole text, with
 * exclusive ends. y grows upward, so lines step down from the top.
 */
#include "engine/ui/text/text_layouter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/text/font_face.h"

namespace engine {

namespace {

// Rounding in the sums of advances must not push a line that exactly fills the box onto two.
constexpr float kFitSlack = 1e-3f;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x1100 && c <= 0x11FF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks and small kana never start a line; opening marks never end one.
bool NoBreakBefore(char32_t c) {
    constexpr std::u32string_view closing = U"、。，．！？：；）」』】〕〉》｝］ー々ぁぃぅぇぉっゃ"
                                            U"ゅょゎァィゥェォッャュョヮヵヶ!?,.:;)]}";
    return closing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    constexpr std::u32string_view opening = U"（「『【〔〈《｛［([{";
    return opening.find(c) != std::u32string_view::npos;
}

// Needs i of at least 1. A break falls after a run of spaces, never inside it, so the spaces stay
// at the end of the upper line, where MakeLine drops them. Between 「 and 日 the answer is no,
// between 日 and 本 it is yes.
bool CanBreakBefore(const std::u32string& chars, int i) {
    const char32_t before = chars[static_cast<std::size_t>(i - 1)];
    const char32_t at = chars[static_cast<std::size_t>(i)];
    if (IsSpace(at)) return false;
    if (IsSpace(before)) return true;
    return (IsCjk(before) || IsCjk(at)) && !NoBreakBefore(at) && !NoBreakAfter(before);
}

// A line of spaces alone shrinks to begin == end with width 0, but still counts as a line.
TextLine MakeLine(const ShapedText& text, const std::vector<float>& prefix, int paragraph,
                  int begin, int end) {
    while (end > begin && IsSpace(text.characters[static_cast<std::size_t>(end - 1)]))
        --end;
    return {paragraph, begin, end,
            prefix[static_cast<std::size_t>(end)] - prefix[static_cast<std::size_t>(begin)]};
}

// In ems, with the descender negative below the baseline. These defaults, one em in height, serve
// text that has no primary face.
struct Metrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0.f;
};

Metrics MetricsOf(const ShapedText& text) {
    if (text.primary == nullptr) return {};
    return {text.primary->ascender(), text.primary->descender(), text.primary->lineGap()};
}

glm::vec2 MeasuredSize(const std::vector<TextLine>& lines, const Metrics& m, int size,
                       float lineSpacing) {
    if (lines.empty()) return {0.f, 0.f};
    float width = 0.f;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    const float px = static_cast<float>(size);
    const float advance = (m.ascender - m.descender + m.lineGap) * px * lineSpacing;
    // The last line adds its own height, not a full advance: two lines at size 20 with the default
    // metrics and spacing 1.5 measure 20 + 30 = 50.
    return {width * px,
            (m.ascender - m.descender) * px + static_cast<float>(lines.size() - 1) * advance};
}

struct Piece {
    const ShapedRun* run;
    int level;
};

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd
// one, reverse every stretch at that level or above. A run's own glyphs are already in order.
void ReorderPieces(std::vector<Piece>& pieces) {
    int highest = 0;
    // Starts above the levels bidi can give, so without an odd level the reversing loop does not
    // run.
    int lowestOdd = 255;
    for (const Piece& p : pieces) {
        highest = std::max(highest, p.level);
        if (p.level % 2 == 1) lowestOdd = std::min(lowestOdd, p.level);
    }
    // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C D, giving A D
    // C B.
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level)
                ++j;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

void EmitLine(const ShapedText& text, const TextLine& line, float x, float baseline, int size,
              GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    std::vector<Piece> pieces;
    // A run can span several lines, so it is taken on overlap and its glyphs are then filtered by
    // cluster.
    for (const ShapedRun& run : text.paragraphs[static_cast<std::size_t>(line.paragraph)].runs)
        if (run.end > line.begin && run.begin < line.end) pieces.push_back({&run, run.level});
    ReorderPieces(pieces);

    const float px = static_cast<float>(size);
    float pen = x;
    for (const Piece& piece : pieces) {
        for (const ShapedGlyph& g : piece.run->glyphs) {
            const auto cluster = static_cast<int>(g.cluster);
            if (cluster < line.begin || cluster >= line.end) continue;
            const AtlasGlyph& cell = atlas.Glyph(*piece.run->face, g.glyph, size);
            if (cell.page >= 0) {
                // Whole pixels keep the rasterised coverage crisp instead of resampled.
                const float left = std::round(pen + g.xOffset * px) + static_cast<float>(cell.left);
                const float top =
                    std::round(baseline + g.yOffset * px) + static_cast<float>(cell.top);
                out.push_back({{left, top - static_cast<float>(cell.rect.height),
                                left + static_cast<float>(cell.rect.width), top},
                               cell.uv,
                               cell.page,
                               piece.run->face->id(),
                               g.cluster});
            }
            // The pen moves for undrawn glyphs too and stays unrounded, so rounding errors do not
            // add up along the line.
            pen += g.advance * px;
        }
    }
}

} // namespace

std::vector<TextLine> BreakLines(const ShapedText& text, float maxWidth, bool wrap) {
    std::vector<TextLine> lines;
    if (text.characters.empty()) return lines;
    // prefix[b] - prefix[a] is the width of characters [a, b) in ems.
    std::vector<float> prefix(text.characters.size() + 1, 0.f);
    for (std::size_t i = 0; i < text.characters.size(); ++i)
        prefix[i + 1] = prefix[i] + text.advances[i];

    for (std::size_t p = 0; p < text.paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = text.paragraphs[p];
        const int index = static_cast<int>(p);
        int lineStart = paragraph.begin;
        int lastBreak = -1;
        for (int i = paragraph.begin; wrap && i < paragraph.end; ++i) {
            if (i > lineStart && CanBreakBefore(text.characters, i)) lastBreak = i;
            // Spaces may hang past the edge, since MakeLine trims them.
            if (IsSpace(text.characters[static_cast<std::size_t>(i)])) continue;
            // A word longer than the box is cut between characters rather than left to overflow.
            while (i > lineStart && prefix[static_cast<std::size_t>(i + 1)] -
                                            prefix[static_cast<std::size_t>(lineStart)] >
                                        maxWidth + kFitSlack) {
                // With 1 em characters, "aa bbb" in 4 ems overflows at i = 4, where the width is
                // 5; the cut goes back to the break at 3 and the next line starts with bbb. With
                // no break noted, the cut falls before i itself. The i > lineStart test leaves at
                // least one character on a line, which ends the loop even when the box is narrower
                // than that character.
                const int cut = lastBreak > lineStart ? lastBreak : i;
                lines.push_back(MakeLine(text, prefix, index, lineStart, cut));
                lineStart = cut;
                lastBreak = -1;
            }
        }
        lines.push_back(MakeLine(text, prefix, index, lineStart, paragraph.end));
    }
    return lines;
}

TextLayout LayOutText(const ShapedText& text, const TextRequest& request, GlyphAtlas& atlas) {
    TextLayout layout;
    const Metrics metrics = MetricsOf(text);
    const auto linesAt = [&](int size) {
        return BreakLines(text, request.boxWidth / static_cast<float>(std::max(size, 1)),
                          request.wrap);
    };

    int size = std::max(request.fontSize, 1);
    std::vector<TextLine> lines;
    if (request.bestFit) {
        const int low = std::max(request.minSize, 1);
        size = low;
        // Scanning down, the first size that fits is the largest. The range holds at least low,
        // and if nothing fits, size stays low and lines hold the breaks of that last pass. Glyphs
        // go into the atlas only after this, so rejected sizes take no room there.
        for (int candidate = std::max(request.maxSize, low); candidate >= low; --candidate) {
            lines = linesAt(candidate);
            const glm::vec2 measured = MeasuredSize(lines, metrics, candidate, request.lineSpacing);
            if (measured.x <= request.boxWidth + kFitSlack &&
                measured.y <= request.boxHeight + kFitSlack) {
                size = candidate;
                break;
            }
        }
    } else {
        lines = linesAt(size);
    }

    layout.fontSize = size;
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = MeasuredSize(lines, metrics, size, request.lineSpacing);

    const float px = static_cast<float>(size);
    const float lineAdvance =
        (metrics.ascender - metrics.descender + metrics.lineGap) * px * request.lineSpacing;
    float top = request.boxHeight;
    // A 40 px text in a 100 px box gets top 70, with 30 px free above and below.
    if (request.vertical == VerticalAlign::Middle) top = (request.boxHeight + layout.size.y) * 0.5f;
    if (request.vertical == VerticalAlign::Lower) top = layout.size.y;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = lines[i].width * px;
        float x = 0.f;
        if (request.horizontal == HorizontalAlign::Center) x = (request.boxWidth - width) * 0.5f;
        if (request.horizontal == HorizontalAlign::Right) x = request.boxWidth - width;
        // At size 20 with the default metrics, spacing 1 and top 100, the first baseline is 84 and
        // the second 64.
        const float baseline = top - metrics.ascender * px - static_cast<float>(i) * lineAdvance;
        EmitLine(text, lines[i], x, baseline, size, atlas, layout.quads);
    }
    return layout;
}

} // namespace engine
