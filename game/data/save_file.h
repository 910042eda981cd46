#pragma once
// The save file on disk: "userdata" in the data folder, written so that a crash, a full disk or
// an unwritable folder never leaves a half-written save. Every write goes to "userdata.tmp",
// is synced, then renamed over "userdata"; the file it replaces is kept as "userdata.bak".
// A damaged save is kept aside as "userdata.broken-<UTC time stamp>" (the three newest).
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/userdata.h"

namespace motoway {

struct SavePaths {
    explicit SavePaths(const std::filesystem::path& folder);
    std::filesystem::path folder;
    std::filesystem::path file;   ///< folder/userdata
    std::filesystem::path temp;   ///< folder/userdata.tmp
    std::filesystem::path backup; ///< folder/userdata.bak
    /// folder/userdata.broken-YYYYMMDDTHHMMSSZ (UTC) for a save kept aside at `stamp`.
    std::filesystem::path BrokenAt(std::chrono::system_clock::time_point stamp) const;
    /// The kept-aside saves in the folder, newest first.
    std::vector<std::filesystem::path> BrokenFiles() const;
};

/// How many damaged saves are kept aside; older ones are removed.
inline constexpr std::size_t kBrokenSavesKept = 3;

/// A save that is there but cannot be read (permissions, an I/O error, not a regular file).
/// That is not damage: nothing may be moved aside or written over it.
class SaveAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record as the save's text: compact JSON, sealed (see save_cipher.h).
std::string SealRecord(const userdata& record, std::string_view key);
/// The record from a save's text. Throws std::runtime_error or std::invalid_argument naming
/// what is wrong (never the key).
userdata OpenRecord(std::string_view sealed, std::string_view key);
/// Reads and opens one save file. Throws SaveAccessError when it cannot be read, otherwise as
/// OpenRecord when it is damaged (a file over the size cap counts as damaged).
userdata ReadSaveFile(const std::filesystem::path& file, std::string_view key);

/// What the game loads from a data folder.
struct LoadedSave {
    enum class Outcome {
        Loaded,    ///< `record` came from `source`
        NoSave,    ///< neither userdata nor userdata.bak is there
        Unreadable ///< what is there is damaged; `source` is the file to keep aside
    };
    Outcome outcome = Outcome::NoSave;
    userdata record;
    std::filesystem::path source;
    bool fromBackup = false;      ///< `source` is userdata.bak
    bool fileDamaged = false;     ///< userdata is there but damaged
    std::vector<std::string> why; ///< per file that could not be used: its path and the reason
};

/// userdata, else userdata.bak, with the game's adjustments (the level to play is never past
/// the first uncleared one). Changes nothing on disk. Throws SaveAccessError when a file it needs
/// is there but cannot be read.
LoadedSave LoadSave(const SavePaths& paths, std::string_view key);

/// Writes the record as the save of `paths.folder` (made when missing). With `keepBackup`, the
/// save it replaces becomes userdata.bak. Returns the reason when nothing was written; the old
/// save is then untouched.
std::optional<std::string> WriteSaveFile(const SavePaths& paths, const userdata& record,
                                         std::string_view key, bool keepBackup);

/// Moves a damaged save aside under a name stamped with `now` (the game's wall clock), never over
/// an earlier one, and removes all but the newest kBrokenSavesKept. Returns where it went, or the
/// reason when it could not be moved.
std::optional<std::string> KeepAsBroken(const SavePaths& paths, const std::filesystem::path& file,
                                        std::chrono::system_clock::time_point now,
                                        std::filesystem::path* keptAs = nullptr);

} // namespace motoway
