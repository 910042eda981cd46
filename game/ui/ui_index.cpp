/*
 * Fills the menu's showroom from the save and the bike table, and turns a press of the play button
 * into a race start, either directly or by way of an interstitial. Each showroom entry carries two
 * numbers that need not agree: the one parsed from the row's Id and the row's index in the table.
 * The starting calls go through singletons that are checked for null, so an absent one is passed
 * over.
 */
#include "game/ui/ui_index.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/audio/music.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

namespace {

std::int32_t IdNumber(const CarData& row) {
    const std::optional<std::int32_t> id = ParseInt32(row.Id);
    if (!id)
        engine::Log::Warning("bike id '{}' is not a whole number; the showroom takes 0", row.Id);
    return id.value_or(0);
}

} // namespace

void UI_index::Awake() {
    car_model = show_model{};
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == "play")
            UIEventClick::GET(child->gameObject(), UIEventProxy(*this, &UI_index::touchplay));
    loadmodel();
}

void UI_index::touchplay(engine::GameObject&) {
    game_data& data = game_data::Single();
    if (!data.userdata.isopenadvertisement) {
        // From a counter of 0 this gives 3, which passes the threshold of 2, so that press already
        // asks for an interstitial.
        playnum += 3;
        if (playnum >= 2) {
            engine::Log::Debug("插屏广告");
            const bool shown = data.ShowInterstitial(0);
            playnum = 0;
            if (shown) {
                // The ad flow starts the race when the interstitial is over.
                if (music* sounds = music::Single()) sounds->stop();
                return;
            }
        }
    }
    play();
}

void UI_index::play() {
    if (game* race = game::Single()) race->gamestart();
    if (UI_core* core = UI_core::Single()) core->gamestart();
    music::PlayIfAny(musicclass::kaishi, false);
}

void UI_index::loadmodel() {
    const auto& bikes = DataManager::Instance(engine()).list_CarData;
    const userdata& record = game_data::Single().userdata;
    // The table drives the outer loop, so the order of hascarid in the save does not matter. An
    // owned id with no row in the table adds nothing.
    for (std::size_t listid = 0; listid < bikes.size(); ++listid) {
        const CarData& row = bikes[listid];
        for (const std::string& owned : record.hascarid)
            if (owned == row.Id)
                car_model.addmodel(row.Modelurl, IdNumber(row), static_cast<std::int32_t>(listid));
    }
}

// Here id is a row index, unlike the row's own Id, which is text.
void UI_index::addcar(std::int32_t id) {
    const CarData& row =
        DataManager::GetItemDataByIndex(DataManager::Instance(engine()).list_CarData, id);
    car_model.addmodel(row.Modelurl, IdNumber(row), id);
}

} // namespace motoway
