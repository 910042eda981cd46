/*
 * Builds the JSON for the race in progress and for the last one that ended, reading the game's
 * singletons without changing them. Both functions give JSON null when there is nothing to tell,
 * and keys keep the order written here.
 */
#include "app/race_dump.h"

#include <cmath>

#include "app/adverts.h"
#include "engine/core/transform.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"

namespace app {

nlohmann::ordered_json RaceDump(double timeScale) {
    const motoway::game* race = motoway::game::Single();
    if (!race) return nullptr;
    nlohmann::ordered_json dump = {
        {"state", static_cast<int>(race->state())},
        {"nowdistance", race->nowdistance},
        {"maxdistance", race->maxdistance},
        {"nowlasttime", race->nowlasttime},
        {"fuel", race->fuel},
        {"timeScale", timeScale},
    };
    // The bike's parts may be missing while the race object exists; their keys are then left out,
    // so readers must not count on them.
    if (const motoway::forworld_drive* drive = race->player_forworld.get()) {
        dump["speed"] = drive->speed;
        dump["bufflever"] = drive->bufflever;
        dump["isdrive"] = drive->isdrive;
    }
    if (const engine::Transform* bike = race->player.get()) {
        const engine::Vector3 p = bike->position();
        dump["position"] = {p.x, p.y, p.z};
    }
    return dump;
}

nlohmann::ordered_json LastRaceDump(engine::Engine& engine) {
    const motoway::UI_core* core = motoway::UI_core::Single();
    if (!core || !core->lastRace) return nullptr;
    const motoway::LastRace& last = *core->lastRace;
    // Seconds are rounded to six decimals: 12.34567891 is written as 12.345679. The two frame
    // numbers limit the adverts to this race's.
    return {
        {"state", static_cast<int>(last.state)},
        {"nowlasttime", last.nowlasttime},
        {"pastFinish", last.pastFinish},
        {"crashes", last.crashes},
        {"level", last.level},
        {"seconds", std::round(last.seconds * 1e6) / 1e6},
        {"stars", last.stars},
        {"moneynum", last.moneynum},
        {"addmoney", last.addmoney},
        {"reaulemoney", last.reaulemoney},
        {"adverts", AdvertsDump(engine, last.afterFrame, last.endFrame)},
    };
}

} // namespace app
