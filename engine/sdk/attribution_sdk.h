#pragma once
// The install-attribution SDK as the game sees it: events named by a token, each with text
// parameters in the order they were added, tracked one at a time. AttributionSdk is the one
// interface a real SDK would sit behind; AttributionFile is the desktop stand-in.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

/// One event: its token and its callback parameters, in the order they were added.
class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : m_token(std::move(token)) {}

    void addCallbackParameter(std::string key, std::string value) {
        m_parameters.emplace_back(std::move(key), std::move(value));
    }
    const std::string& token() const { return m_token; }
    const std::vector<std::pair<std::string, std::string>>& parameters() const {
        return m_parameters;
    }

private:
    std::string m_token;
    std::vector<std::pair<std::string, std::string>> m_parameters;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void trackEvent(const AttributionEvent& event) = 0;
};

/// Appends one JSON line per event to a file and keeps every event in memory (for tests and
/// the state dump). A line reads
///     {"event":"open","token":"o2h9ly","parameters":{"id":"3"}}
/// with "event" the name the token stands for (null for a token nobody named). A file that
/// cannot be written costs one warning; the events are still kept.
class AttributionFile final : public AttributionSdk {
public:
    struct Settings {
        std::filesystem::path file;                                  ///< empty: memory only
        std::vector<std::pair<std::string, std::string>> eventNames; ///< (name, token)
    };
    struct Tracked {
        std::string name; ///< empty when the token has no name
        AttributionEvent event;
    };

    explicit AttributionFile(Settings settings) : m_settings(std::move(settings)) {}

    void trackEvent(const AttributionEvent& event) override;
    const std::vector<Tracked>& events() const { return m_events; }
    /// The name `token` stands for, or empty.
    std::string_view NameOf(std::string_view token) const;

private:
    Settings m_settings;
    std::vector<Tracked> m_events;
    bool m_warned = false;
};

/// Holds the engine's attribution SDK, so the game finds it with GetSystem<AttributionService>.
class AttributionService final : public EngineSystem {
public:
    explicit AttributionService(std::unique_ptr<AttributionSdk> sdk) : m_sdk(std::move(sdk)) {}
    AttributionSdk& sdk() { return *m_sdk; }

private:
    std::unique_ptr<AttributionSdk> m_sdk;
};

} // namespace engine
