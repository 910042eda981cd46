#pragma once
// The three race scenes, one per theme, with what sets each apart: its theme, the order of its
// dressed pieces, its ramps, blocks and lamp posts, its traffic models and whether its traffic
// follows the lanes.
#include <array>
#include <string_view>

#include "content/race/themed_race.h"

namespace engine {
class Engine;
}

namespace content::race {

/// The race scenes in the order of the interface root's scene list: level k plays scene
/// k modulo their number.
inline constexpr std::array<std::string_view, 3> kRaceSceneNames = {"race_coast", "race_city",
                                                                    "race_desert"};

const RaceSceneSettings& CoastRace();
const RaceSceneSettings& CityRace();
const RaceSceneSettings& DesertRace();
/// In the order of the interface root's scene list.
const std::array<const RaceSceneSettings*, 3>& AllRaceScenes();

/// Registers the race layers, the templates the scenes are built from and the scenes, with
/// the game's components on them, under their names.
void RegisterRaceContent(engine::Engine& engine);

} // namespace content::race
