#pragma once
// One game per data folder. The first game to start on a folder holds an exclusive lock on a
// file in it for its whole run, so two games never write one save; it also listens on a local
// socket of its own user, through which a second launch hands over what it was started with (a
// deep link) and then leaves.
//
// The socket lives in the user's runtime folder ($XDG_RUNTIME_DIR), one per data folder, named
// from a stable hash of the folder's canonical path. Without a runtime folder that is the
// user's own (mode 0700) there is no socket: the lock still keeps a second game out, but it
// cannot hand anything over.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

/// "motoway-<16 hex digits>.sock" in `runtimeFolder`; `dataFolder` must exist.
std::filesystem::path InstanceSocketPath(const std::filesystem::path& runtimeFolder,
                                         const std::filesystem::path& dataFolder);

class SingleInstance {
public:
    enum class Outcome {
        First,          ///< we hold the folder: run the game
        AlreadyRunning, ///< another game holds it
        Failed,         ///< the lock file could not be made or locked
    };
    struct Claim {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<SingleInstance> instance; ///< set when First
        std::string error;                        ///< one line, when Failed
    };
    /// Takes the lock on `dataFolder` (which must exist) and, when `runtimeFolder` (empty:
    /// unset) is usable, listens on the folder's socket there, replacing a stale one. Warns once
    /// when there is no socket. Connections wait in the backlog until Listen.
    static Claim Acquire(const std::filesystem::path& dataFolder,
                         const std::filesystem::path& runtimeFolder);
    /// Only the lock, with no socket and nothing said: for tools that write the save.
    static Claim Lock(const std::filesystem::path& dataFolder);

    using MessageHandler = std::function<void(std::string)>;

    /// Owns the thread that accepts second launches; joins it when it goes. Keep it no longer
    /// than whatever its handler reaches, and no longer than its SingleInstance.
    class Listener {
    public:
        Listener() = default;
        Listener(Listener&& other) noexcept;
        Listener& operator=(Listener&&) = delete;
        ~Listener();

    private:
        friend class SingleInstance;
        Listener(int socketFd, std::size_t maxBytes, MessageHandler onMessage);

        int m_wakeRead = -1, m_wakeWrite = -1;
        std::thread m_thread;
    };

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Hands every message from a peer of our own user to `onMessage`, on the listener's thread.
    /// A message is what the peer wrote before closing: longer than `maxBytes`, or not complete
    /// within a short time, it is dropped with a warning. Without a socket, listens to nothing.
    [[nodiscard]] Listener Listen(std::size_t maxBytes, MessageHandler onMessage);

    /// The socket second launches connect to; empty when there is none.
    const std::filesystem::path& socketPath() const { return m_socketPath; }

private:
    explicit SingleInstance(int lockFd) : m_lockFd(lockFd) {}
    void OpenSocket(const std::filesystem::path& dataFolder,
                    const std::filesystem::path& runtimeFolder);

    int m_lockFd = -1;
    int m_socketFd = -1;
    std::filesystem::path m_socketPath;
};

/// A second launch: sends `message` to the game that holds `dataFolder`. Empty on success, else
/// one line saying why it could not be handed over.
std::string HandOverToRunningGame(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& runtimeFolder,
                                  std::string_view message);

} // namespace engine
