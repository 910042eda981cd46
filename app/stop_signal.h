#pragma once
// Ctrl-C and SIGTERM end the game cleanly: the handler only raises a flag that the run loop
// reads between frames, so the frame in progress finishes and the dump is still written.
// A second signal is not caught and ends the process the usual way.

namespace app {

/// Catches SIGINT and SIGTERM while it lives, then puts the previous handlers back.
class StopSignalGuard {
public:
    StopSignalGuard();
    ~StopSignalGuard();
    StopSignalGuard(const StopSignalGuard&) = delete;
    StopSignalGuard& operator=(const StopSignalGuard&) = delete;

    /// True once a stop signal arrived while a guard was installed.
    static bool requested();
};

} // namespace app
