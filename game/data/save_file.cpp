/*
 * Stores and loads the player record so that a readable save survives a failed write. Saving seals
 * the record, writes and syncs a temporary file, links the current save as the backup, and only
 * then renames the new file into place. Loading tries the main file and then the backup, and keeps
 * damage apart from access trouble: damage moves on to the next file, while SaveAccessError stops
 * the load. A damaged file can be moved aside under a time-stamped name, which also prunes older
 * ones.
 */
#include "game/data/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/descriptor_write.h"
#include "game/data/bounded_json.h"
#include "game/data/input_file.h"
#include "game/data/save_cipher.h"

namespace motoway {

namespace fs = std::filesystem;

namespace {

std::string SystemError(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `text` to a new file at `path` and syncs it to the disk.
std::optional<std::string> WriteSynced(const fs::path& path, std::string_view text) {
    // Truncates a temporary file left by an interrupted write; a newly made one is readable and
    // writable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SystemError("cannot create", path);
    if (!engine::WriteAllTo(fd, text)) {
        // The reason is built before close, which may overwrite errno.
        std::string reason = SystemError("cannot write", path);
        ::close(fd);
        return reason;
    }
    if (::fsync(fd) != 0) {
        std::string reason = SystemError("cannot sync", path);
        ::close(fd);
        return reason;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) return SystemError("cannot close", path);
    return std::nullopt;
}

// Makes the rename itself durable; a folder that cannot be synced loses nothing already written.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void KeepBackup(const SavePaths& paths) {
    std::error_code ec;
    // On a first save there is nothing to keep.
    if (!fs::is_regular_file(paths.file, ec)) return;
    // Creating a hard link fails when the name is taken, so the older backup goes first; the
    // current save stays in place meanwhile.
    fs::remove(paths.backup, ec);
    // A hard link keeps the old save without copying it and without a moment with no save.
    fs::create_hard_link(paths.file, paths.backup, ec);
    if (!ec) return;
    // Falls back to a copy where hard links don't work. If that fails too it is only logged, so a
    // missing backup doesn't stop the new save.
    fs::copy_file(paths.file, paths.backup, fs::copy_options::overwrite_existing, ec);
    if (ec)
        engine::Log::Warning("could not keep the previous save as {}: {}", paths.backup.string(),
                             ec.message());
}

constexpr std::string_view kBrokenPrefix = "userdata.broken-";

// Whether a save file is there at all; anything but "no such file" that stops us from looking
// is an access problem, not an absent save.
bool IsThere(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return true;
    if (errno == ENOENT) return false;
    throw SaveAccessError(SystemError("cannot look at", path));
}

// The game's own adjustment of a record it loads.
userdata AdjustedForPlay(userdata record) {
    // The number of cleared levels is also the index of the first uncleared one: with 3 entries in
    // leverStar, a nowlevel of 5 becomes 3 and -1 becomes 0.
    const auto cleared = static_cast<std::int32_t>(record.leverStar.size());
    record.nowlevel = std::clamp(record.nowlevel, 0, cleared);
    return record;
}

} // namespace

SavePaths::SavePaths(const fs::path& dir)
    : folder(dir), file(dir / "userdata"), temp(dir / "userdata.tmp"),
      backup(dir / "userdata.bak") {}

fs::path SavePaths::BrokenAt(std::chrono::system_clock::time_point stamp) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(stamp);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    // Fixed width with the largest unit first, so comparing names as text compares times.
    // BrokenFiles relies on this for its order.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return folder / (std::string(kBrokenPrefix) + text);
}

std::vector<fs::path> SavePaths::BrokenFiles() const {
    std::vector<fs::path> found;
    std::error_code ec;
    // An error ends the listing with what was found so far; a missing folder gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(kBrokenPrefix)) found.push_back(it->path());
    // The stamps sort as text; a save kept aside in the same second as another carries "-02".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        // Descending, so the newest comes first. A longer name sorts above its own prefix, which
        // puts "-02" ahead of the unsuffixed save of the same second.
        return a.filename().string() > b.filename().string();
    });
    return found;
}

std::string SealRecord(const userdata& record, std::string_view key) {
    // A name with broken UTF-8 is written with replacement characters rather than failing.
    const std::string json =
        UserdataToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return RijndaelEncrypt(json, key);
}

