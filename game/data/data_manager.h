#pragma once
// The design tables of the game (texts, bikes, levels), loaded once when the manager is made
// and kept for its life. Reached through DataManager::Instance(engine).
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/car_data.h"
#include "game/data/language_data.h"
#include "game/data/level_data.h"
#include "game/data/mono_singleton.h"
#include "game/data/table_error.h"
#include "game/data/table_reader.h"

namespace engine {
class Resources;
}

namespace motoway {

class DataManager : public MonoSingleton<DataManager> {
public:
    static constexpr std::string_view kTypeName = "DataManager";

    // Rows in file order. A deque, so references to rows stay valid while levels are appended.
    std::deque<LanguageData> list_LanguageData;
    std::deque<CarData> list_CarData;
    std::deque<LevelData> list_LevelData;

    /// Loads the three tables. A table that cannot be used is logged as an error naming the
    /// table, the line and the cause, and kept in loadError(); it and the tables after it in
    /// the load order (texts, bikes, levels) stay empty.
    void Awake() override;

    /// The table's fault found at creation, if any.
    const std::optional<TableError>& loadError() const { return m_loadError; }

    /// Parses the text resource "Datas/" + name. Throws TableError.
    std::vector<TableRow> LoadData(std::string_view name) const;
    /// Fills `list` from the table named after the row type. Throws TableError.
    template <class Row> void CreateData(std::deque<Row>& list) const {
        const std::string table = "Datas/" + std::string(Row::kTableName);
        BindRows<Row>(LoadData(Row::kTableName), table, list);
    }

    /// The row at `index`; throws std::out_of_range outside the list.
    template <class Row> static Row& GetItemDataByIndex(std::deque<Row>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw std::out_of_range("table row " + std::to_string(index) + " does not exist (" +
                                    std::to_string(list.size()) + " rows)");
        return list[static_cast<std::size_t>(index)];
    }

    /// The row of the 0-based level `levernum`. Past the table's end, rows continue the step of
    /// the last two rows (in 32-bit whole numbers) and are kept. Throws std::out_of_range for a
    /// negative index or a table of fewer than two rows, std::invalid_argument for a
    /// non-integer value to extend.
    LevelData& getleverdata(std::int32_t levernum);

    /// The text of `id` in the player's language; none while the text table is empty.
    std::optional<std::string> GetLocalText(std::string_view id) const;
    /// The text of `id` in the language of `languageCode`; none while the text table is empty.
    std::optional<std::string> GetLocalText(std::string_view id, std::int32_t languageCode) const;
    /// The first row with this id, its column for `languageCode`. An id without a row gives the
    /// id itself (and a warning), so a missing text shows up instead of an empty label.
    std::string getlanguage(std::string_view id, std::int32_t languageCode) const;

private:
    std::optional<TableError> m_loadError;
};

/// The text table alone (for labels made before the data manager has loaded). Throws TableError
/// for its first fault.
std::deque<LanguageData> LoadLanguageTable(const engine::Resources& resources);

/// Loads the three tables into the lists, in the manager's order, and checks that the level
/// table can be extended past its end. Throws TableError for the first fault.
void LoadTables(const engine::Resources& resources, std::deque<LanguageData>& texts,
                std::deque<CarData>& bikes, std::deque<LevelData>& levels);

/// Loads the three tables from `resources` into scratch lists and returns the first fault, if
/// any, after logging it as an error naming the table, the line and the cause. The app runs it
/// before the first scene so that a broken table stops the game at once.
std::optional<TableError> CheckTables(const engine::Resources& resources);

} // namespace motoway
