#pragma once
// Stand-in race scenes until the real ones (road builder, traffic, race controller) exist: a
// stretch of a theme's road under its sky and sun, a bike parked at the start, and the main
// camera behind it where the chase camera waits, and the race controller in its waiting state. The
// interface root's scene list names them.
#include <array>
#include <string_view>

namespace engine {
class Engine;
}

namespace content::scenes {

/// The race scenes in the order of the interface root's scene list: level k plays scene
/// k modulo their number.
inline constexpr std::array<std::string_view, 3> kRaceSceneNames = {"race_coast", "race_city",
                                                                    "race_desert"};

void RegisterRacePlaceholders(engine::Engine& engine);

} // namespace content::scenes
