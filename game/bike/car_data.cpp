/*
 * Passes the model's anchors on once, at start; a missing race, rider or drive is skipped, and
 * nothing is retried later.
 */
#include "game/bike/car_data.h"

#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"

namespace motoway {

void car_data::Start() {
    game* race = game::Single();
    if (!race) return;
    if (race->player_bikeanimation) race->player_bikeanimation->changecar(data);
    if (race->player_forworld) race->player_forworld->changecar(cardata);
}

} // namespace motoway
