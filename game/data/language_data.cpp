/*
 * Picks a row's text for a language code and lists the row's columns for table binding. Both work
 * on the same text fields, so a new language needs a case in Text and an entry in Columns.
 */
#include "game/data/language_data.h"

#include <array>

namespace motoway {

const std::string& LanguageData::Text(std::int32_t languageCode) const {
    switch (languageCode) {
    case language_code::kArabic: return Arabic;
    case language_code::kChinese:
    case language_code::kChineseSimplified: return Chinese;
    case language_code::kGerman: return Germany;
    case language_code::kJapanese: return Japanese;
    case language_code::kKorean: return Korean;
    case language_code::kPortuguese: return Portugal;
    case language_code::kRussian: return Russian;
    // Takes English and any unknown code. A translation that is empty is returned as it is,
    // without falling back to English.
    default: return English;
    }
}

std::span<const Column<LanguageData>> LanguageData::Columns() {
    // Static, so the returned span stays valid after the call. The size must match the list: a
    // missing entry would leave a column with null functions.
    static constexpr std::array<Column<LanguageData>, 9> kColumns{
        TextColumn<LanguageData, &LanguageData::Id>("Id"),
        TextColumn<LanguageData, &LanguageData::English>("English"),
        TextColumn<LanguageData, &LanguageData::Germany>("Germany"),
        TextColumn<LanguageData, &LanguageData::Korean>("Korean"),
        TextColumn<LanguageData, &LanguageData::Chinese>("Chinese"),
        TextColumn<LanguageData, &LanguageData::Japanese>("Japanese"),
        TextColumn<LanguageData, &LanguageData::Arabic>("Arabic"),
        TextColumn<LanguageData, &LanguageData::Portugal>("Portugal"),
        TextColumn<LanguageData, &LanguageData::Russian>("Russian"),
    };
    return kColumns;
}

} // namespace motoway
