#include "app/output_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/descriptor_write.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40; // as the kernel's own limit on a chain of symbolic links

struct Target {
    fs::path path;       ///< where to write: the end of any chain of links
    bool direct = false; ///< not a regular file: write in place, never rename over it
};

std::string Failure(const std::string& what, const fs::path& path) {
    return "cannot write " + what + " '" + path.string() + "': " + std::strerror(errno);
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name whatever the descriptor is open on, a pipe
// or a terminal as often as a file; renaming over the file a shell redirected into would leave
// the process writing to a file no longer there.
bool IsProcessDescriptorLink(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
    const std::string text = (ec ? path.parent_path() : folder).string();
    return text == "/proc" || text.starts_with("/proc/");
}

std::optional<std::string> Resolve(const fs::path& requested, Target& out) {
    fs::path path = requested;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (IsProcessDescriptorLink(path)) {
            out = {requested, true};
            return std::nullopt;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return Failure("the dump", requested);
            out = {path, false}; // a new file (or the missing target of a link)
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) {
            out = {path, !S_ISREG(info.st_mode)};
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) return "cannot write the dump '" + requested.string() + "': " + ec.message();
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    errno = ELOOP;
    return Failure("the dump", requested);
}

std::optional<std::string> WriteAll(int fd, std::string_view text, const fs::path& path) {
    if (!engine::WriteAllTo(fd, text)) return Failure("the dump", path);
    return std::nullopt;
}

std::optional<std::string> WriteDirect(const fs::path& path, std::string_view text) {
    // Appending, so /dev/stdout redirected into a file keeps what was printed before.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failure("the dump", path);
    std::optional<std::string> failed = WriteAll(fd, text, path);
    if (::close(fd) != 0 && !failed) failed = Failure("the dump", path);
    return failed;
}

std::optional<std::string> WriteReplacing(const fs::path& path, std::string_view text) {
    fs::path temp = path;
    temp += ".tmp";
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("the dump", path);
    std::optional<std::string> failed = WriteAll(fd, text, path);
    if (::close(fd) != 0 && !failed) failed = Failure("the dump", path);
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) failed = Failure("the dump", path);
    if (failed) ::unlink(temp.c_str());
    return failed;
}

} // namespace

std::optional<std::string> WriteOutputFile(const fs::path& path, std::string_view text) {
    Target target;
    if (auto failed = Resolve(path, target)) return failed;
    return target.direct ? WriteDirect(target.path, text) : WriteReplacing(target.path, text);
}

} // namespace app
