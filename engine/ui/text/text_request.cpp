/*
 * Supplies the language tag for each TextLanguage and the hash that lets a whole request be a
 * cache key.
 */
#include "engine/ui/text/text_request.h"

#include <bit>
#include <functional>

namespace engine {

const char* LanguageTag(TextLanguage language) {
    switch (language) {
    case TextLanguage::English:
        return "en";
    case TextLanguage::Chinese:
        return "zh-Hans";
    case TextLanguage::Japanese:
        return "ja";
    case TextLanguage::Korean:
        return "ko";
    case TextLanguage::Arabic:
        return "ar";
    case TextLanguage::German:
        return "de";
    case TextLanguage::Portuguese:
        return "pt";
    case TextLanguage::Russian:
        return "ru";
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a new language lacks a case.
    return "en";
}

namespace {

// Shifting the seed makes the result depend on the order of the values, so swapped minimum and
// maximum sizes generally hash apart.
void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

std::size_t TextRequestHash::operator()(const TextRequest& r) const {
    std::size_t seed = std::hash<std::string>{}(r.text);
    Mix(seed, static_cast<std::size_t>(r.language));
    Mix(seed, static_cast<std::size_t>(r.fontSize));
    Mix(seed, std::bit_cast<std::uint32_t>(r.boxWidth));
    Mix(seed, std::bit_cast<std::uint32_t>(r.boxHeight));
    // Each field gets its own bits: horizontal 1, vertical 2, wrap on and best fit off give 16 + 8
    // + 2 = 26.
    Mix(seed, static_cast<std::size_t>(r.horizontal) << 4 |
                  static_cast<std::size_t>(r.vertical) << 2 |
                  static_cast<std::size_t>(r.wrap) << 1 | static_cast<std::size_t>(r.bestFit));
    Mix(seed, static_cast<std::size_t>(r.minSize));
    Mix(seed, static_cast<std::size_t>(r.maxSize));
    Mix(seed, std::bit_cast<std::uint32_t>(r.lineSpacing));
    return seed;
}

} // namespace engine
