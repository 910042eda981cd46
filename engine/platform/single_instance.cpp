/*
 * Guards a data folder with a file lock and carries text from a later launch to the holder over a
 * Unix socket. Acquire locks before it touches the socket, because only the holder may replace the
 * socket file. Connections then queue until Listen starts a thread, which takes one client at a
 * time and hands each complete text to the handler. HandOverToRunningGame is the other end: it
 * works out the same path from the same folders and marks the end of its text by closing. A pipe
 * wakes the thread when the Listener goes.
 */
#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFileName = ".running";
// A second launch writes a few hundred bytes and closes at once; one that keeps the line open
// longer than this is not a launch of ours, and must not hold up the next one.
constexpr std::chrono::seconds kReadTimeout{2};
constexpr int kBacklog = 16;

std::string Errno() {
    return std::strerror(errno);
}

// FNV-1a: stable across builds and versions, so a newer second launch still finds an older game.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Why `runtimeFolder` cannot hold our socket, or empty when it can. Anyone else who could
// enter it could read the links or plant a socket of their own there.
std::string RuntimeFolderProblem(const fs::path& runtimeFolder) {
    if (runtimeFolder.empty()) return "XDG_RUNTIME_DIR is not set";
    const std::string name = "XDG_RUNTIME_DIR '" + runtimeFolder.string() + "'";
    if (!runtimeFolder.is_absolute()) return name + " is not an absolute path";
    struct stat st {};
    if (::stat(runtimeFolder.c_str(), &st) != 0) return name + ": " + Errno();
    // Only the group and other bits count: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and is
    // refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return name + " is not a folder of this user's with mode 0700";
    return {};
}

std::optional<sockaddr_un> SocketAddress(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The terminator must fit too: Linux has 108 bytes here, so a path of 107 passes and one of
    // 108 does not.
    if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Asks the kernel for the peer's user, so nothing the peer sends can sway it; a failed query
// counts as no. Both ends use it.
bool PeerIsUs(int fd) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::geteuid();
}

// Dropped ends one client, Woken the whole listener.
enum class ReadEnd { Message, Dropped, Woken };

// Reads what the peer on `client` writes until it closes, at most `maxBytes` + 1 bytes.
ReadEnd ReadMessage(int client, int wakeFd, std::size_t maxBytes, std::string& text) {
    if (!PeerIsUs(client)) {
        Log::Warning("second launch refused: the connection is not from this user");
        return ReadEnd::Dropped;
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole message, so a peer that trickles bytes cannot extend it.
    const Clock::time_point deadline = Clock::now() + kReadTimeout;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Also keeps a negative number from poll, which would wait without limit.
        if (left.count() <= 0) {
            Log::Warning("second launch dropped: its message did not end within {} s",
                         kReadTimeout.count());
            return ReadEnd::Dropped;
        }
        pollfd fds[2] = {{client, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) continue;
            Log::Warning("second launch dropped: {}", Errno());
            return ReadEnd::Dropped;
        }
        // Checked before the client, so a shutdown does not wait for a peer that still has data to
        // send.
        if (fds[1].revents != 0) return ReadEnd::Woken;
        if (fds[0].revents == 0) continue;
        // Room for one byte over the limit makes an overlong text show itself. With maxBytes 5000
        // the reads take at most 4096 and then 905 bytes, and 5001 is refused below. The text is
        // at most maxBytes long here, so room is at least 1 and a read of 0 can only mean the peer
        // closed.
        const std::size_t room = std::min(sizeof(buffer), maxBytes + 1 - text.size());
        const ssize_t n = ::read(client, buffer, room);
        if (n == 0) return ReadEnd::Message;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Log::Warning("second launch dropped: {}", Errno());
            return ReadEnd::Dropped;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            Log::Warning("second launch dropped: its message is longer than {} bytes", maxBytes);
            return ReadEnd::Dropped;
        }
    }
}

// Serves clients in turn, so a silent one holds up the rest for about kReadTimeout while they wait
// in the backlog. The handler runs here too, and delays them as long as it takes.
void ListenUntilWoken(int socketFd, int wakeFd, std::size_t maxBytes,
                      const SingleInstance::MessageHandler& onMessage) {
    for (;;) {
        pollfd fds[2] = {{socketFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Log::Warning("no more links from second launches: {}", Errno());
            return;
        }
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            Log::Warning("no more links from second launches: the socket failed");
            return;
        }
        const int client = ::accept4(socketFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue; // the peer gave up before we got to it
        std::string text;
        const ReadEnd end = ReadMessage(client, wakeFd, maxBytes, text);
        ::close(client);
        if (end == ReadEnd::Woken) return;
        if (end == ReadEnd::Message) onMessage(std::move(text));
    }
}

} // namespace

fs::path InstanceSocketPath(const fs::path& runtimeFolder, const fs::path& dataFolder) {
    std::error_code ec;
    // Two spellings of one folder, say through a symlink, must give one socket name. If this
    // fails, the fallback tidies the path but leaves links unresolved.
    fs::path canonical = fs::canonical(dataFolder, ec);
    if (ec) canonical = fs::absolute(dataFolder, ec).lexically_normal();
    char name[32];
    // 8 + 16 + 5 characters and the terminator make 30, within the 32 of `name`.
    std::snprintf(name, sizeof(name), "motoway-%016llx.sock",
                  static_cast<unsigned long long>(StableHash(canonical.native())));
    return runtimeFolder / name;
}

