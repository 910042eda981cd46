/*
 * Describes how a level row is read from and written to text. Most columns are plain strings bound
 * straight to their members, while the two densities pass through getters and setters that convert
 * between text and a 32-bit number.
 */
#include "game/data/level_data.h"

#include <array>
#include <stdexcept>

#include "game/data/text_number.h"

namespace motoway {

namespace {

// Throws before the caller assigns, so a setter given bad text leaves its density unchanged; the
// message names the column and quotes the text.
std::int32_t DensityFromText(std::string_view column, const std::string& text) {
    if (auto v = ParseInt32(text)) return *v;
    throw std::invalid_argument("'" + text + "' in column " + std::string(column) +
                                " is not a whole number");
}

} // namespace

std::string LevelData::Cardensity() const { return Int32Text(cardensity); }
void LevelData::set_Cardensity(const std::string& text) {
    cardensity = DensityFromText("Cardensity", text);
}
std::string LevelData::Propdensity() const { return Int32Text(propdensity); }
void LevelData::set_Propdensity(const std::string& text) {
    propdensity = DensityFromText("Propdensity", text);
}

std::span<const Column<LevelData>> LevelData::Columns() {
    // Static, because the returned span only points at this array and must stay valid after the
    // call.
    static constexpr std::array<Column<LevelData>, 7> kColumns{
        TextColumn<LevelData, &LevelData::Id>("Id"),
        TextColumn<LevelData, &LevelData::Time>("Time"),
        TextColumn<LevelData, &LevelData::Distance>("Distance"),
        TextColumn<LevelData, &LevelData::Money>("Money"),
        TextColumn<LevelData, &LevelData::BaseMoney>("BaseMoney"),
        Column<LevelData>{"Cardensity", [](const LevelData& r) { return r.Cardensity(); },
                          [](LevelData& r, const std::string& t) { r.set_Cardensity(t); }},
        Column<LevelData>{"Propdensity", [](const LevelData& r) { return r.Propdensity(); },
                          [](LevelData& r, const std::string& t) { r.set_Propdensity(t); }},
    };
    return kColumns;
}

} // namespace motoway
