#pragma once
// The game's components put onto a race scene built by BuildThemedRace: the race controller
// with its car templates, road builder, weather and lane setting; the riding work's components
// on the bike, rider, camera rig and sounds; the road builder with its pieces, blocker and
// run-out; a lane path on every piece; an impactor of its recorded kind on every knockable; the
// weather's two effects; the traffic spawner with the fuel can to drop. The templates carry their
// own components (race_templates): the game copies a template by rebuilding it, so nothing added to
// it here would survive the copy.
#include "content/race/themed_race.h"

namespace engine {
class Engine;
}

namespace motoway {
class game;
}

namespace content::race {

/// Attaches the components; returns the race controller.
motoway::game& AttachThemedRaceComponents(engine::Engine& engine, ThemedRaceParts& parts);

/// Builds the scene of `settings` with its components attached.
ThemedRaceParts BuildWiredRace(engine::Engine& engine, const RaceSceneSettings& settings);

} // namespace content::race
