#pragma once
// What a label asks the text engine for: the string, its language and the box it has to fill.
// Equal requests give equal layouts, which is what lets the engine cache them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// The languages the game ships. The language picks the fonts (Japanese never gets Chinese glyph
/// shapes) and the base direction of a paragraph (Arabic reads right to left).
enum class TextLanguage : std::uint8_t {
    English,
    Chinese,
    Japanese,
    Korean,
    Arabic,
    German,
    Portuguese,
    Russian,
};

/// The BCP 47 tag HarfBuzz gets, so language-specific forms are chosen.
const char* LanguageTag(TextLanguage language);

/// Sides of the box as the player sees them, for right-to-left text as well.
enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Upper, Middle, Lower };

struct TextRequest {
    /// UTF-8; '\n' starts a new paragraph. Invalid bytes show as U+FFFD.
    std::string text;
    TextLanguage language = TextLanguage::English;
    /// Pixels per em; ignored when bestFit is on.
    int fontSize = 14;
    /// The box the text is laid out in, in pixels.
    float boxWidth = 0.f;
    float boxHeight = 0.f;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Upper;
    /// Off: lines end only at '\n' and may run past the box.
    bool wrap = true;
    /// On: the largest size in [minSize, maxSize] whose text fits the box (minSize if none fits).
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// Multiplies the font's line height.
    float lineSpacing = 1.f;

    bool operator==(const TextRequest&) const = default;
};

struct TextRequestHash {
    std::size_t operator()(const TextRequest& request) const;
};

} // namespace engine
