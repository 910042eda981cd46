/*
 * Filters addresses by character and scheme, and starts xdg-open on one without waiting, keeping
 * its process id until a later sweep collects the finished child.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool IsOpenableAddress(std::string_view address) {
    if (address.empty() || address.front() == '-') return false;
    for (const char c : address) {
        // As a signed char, a UTF-8 byte such as 0xc3 would be negative and be refused as a
        // control character.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    static constexpr std::array<std::string_view, 4> kSchemes = {"http://", "https://",
                                                                 "mailto:", "motoway:"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
        return StartsWithNoCase(address, scheme) && address.size() > scheme.size();
    });
}

XdgUrlOpener::~XdgUrlOpener() {
    // Not waited for: an opener that stays until the browser closes must not hold up the exit.
    ReapFinished();
}

bool XdgUrlOpener::Open(const std::string& address) {
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the result, not in errno.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("cannot open {}: {} could not be started ({})", address, program,
                     std::strerror(error));
        return false;
    }
    m_children.push_back(child);
    return true;
}

void XdgUrlOpener::ReapFinished() {
    std::erase_if(m_children, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // A child still running gives 0 and stays listed. ECHILD means there is nothing left to
        // wait for, so the id is dropped as well.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

} // namespace engine
