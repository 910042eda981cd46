/*
 * Copies the bike's position onto its own object each frame, leaving rotation alone.
 */
#include "game/bike/withplayer2.h"

#include "engine/core/transform.h"
#include "game/race/game.h"

namespace motoway {

void withplayer2::Update() {
    const game* race = game::Single();
    if (race && race->player) transform().setPosition(race->player->position());
}

} // namespace motoway
