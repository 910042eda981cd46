#pragma once
// The race of the loaded race scene in the state dump: its state, distances, time and fuel, and
// how the bike is doing.
#include <nlohmann/json.hpp>

namespace app {

/// Null while no race scene is loaded.
nlohmann::ordered_json RaceDump(double timeScale);

} // namespace app