userdata OpenRecord(std::string_view sealed, std::string_view key) {
    const std::string json = RijndaelDecrypt(sealed, key);
    nlohmann::json parsed;
    try {
        parsed = ParseBoundedJson<nlohmann::json>(json);
    } catch (const std::runtime_error& e) {
        // A parse failure is cut down to "not JSON", dropping the rest of the parser's message;
        // other reasons pass through whole.
        throw std::runtime_error(
            std::string("the decrypted save is ") +
            (std::string_view(e.what()).starts_with("not JSON") ? "not JSON" : e.what()));
    }
    return UserdataFromJson(parsed);
}

userdata ReadSaveFile(const fs::path& file, std::string_view key) {
    InputFile in = ReadInputFile(file);
    // The exception type decides what LoadSave does next: a file that is too large counts as
    // damaged, and any status other than Read or TooLarge is an access problem.
    switch (in.status) {
    case InputFile::Status::Read:
        return OpenRecord(in.text, key);
    case InputFile::Status::TooLarge:
        throw std::runtime_error(in.error);
    default:
        throw SaveAccessError(in.error);
    }
}

LoadedSave LoadSave(const SavePaths& paths, std::string_view key) {
    LoadedSave out;
    const bool haveFile = IsThere(paths.file);
    const bool haveBackup = IsThere(paths.backup);
    if (!haveFile && !haveBackup) return out;

    const auto tryFile = [&](const fs::path& file) {
        try {
            // Assigned only once the whole file has been read and opened, so a damaged file leaves
            // the result's record at its defaults.
            out.record = AdjustedForPlay(ReadSaveFile(file, key));
            out.source = file;
            out.outcome = LoadedSave::Outcome::Loaded;
            return true;
        } catch (const SaveAccessError&) {
            // SaveAccessError is also a std::exception, so it must be caught first, or it would be
            // taken for damage.
            throw;
        } catch (const std::exception& e) {
            out.why.push_back(file.string() + ": " + e.what());
            return false;
        }
    };
    if (haveFile && tryFile(paths.file)) return out;
    // Reached only when userdata is absent or damaged, so its presence alone tells which.
    out.fileDamaged = haveFile;
    if (haveBackup && tryFile(paths.backup)) {
        out.fromBackup = true;
        return out;
    }
    out.outcome = LoadedSave::Outcome::Unreadable;
    // Names userdata when it exists, even if the backup is damaged too; the backup is named only
    // when it stands alone.
    out.source = haveFile ? paths.file : paths.backup;
    return out;
}

std::optional<std::string> WriteSaveFile(const SavePaths& paths, const userdata& record,
                                         std::string_view key, bool keepBackup) {
    std::error_code ec;
    fs::create_directories(paths.folder, ec);
    if (ec) return "cannot make the folder " + paths.folder.string() + ": " + ec.message();

    if (auto failed = WriteSynced(paths.temp, SealRecord(record, key))) {
        fs::remove(paths.temp, ec);
        return failed;
    }
    // Must come before the rename, while the name still leads to the old save. Callers pass false
    // when that save is damaged, so it doesn't push out a good backup.
    if (keepBackup) KeepBackup(paths);
    // Both names are in one folder, so the rename swaps the file in one step. A hard-linked backup
    // goes on pointing at the old contents.
    if (::rename(paths.temp.c_str(), paths.file.c_str()) != 0) {
        std::string reason = SystemError("cannot replace", paths.file);
        fs::remove(paths.temp, ec);
        return reason;
    }
    SyncFolder(paths.folder);
    return std::nullopt;
}

std::optional<std::string> KeepAsBroken(const SavePaths& paths, const fs::path& file,
                                        std::chrono::system_clock::time_point now, fs::path* keptAs) {
    const fs::path stamped = paths.BrokenAt(now);
    fs::path target = stamped;
    std::error_code ec;
    // Looks for a free name, because rename would replace an existing file: first the plain stamp,
    // then "-02", "-03" and so on. An error while looking also enters the loop, to be returned.
    for (int n = 2; fs::exists(target, ec) || ec; ++n) {
        if (ec) return "cannot look at " + target.string() + ": " + ec.message();
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%02d", n);
        target = stamped;
        target += suffix;
    }
    if (::rename(file.c_str(), target.c_str()) != 0) return SystemError("cannot move aside", file);
    if (keptAs) *keptAs = target;

    // The file just kept stays whatever its name sorts as (a clock set back, say); the oldest
    // of the others go.
    std::size_t others = 0;
    for (const fs::path& earlier : paths.BrokenFiles()) {
        if (earlier == target) continue;
        // The file just kept takes one of the places, so two others stay: with four earlier saves,
        // the newest two are kept and the other two removed.
        if (++others >= kBrokenSavesKept) fs::remove(earlier, ec);
    }
    return std::nullopt;
}

} // namespace motoway
