#include "app/stop_signal.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction g_previousInt, g_previousTerm;

extern "C" void OnStopSignal(int) {
    g_stop.store(true);
}

} // namespace

StopSignalGuard::StopSignalGuard() {
    g_stop.store(false);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second Ctrl-C gets the default: a game stuck in a frame
                                    // can still be stopped
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

StopSignalGuard::~StopSignalGuard() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

bool StopSignalGuard::requested() {
    return g_stop.load();
}

} // namespace app
