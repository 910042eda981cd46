/*
 * Keeps a cyclic selection over the owned bikes. Stepping moves the index and then showmodel
 * copies the entry's table row into the save and refreshes a running race.
 */
#include "game/ui/show_model.h"

#include "game/data/game_data.h"
#include "game/race/game.h"

namespace motoway {

void show_model::last() {
    if (modellist.empty()) return;
    nowid -= 1;
    // With three entries, stepping back from 0 gives −1, which becomes 2.
    if (nowid < 0) nowid = static_cast<std::int32_t>(modellist.size()) - 1;
    showmodel();
}

void show_model::next() {
    if (modellist.empty()) return;
    nowid += 1;
    if (nowid >= static_cast<std::int32_t>(modellist.size())) nowid = 0;
    showmodel();
}

void show_model::showmodel() {
    // Covers direct calls while the list is empty and nowid is −1.
    if (nowid < 0 || nowid >= static_cast<std::int32_t>(modellist.size())) return;
    game_data::Single().userdata.usecar = modellist[static_cast<std::size_t>(nowid)].listid;
    if (game* race = game::Single()) race->changecar();
}

void show_model::addmodel(const std::string& /*url*/, std::int32_t id, std::int32_t listid) {
    modellist.push_back({id, listid});
    nowid = static_cast<std::int32_t>(modellist.size()) - 1;
    game_data::Single().userdata.usecar = listid;
}

} // namespace motoway
