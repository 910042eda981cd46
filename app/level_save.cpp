/*
 * Prepares a throwaway save for a run that starts at a chosen level. TemporaryDataFolder owns a
 * directory on disk, while PrepareLevelSave edits the shared game_data record in memory and then
 * writes it out. PrepareLevelSave does not check the bike against the table, so an Id from outside
 * should pass UnknownBike first.
 */
#include "app/level_save.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "game/data/data_manager.h"
#include "game/data/game_data.h"

namespace app {

namespace {

/// The bike every new player owns.
constexpr const char* kStarterBike = "1";

} // namespace

TemporaryDataFolder::~TemporaryDataFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    // The error_code overload reports a failed removal through its argument instead of throwing
    // from the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

bool TemporaryDataFolder::Make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    std::string pattern = (base / "motoway-level-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern must be a mutable string; m_path is set
    // only on success.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder in '" + base.string() +
                "': " + std::generic_category().message(errno);
        return false;
    }
    m_path = pattern;
    return true;
}

std::optional<std::string> UnknownBike(engine::Engine& engine, const std::string& bike) {
    const auto& rows = motoway::DataManager::Instance(engine).list_CarData;
    std::string ids;
    for (const motoway::CarData& row : rows) {
        if (row.Id == bike) return std::nullopt;
        ids += (ids.empty() ? "" : ", ") + row.Id;
    }
    return "no bike with the Id '" + bike + "' (bikes: " + ids + ")";
}

std::optional<std::string> PrepareLevelSave(engine::Engine& engine, int level,
                                            const std::optional<std::string>& bike) {
    motoway::game_data& data = motoway::game_data::Single();
    motoway::userdata& record = data.userdata;
    // Level 5 gives four entries of 1 and nowlevel 4. The level must be at least 1, since 0 would
    // wrap to a huge count.
    record.leverStar.assign(static_cast<std::size_t>(level - 1), 1);
    record.nowlevel = level - 1;
    const std::string ride = bike.value_or(kStarterBike);
    if (std::find(record.hascarid.begin(), record.hascarid.end(), ride) == record.hascarid.end())
        record.hascarid.push_back(ride);
    const auto& rows = motoway::DataManager::Instance(engine).list_CarData;
    // usecar holds the row's index, not its Id: the third row gives 2.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id == ride) record.usecar = static_cast<std::int32_t>(i);
    if (!data.savedata()) return "the level's save could not be written";
    return std::nullopt;
}

} // namespace app
