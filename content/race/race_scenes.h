#pragma once
// The three race scenes, one per theme, with what sets each apart: its theme, the order of its
// dressed pieces, its ramps, blocks and lamp posts, its traffic models and whether its traffic
// follows the lanes.
#include <array>

#include "content/race/themed_race.h"

namespace engine {
class Engine;
}

namespace content::race {

const RaceSceneSettings& CoastRace();
const RaceSceneSettings& CityRace();
const RaceSceneSettings& DesertRace();
/// In the order of the interface root's scene list.
const std::array<const RaceSceneSettings*, 3>& AllRaceScenes();

/// Registers the race layers and templates the scenes are built from.
void RegisterRaceContent(engine::Engine& engine);

} // namespace content::race