SingleInstance::Claim SingleInstance::Acquire(const fs::path& dataFolder,
                                              const fs::path& runtimeFolder) {
    Claim claim = Lock(dataFolder);
    if (claim.outcome == Outcome::First) claim.instance->OpenSocket(dataFolder, runtimeFolder);
    return claim;
}

SingleInstance::Claim SingleInstance::Lock(const fs::path& dataFolder) {
    Claim claim;
    const fs::path lockPath = dataFolder / kLockFileName;
    // Without O_CLOEXEC a program started by the game would inherit the descriptor and could keep
    // the lock after the game has ended.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        claim.error = "cannot open the lock file '" + lockPath.string() + "': " + Errno();
        return claim;
    }
    // flock, not fcntl: its lock belongs to this open file, so it holds against another open
    // in the same process as well, and ends with the process however that ends.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        if (!held) claim.error = "cannot lock '" + lockPath.string() + "': " + Errno();
        ::close(fd);
        claim.outcome = held ? Outcome::AlreadyRunning : Outcome::Failed;
        return claim;
    }
    claim.instance.reset(new SingleInstance(fd));
    claim.outcome = Outcome::First;
    return claim;
}

void SingleInstance::OpenSocket(const fs::path& dataFolder, const fs::path& runtimeFolder) {
    // Each early return through this leaves m_socketFd at -1, which Listen takes to mean there is
    // nothing to serve.
    const auto noSocket = [](const std::string& why) {
        Log::Warning("{}; a second launch cannot hand links to this game", why);
    };
    if (std::string problem = RuntimeFolderProblem(runtimeFolder); !problem.empty())
        return noSocket(problem);
    const fs::path path = InstanceSocketPath(runtimeFolder, dataFolder);
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return noSocket("the socket path '" + path.string() + "' is too long");

    // We hold the data folder's lock, so a socket already there was left by a game that died.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return noSocket("cannot remove the old socket '" + path.string() + "': " + Errno());
    // Non-blocking, so that accept4 fails instead of hanging when a client has gone between poll
    // and accept.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return noSocket("no socket: " + Errno());
    // bind makes the file with the umask's mode; only our user may connect.
    const mode_t previous = ::umask(0177);
    // The file's mode becomes 0777 & ~0177 = 0600. The umask belongs to the whole process, so it
    // is put back at once.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    const int bindError = errno;
    ::umask(previous);
    if (bound != 0 || ::listen(fd, kBacklog) != 0) {
        const std::string why = std::strerror(bound != 0 ? bindError : errno);
        ::close(fd);
        // After a failed bind the path is not ours to remove.
        if (bound == 0) ::unlink(path.c_str());
        return noSocket("cannot listen on '" + path.string() + "': " + why);
    }
    m_socketFd = fd;
    m_socketPath = path;
}

SingleInstance::~SingleInstance() {
    // The socket goes first: while the lock is held, a second launch expects to find it.
    if (m_socketFd >= 0) {
        ::unlink(m_socketPath.c_str());
        ::close(m_socketFd);
    }
    ::close(m_lockFd);
}

SingleInstance::Listener SingleInstance::Listen(std::size_t maxBytes, MessageHandler onMessage) {
    if (m_socketFd < 0) return {};
    return Listener(m_socketFd, maxBytes, std::move(onMessage));
}

SingleInstance::Listener::Listener(int socketFd, std::size_t maxBytes, MessageHandler onMessage) {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        Log::Warning("no links from second launches: {}", Errno());
        return;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    // The thread gets copies and no `this`, so the Listener can be moved while it runs.
    m_thread =
        std::thread([socketFd, wakeFd = m_wakeRead, maxBytes, onMessage = std::move(onMessage)] {
            ListenUntilWoken(socketFd, wakeFd, maxBytes, onMessage);
        });
}

SingleInstance::Listener::Listener(Listener&& other) noexcept
    : m_wakeRead(std::exchange(other.m_wakeRead, -1)),
      m_wakeWrite(std::exchange(other.m_wakeWrite, -1)), m_thread(std::move(other.m_thread)) {}

SingleInstance::Listener::~Listener() {
    if (m_thread.joinable()) {
        const char wake = 1;
        // The byte is never read, so the pipe stays readable and stops the thread in whichever
        // poll it reaches next.
        while (::write(m_wakeWrite, &wake, 1) < 0 && errno == EINTR) {
        }
        // Waits out a handler that is still running; the pipe may close only after this, as the
        // thread polls it.
        m_thread.join();
    }
    if (m_wakeRead >= 0) ::close(m_wakeRead);
    if (m_wakeWrite >= 0) ::close(m_wakeWrite);
}

std::string HandOverToRunningGame(const fs::path& dataFolder, const fs::path& runtimeFolder,
                                  std::string_view message) {
    if (std::string problem = RuntimeFolderProblem(runtimeFolder); !problem.empty()) return problem;
    const fs::path path = InstanceSocketPath(runtimeFolder, dataFolder);
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return "the socket path '" + path.string() + "' is too long";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "no socket: " + Errno();
    std::string error;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        error = "nothing listens on '" + path.string() + "': " + Errno();
    } else if (!PeerIsUs(fd)) {
        error = "the socket '" + path.string() + "' is not this user's";
    } else {
        // send may take only part of the text, so the sent part is cut off and the rest tried
        // again. An empty message sends nothing, and the game gets an empty text.
        while (!message.empty()) {
            // MSG_NOSIGNAL: a game that closed on us is an error to report, not a SIGPIPE.
            const ssize_t n = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "writing to '" + path.string() + "' failed: " + Errno();
                break;
            }
            message.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Empty means the socket took all the bytes, not that the game has read them: it may not have
    // called Listen yet.
    return error;
}

} // namespace engine
