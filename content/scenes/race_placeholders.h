#pragma once
// The race scenes, one per theme: the riding test scene (riding/race_scene.h) in each theme's
// look with the game's riding components on it, the race controller in its waiting state. The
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
