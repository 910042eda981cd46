#pragma once
// Stand-in for the native deep-link plug-in. Links reach it from the command line and from a
// second launch of the game (handed over a local socket by the app); it checks them, and once
// the game has called start(objectName) it delivers each one on the main thread as the named
// message "ReceiveURI" with the link as its text. Links that arrive before start() wait for it.
//
// This is where untrusted input stops: only `motoway:` links of valid UTF-8 and at most
// kMaxLinkBytes bytes are delivered; anything else is logged (control characters escaped) and
// dropped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;

inline constexpr std::size_t kMaxLinkBytes = 2048;

/// Why `link` may not be delivered, or nothing when it may.
std::optional<std::string> RefuseDeepLink(std::string_view link);
/// True when `link` may be delivered; else false, after the one warning a refused link gets:
/// "deep link dropped: <reason>: <link escaped for the log>".
bool AcceptDeepLink(std::string_view link);
/// `text` with control characters and bytes that are not UTF-8 written as \xHH escapes, cut to
/// a readable length: fit for a log line whatever it came from.
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 256);

class DeepLinkPlugin final : public EngineSystem {
public:
    explicit DeepLinkPlugin(Engine& engine) : m_engine(engine) {}

    /// Main thread. From now on links go to the handler "ReceiveURI" of the active object named
    /// `objectName` (not empty); links held so far go out at once, in the order they came.
    void start(std::string objectName);
    /// Any thread. Checks `link` and hands it to the main thread's next drain; false, with one
    /// warning, when it was refused.
    bool Deliver(std::string link);

    /// The object links go to, empty before start().
    const std::string& target() const { return m_target; }

private:
    void Arrive(std::string link); ///< main thread

    Engine& m_engine;
    std::string m_target;
    std::vector<std::string> m_held; ///< main thread only, like m_target
};

} // namespace engine
