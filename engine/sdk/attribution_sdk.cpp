#include "engine/sdk/attribution_sdk.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/descriptor_write.h"

namespace engine {

std::string_view AttributionFile::NameOf(std::string_view token) const {
    for (const auto& [name, known] : m_settings.eventNames)
        if (known == token) return name;
    return {};
}

void AttributionFile::trackEvent(const AttributionEvent& event) {
    m_events.push_back({std::string(NameOf(event.token())), event});
    if (m_settings.file.empty()) return;

    nlohmann::ordered_json line;
    const std::string& name = m_events.back().name;
    line["event"] = name.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(name);
    line["token"] = event.token();
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters())
        line["parameters"][key] = value;
    // Parameters are whatever the game was handed (a deep link, a name): never let bad UTF-8
    // stop the line from being written.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // One append per event: a line is never interleaved with another or cut by a crash between
    // two writes of ours.
    const int fd = ::open(m_settings.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && WriteAllTo(fd, text);
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!written && !m_warned) {
        m_warned = true;
        Log::Warning("attribution: cannot write '{}': {}; events are kept in memory only",
                     m_settings.file.string(), std::strerror(error));
    }
}

} // namespace engine
