/*
 * Reads a whole regular file into memory under a size cap and reports each refusal as a status
 * with one line of text. ReadInputFile checks the path, opens it, checks the opened file again and
 * then reads until the end, without relying on the reported size. The helpers build the refusals,
 * and FileDescriptor closes the file on every way out.
 */
#include "game/data/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace motoway {

namespace {

InputFile Refused(InputFile::Status status, std::string error) {
    InputFile out;
    out.status = status;
    out.error = std::move(error);
    return out;
}

// Reads errno, so call it directly after the failed system call, before anything else can change
// it.
InputFile SystemFailure(const char* what, const std::filesystem::path& path) {
    const InputFile::Status status =
        errno == ENOENT ? InputFile::Status::Missing : InputFile::Status::Failed;
    return Refused(status, std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

InputFile NotRegular(const std::filesystem::path& path) {
    return Refused(InputFile::Status::NotRegular, path.string() + " is not a regular file");
}

InputFile TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return Refused(InputFile::Status::TooLarge, path.string() + " is larger than " +
                                                    std::to_string(maxBytes / (1024 * 1024)) +
                                                    " MB");
}

// Sole owner of the descriptor; copying is deleted because two owners would close the same number
// twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

InputFile ReadInputFile(const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat info {};
    // Checking before the open means a device or FIFO found at the path is turned away without
    // being opened.
    if (::stat(path.c_str(), &info) != 0) return SystemFailure("cannot open", path);
    if (!S_ISREG(info.st_mode)) return NotRegular(path);

    // Non-blocking, so a FIFO swapped in after the stat above cannot hold the open; the fstat
    // below then turns it away.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return SystemFailure("cannot open", path);
    if (::fstat(fd.get(), &info) != 0) return SystemFailure("cannot read", path);
    if (!S_ISREG(info.st_mode)) return NotRegular(path);
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return TooLarge(path, maxBytes);

    InputFile out;
    out.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // The size may have changed since the fstat: read until the end, one byte past the cap.
        if (done == out.text.size()) out.text.resize(std::min(done * 2 + 4096, maxBytes + 1));
        // Still full means maxBytes + 1 bytes have arrived. A file of exactly maxBytes has one
        // spare byte left, reads 0 and is accepted.
        if (done == out.text.size()) return TooLarge(path, maxBytes);
        const ssize_t n = ::read(fd.get(), out.text.data() + done, out.text.size() - done);
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemFailure("cannot read", path);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the unused zero bytes that growing the buffer added.
    out.text.resize(done);
    out.status = InputFile::Status::Read;
    return out;
}

} // namespace motoway
