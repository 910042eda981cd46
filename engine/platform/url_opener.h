#pragma once
// Handing an address to the program that opens addresses on this platform (a browser, a mail
// program, the game itself for its own scheme). Never through a shell.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

/// Whether the game may pass `address` on: http://, https://, mailto: or motoway: with something
/// after the scheme, no spaces or control characters, and never a leading '-' (which the opener
/// would read as an option).
bool IsOpenableAddress(std::string_view address);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// `address` has passed IsOpenableAddress. False when the opener could not be started.
    virtual bool Open(const std::string& address) = 0;
};

/// Starts `xdg-open ADDRESS` (found on PATH) as a child process and does not wait for it;
/// children that have finished are reaped at the next Open and when the opener goes.
class XdgUrlOpener final : public UrlOpener {
public:
    XdgUrlOpener() = default;
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    bool Open(const std::string& address) override;

private:
    void ReapFinished();
    std::vector<pid_t> m_children;
};

} // namespace engine
