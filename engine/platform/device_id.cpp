/*
 * Makes a random hex identifier and keeps it in one file. Loading accepts the file's text only if
 * it passes the same check a generated identifier meets; otherwise a new one is generated, written
 * through a temporary file, and returned even when that write fails. The random bytes come from
 * getrandom, with std::random_device as the fallback.
 */
#include "engine/platform/device_id.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/descriptor_write.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kIdBytes = 16;

// getrandom may return fewer bytes than asked or be interrupted by a signal, so both cases go
// round the loop again. Any other error leaves it early, and the fallback then refills the whole
// array, not just the rest.
void FillRandom(std::array<std::uint8_t, kIdBytes>& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got == bytes.size()) return;
    std::random_device device; // a kernel without getrandom: the library's own system source
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(device());
}

// Writes `text` to `file` by way of a synced temporary file and a rename, so a crash leaves
// either the old file or the whole new one. Returns an error message, empty on success.
std::string WriteWhole(const fs::path& file, const std::string& text) {
    // Placed beside the target, because rename replaces a file in one step only within the same
    // filesystem.
    const fs::path temporary = fs::path(file) += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    // The bytes must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool ok = WriteAllTo(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, so the write or sync error is saved first.
    const int error = errno;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string why = std::strerror(ok ? errno : error);
        ::unlink(temporary.c_str());
        return why;
    }
    return {};
}

} // namespace

std::string NewDeviceId() {
    std::array<std::uint8_t, kIdBytes> bytes{};
    FillRandom(bytes);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kIdBytes * 2);
    for (const std::uint8_t b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0xf];
    }
    return id;
}

bool IsDeviceId(std::string_view text) {
    return text.size() == kIdBytes * 2 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string LoadOrCreateDeviceId(const fs::path& folder) {
    const fs::path file = folder / kDeviceIdFileName;
    std::error_code ec;
    // exists follows links and is false for a dangling one; is_symlink catches that case, so it
    // gets the warning too.
    if (fs::exists(file, ec) || fs::is_symlink(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        std::string kept = text.str();
        // Drops the one newline that WriteWhole was given; anything more, such as a carriage
        // return, fails the length check.
        if (!kept.empty() && kept.back() == '\n') kept.pop_back();
        if (in && IsDeviceId(kept)) return kept;
        Log::Warning("the device identifier in {} is unreadable or damaged; making a new one",
                     file.string());
    }
    std::string id = NewDeviceId();
    if (const std::string error = WriteWhole(file, id + "\n"); !error.empty())
        Log::Warning("cannot keep the device identifier in {} ({}); it holds for this run only",
                     file.string(), error);
    return id;
}

} // namespace engine
