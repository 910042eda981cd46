#pragma once
// The advertising stand-in as one run sets it up, and what it showed, for the state dump.
#include <limits>

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace engine {
class AdvertStandIn;
class Engine;
} // namespace engine

namespace app {

/// Installs the advert stand-in in the mode the options ask for: closing adverts after a few
/// frames in a headless run, showing them over the window otherwise.
void InstallAdverts(engine::Engine& engine, const AppOptions& options);
/// The engine's advertising stand-in, or null when the engine has another SDK or none.
const engine::AdvertStandIn* AdvertStandInOf(engine::Engine& engine);
/// [{asked, kind, outcome}]: every advert shown (or asked for and failed), in order; only those
/// asked for after frame `afterFrame` up to frame `endFrame` when given.
nlohmann::ordered_json AdvertsDump(engine::Engine& engine, long afterFrame = -1,
                                   long endFrame = std::numeric_limits<long>::max());

} // namespace app
