#pragma once
// The save file on disk: "userdata" in the data folder, written so that a crash, a full disk or
// an unwritable folder never leaves a half-written save. Every write goes to "userdata.tmp",
// is synced, then renamed over "userdata"; the file it replaces is kept as "userdata.bak".
// An unreadable save is kept aside as "userdata.broken" (the newest only).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/userdata.h"

namespace motoway {

struct SavePaths {
    explicit SavePaths(const std::filesystem::path& folder);
    std::filesystem::path folder;
    std::filesystem::path file;   ///< folder/userdata
    std::filesystem::path temp;   ///< folder/userdata.tmp
    std::filesystem::path backup; ///< folder/userdata.bak
    std::filesystem::path broken; ///< folder/userdata.broken
};

/// The record as the save's text: compact JSON, sealed (see save_cipher.h).
std::string SealRecord(const userdata& record, std::string_view key);
/// The record from a save's text. Throws std::runtime_error or std::invalid_argument naming
/// what is wrong (never the key).
userdata OpenRecord(std::string_view sealed, std::string_view key);
/// Reads and opens one save file. Throws as OpenRecord, or when the file cannot be read.
userdata ReadSaveFile(const std::filesystem::path& file, std::string_view key);

/// Writes the record as the save of `paths.folder` (made when missing). With `keepBackup`, the
/// save it replaces becomes userdata.bak. Returns the reason when nothing was written; the old
/// save is then untouched.
std::optional<std::string> WriteSaveFile(const SavePaths& paths, const userdata& record,
                                         std::string_view key, bool keepBackup);

/// Moves an unreadable save aside to userdata.broken, replacing an older one. Returns the reason
/// when it could not.
std::optional<std::string> KeepAsBroken(const SavePaths& paths, const std::filesystem::path& file);

} // namespace motoway
