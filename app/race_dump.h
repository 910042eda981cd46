#pragma once
// The race of the loaded race scene in the state dump: its state, distances, time and fuel, and
// how the bike is doing; and how the last race ended, which the interface root keeps.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

/// Null while no race scene is loaded.
nlohmann::ordered_json RaceDump(double timeScale);
/// How the race that ended last came out (state, nowlasttime, pastFinish, crashes, level,
/// seconds, the results' stars and money, the adverts of that race); null before any race has
/// ended.
nlohmann::ordered_json LastRaceDump(engine::Engine& engine);

} // namespace app
