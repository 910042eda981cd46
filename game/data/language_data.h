#pragma once
// One localised text of the language table ("Datas/LanguageData"), and the language codes that
// pick its columns (the platform's system-language numbers).
#include <cstdint>
#include <string>

#include "game/data/data_model.h"

namespace motoway {

/// Language codes the game knows by name; every other code reads English.
namespace language_code {
inline constexpr std::int32_t kArabic = 1;
inline constexpr std::int32_t kChinese = 6;
inline constexpr std::int32_t kEnglish = 10;
inline constexpr std::int32_t kGerman = 15;
inline constexpr std::int32_t kJapanese = 22;
inline constexpr std::int32_t kKorean = 23;
inline constexpr std::int32_t kPortuguese = 28;
inline constexpr std::int32_t kRussian = 30;
inline constexpr std::int32_t kChineseSimplified = 40;
} // namespace language_code

class LanguageData : public DataModel {
public:
    std::string Id; ///< text id, unique (the first row of an id answers)
    std::string English;
    std::string Germany;
    std::string Korean;
    std::string Chinese;
    std::string Japanese;
    std::string Arabic;
    std::string Portugal;
    std::string Russian;

    /// The text in the language of `languageCode`.
    const std::string& Text(std::int32_t languageCode) const;

    static constexpr std::string_view kTableName = "LanguageData";
    static std::span<const Column<LanguageData>> Columns();
};

} // namespace motoway
