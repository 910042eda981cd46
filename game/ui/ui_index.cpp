#include "game/ui/ui_index.h"

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"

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
    loadmodel();
}

void UI_index::loadmodel() {
    const auto& bikes = DataManager::Instance(engine()).list_CarData;
    const userdata& record = game_data::Single().userdata;
    for (std::size_t listid = 0; listid < bikes.size(); ++listid) {
        const CarData& row = bikes[listid];
        for (const std::string& owned : record.hascarid)
            if (owned == row.Id)
                car_model.addmodel(row.Modelurl, IdNumber(row), static_cast<std::int32_t>(listid));
    }
}

void UI_index::addcar(std::int32_t id) {
    const CarData& row =
        DataManager::GetItemDataByIndex(DataManager::Instance(engine()).list_CarData, id);
    car_model.addmodel(row.Modelurl, IdNumber(row), id);
}

} // namespace motoway
