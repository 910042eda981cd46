/*
 * Loads the text, bike and level tables and answers lookups in them. Each table goes from text
 * resource to parsed rows to typed rows, and a fault on the way travels as a TableError.
 * CheckTables() and Awake() run the same LoadTables(), the first into scratch lists and the second
 * into the manager's own, and both log the fault rather than let it out. Levels grow on demand:
 * getleverdata() appends rows computed from the last two.
 */
#include "game/data/data_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"

namespace motoway {

namespace {

std::vector<TableRow> ReadTable(const engine::Resources& resources, std::string_view name) {
    const std::string path = "Datas/" + std::string(name);
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) throw TableError(path, 0, "the table resource is missing");
    return ParseTable(*text, path);
}

template <class Row> void LoadInto(const engine::Resources& resources, std::deque<Row>& list) {
    const std::string path = "Datas/" + std::string(Row::kTableName);
    // Rows are bound into a scratch list first, so a fault leaves the caller's list as it was.
    std::deque<Row> rows;
    BindRows<Row>(ReadTable(resources, Row::kTableName), path, rows);
    list = std::move(rows);
}

using LevelField = std::string LevelData::*;
constexpr std::pair<std::string_view, LevelField> kExtendedTextColumns[] = {
    {"Id", &LevelData::Id},
    {"Time", &LevelData::Time},
    {"Distance", &LevelData::Distance},
    {"Money", &LevelData::Money},
    {"BaseMoney", &LevelData::BaseMoney},
};

// Levels past the table's end are made from its last two rows; a table that cannot be
// extended would stop the game at the first level past its end, so it is refused up front.
void CheckExtendable(const std::vector<TableRow>& rows, const std::deque<LevelData>& levels) {
    const std::string path = "Datas/" + std::string(LevelData::kTableName);
    // Also protects the loop below, where size() - 2 would wrap around for a shorter table.
    if (levels.size() < 2)
        throw TableError(path, 0, "needs at least two levels to continue past its last row");
    // Two rows are enough to check: each appended row is computed from the two before it, so whole
    // numbers here give whole numbers from then on. The line number comes from rows[i], which
    // relies on both lists having the same order.
    for (std::size_t i = levels.size() - 2; i < levels.size(); ++i)
        for (auto [name, field] : kExtendedTextColumns)
            if (!ParseInt32(levels[i].*field))
                throw TableError(path, rows[i].line,
                                 "'" + levels[i].*field + "' in column " + std::string(name) +
                                     " is not a whole number, so later levels cannot follow it");
}

std::int32_t Extrapolate(std::int32_t last, std::int32_t before) {
    // 32-bit arithmetic that wraps, so far-away levels stay defined whatever the table holds.
    const auto twice = static_cast<std::uint32_t>(last) * 2u;
    // Continues the last step, so 350 after 300 gives 700 - 300 = 400.
    return static_cast<std::int32_t>(twice - static_cast<std::uint32_t>(before));
}

std::int32_t WholeNumber(const std::string& text, std::string_view column) {
    if (auto v = ParseInt32(text)) return *v;
    throw std::invalid_argument("level value '" + text + "' in column " + std::string(column) +
                                " is not a whole number");
}

} // namespace

std::deque<LanguageData> LoadLanguageTable(const engine::Resources& resources) {
    std::deque<LanguageData> texts;
    LoadInto(resources, texts);
    return texts;
}

void LoadTables(const engine::Resources& resources, std::deque<LanguageData>& texts,
                std::deque<CarData>& bikes, std::deque<LevelData>& levels) {
    LoadInto(resources, texts);
    LoadInto(resources, bikes);
    // Parsed here instead of through LoadInto(), because CheckExtendable() needs the raw rows for
    // their line numbers.
    const std::vector<TableRow> levelRows = ReadTable(resources, LevelData::kTableName);
    std::deque<LevelData> rows;
    BindRows<LevelData>(levelRows, "Datas/" + std::string(LevelData::kTableName), rows);
    levels = std::move(rows);
    CheckExtendable(levelRows, levels);
}

std::optional<TableError> CheckTables(const engine::Resources& resources) {
    std::deque<LanguageData> texts;
    std::deque<CarData> bikes;
    std::deque<LevelData> levels;
    try {
        LoadTables(resources, texts, bikes, levels);
    } catch (const TableError& e) {
        engine::Log::Error("design table unusable: {}", e.what());
        return e;
    }
    return std::nullopt;
}

void DataManager::Awake() {
    try {
        LoadTables(engine().resources(), list_LanguageData, list_CarData, list_LevelData);
    } catch (const TableError& e) {
        engine::Log::Error("design table unusable: {}", e.what());
        // Kept instead of rethrown, so creation completes and callers can read the fault from
        // loadError().
        m_loadError = e;
    }
}

std::vector<TableRow> DataManager::LoadData(std::string_view name) const {
    return ReadTable(engine().resources(), name);
}

LevelData& DataManager::getleverdata(std::int32_t levernum) {
    if (levernum < 0) throw std::out_of_range("level index " + std::to_string(levernum));
    // Fills the gap one row at a time, since each new row needs its two predecessors: with 10
    // rows, index 12 appends rows 10, 11 and 12.
    while (static_cast<std::size_t>(levernum) >= list_LevelData.size()) {
        if (list_LevelData.size() < 2)
            throw std::out_of_range("the level table has fewer than two rows to continue from");
        const LevelData& p1 = list_LevelData[list_LevelData.size() - 1];
        const LevelData& p2 = list_LevelData[list_LevelData.size() - 2];
        // Built apart from the list, so a value that is not a whole number throws before this row
        // is appended.
        LevelData n;
        for (auto [name, field] : kExtendedTextColumns)
            n.*field =
                Int32Text(Extrapolate(WholeNumber(p1.*field, name), WholeNumber(p2.*field, name)));
        n.cardensity = Extrapolate(p1.cardensity, p2.cardensity);
        n.propdensity = Extrapolate(p1.propdensity, p2.propdensity);
        list_LevelData.push_back(std::move(n));
    }
    return list_LevelData[static_cast<std::size_t>(levernum)];
}

std::optional<std::string> DataManager::GetLocalText(std::string_view id) const {
    return GetLocalText(id, game_data::Single().userdata.language);
}

std::optional<std::string> DataManager::GetLocalText(std::string_view id,
                                                     std::int32_t languageCode) const {
    // An empty table and an unknown id differ: the first gives no value, the second gives the id
    // back through getlanguage().
    if (list_LanguageData.empty()) return std::nullopt;
    return getlanguage(id, languageCode);
}

std::string DataManager::getlanguage(std::string_view id, std::int32_t languageCode) const {
    for (const LanguageData& row : list_LanguageData)
        if (row.Id == id) return row.Text(languageCode);
    engine::Log::Warning("no text with id '{}' in the language table", id);
    return std::string(id);
}

} // namespace motoway
