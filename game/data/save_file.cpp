#include "game/data/save_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "game/data/save_cipher.h"

namespace motoway {

namespace fs = std::filesystem;

namespace {

std::string SystemError(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `text` to a new file at `path` and syncs it to the disk.
std::optional<std::string> WriteSynced(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SystemError("cannot create", path);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string reason = SystemError("cannot write", path);
            ::close(fd);
            return reason;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string reason = SystemError("cannot sync", path);
        ::close(fd);
        return reason;
    }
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
    if (!fs::is_regular_file(paths.file, ec)) return;
    fs::remove(paths.backup, ec);
    // A hard link keeps the old save without copying it and without a moment with no save.
    fs::create_hard_link(paths.file, paths.backup, ec);
    if (!ec) return;
    fs::copy_file(paths.file, paths.backup, fs::copy_options::overwrite_existing, ec);
    if (ec)
        engine::Log::Warning("could not keep the previous save as {}: {}", paths.backup.string(),
                             ec.message());
}

} // namespace

SavePaths::SavePaths(const fs::path& dir)
    : folder(dir), file(dir / "userdata"), temp(dir / "userdata.tmp"),
      backup(dir / "userdata.bak"), broken(dir / "userdata.broken") {}

std::string SealRecord(const userdata& record, std::string_view key) {
    // A name with broken UTF-8 is written with replacement characters rather than failing.
    const std::string json =
        UserdataToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return RijndaelEncrypt(json, key);
}

userdata OpenRecord(std::string_view sealed, std::string_view key) {
    const std::string json = RijndaelDecrypt(sealed, key);
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) throw std::runtime_error("the decrypted save is not JSON");
    return UserdataFromJson(parsed);
}

userdata ReadSaveFile(const fs::path& file, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return OpenRecord(text.str(), key);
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
    if (keepBackup) KeepBackup(paths);
    if (::rename(paths.temp.c_str(), paths.file.c_str()) != 0) {
        std::string reason = SystemError("cannot replace", paths.file);
        fs::remove(paths.temp, ec);
        return reason;
    }
    SyncFolder(paths.folder);
    return std::nullopt;
}

std::optional<std::string> KeepAsBroken(const SavePaths& paths, const fs::path& file) {
    if (::rename(file.c_str(), paths.broken.c_str()) != 0)
        return SystemError("cannot move aside", file);
    return std::nullopt;
}

} // namespace motoway
