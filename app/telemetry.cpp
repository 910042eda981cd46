/*
 * Sets up the reporting of a run and reads back what it reported. InstallTelemetry adds the HTTP
 * and attribution systems, AimTelemetry hands the log server address to the client once that
 * exists, and TelemetryDump later collects the events and documents the two have kept. Each step
 * copes with its service being absent.
 */
#include "app/telemetry.h"

#include <motoway/build_settings.h>

#include "engine/core/engine.h"
#include "engine/net/http_service.h"
#include "engine/platform/platform_services.h"
#include "engine/sdk/attribution_sdk.h"
#include "game/services/log_server_manager.h"

namespace app {

void InstallTelemetry(engine::Engine& engine, const AppOptions& options) {
    if (!options.telemetry) return;
    engine.AddSystem<engine::HttpService>(engine.mainThread());

    engine::AttributionFile::Settings settings;
    settings.file = engine.platform().dataFolder() / kAttributionFileName;
    // The build's event names and tokens are handed over so that a tracked event can be listed by
    // name; `settings` must be complete before it is moved below.
    for (const auto& [name, token] : motoway::build_settings::kEventTokens)
        settings.eventNames.emplace_back(name, token);
    engine.AddSystem<engine::AttributionService>(
        std::make_unique<engine::AttributionFile>(std::move(settings)));
}

// Does not look at `options.telemetry`: the address is set whenever the client exists, even with
// reports off.
void AimTelemetry(engine::Engine&, const AppOptions& options) {
    if (auto* telemetry = motoway::LogServerManager::Instance())
        telemetry->url = options.logServerUrl;
}

// Both arrays are created up front, so a run without reports gives two empty lists, not missing
// members.
nlohmann::ordered_json TelemetryDump(engine::Engine& engine) {
    nlohmann::ordered_json out = {{"attribution", nlohmann::ordered_json::array()},
                                  {"logServer", nlohmann::ordered_json::array()}};
    // Only the file-backed SDK has an event list to read; with another SDK behind the service the
    // cast gives null and the list stays empty.
    if (auto* service = engine.GetSystem<engine::AttributionService>())
        if (auto* file = dynamic_cast<engine::AttributionFile*>(&service->sdk()))
            for (const engine::AttributionFile::Tracked& tracked : file->events()) {
                // Starts as an object so that an event without parameters dumps {} and not null.
                // If a key repeats, the last value wins.
                nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
                for (const auto& [key, value] : tracked.event.parameters())
                    parameters[key] = value;
                // An event with no name is written with a null name, and its token still
                // identifies it.
                out["attribution"].push_back(
                    {{"name", tracked.name.empty() ? nlohmann::ordered_json(nullptr)
                                                   : nlohmann::ordered_json(tracked.name)},
                     {"token", tracked.event.token()},
                     {"parameters", std::move(parameters)}});
            }
    if (auto* telemetry = motoway::LogServerManager::Instance())
        for (const auto& sent : telemetry->sentDocuments())
            out["logServer"].push_back({{"url", sent.url}, {"body", sent.body}});
    return out;
}

} // namespace app
