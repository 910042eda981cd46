#pragma once
// The game's reporting, as one run sets it up: the HTTP client the log server's documents go
// through and the attribution file, both left out with --no-telemetry; where the documents go;
// and what was reported, for the state dump.
#include <nlohmann/json.hpp>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

/// The file beside the save that the attribution stand-in appends its events to.
inline constexpr const char* kAttributionFileName = "attribution.jsonl";

/// Installs the HTTP client and the attribution stand-in, unless reports are off.
void InstallTelemetry(engine::Engine& engine, const AppOptions& options);
/// Points the first scene's telemetry client at the run's log server (after the scene is built,
/// before its first frame).
void AimTelemetry(engine::Engine& engine, const AppOptions& options);
/// {"attribution": [{name, token, parameters}], "logServer": [{url, body}]}: what this run
/// reported, in order.
nlohmann::ordered_json TelemetryDump(engine::Engine& engine);

} // namespace app
