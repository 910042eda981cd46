/*
 * Fills and closes a message pop-up. Awake wires the close controls to one handler, and the
 * creator then calls successBuy or notmoney to choose the message. For a purchase, a display copy
 * of the bike's model is placed next to the body text and moved to the interface layer.
 */
#include "game/ui/ui_bullerframe.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/data/data_manager.h"
#include "game/data/text_ids.h"
#include "game/race/bike_model_data.h"
#include "game/ui/ui_car.h"
#include "game/ui/ui_event_listener.h"
#include "game/ui/ui_text.h"

namespace motoway {

namespace {

void ShowText(const engine::Ref<UI_text>& label, std::string_view id) {
    if (label) label->set_texid(std::string(id));
}

} // namespace

void UI_bullerframe::Awake() {
    // One proxy serves all three controls, and controls left unset are skipped.
    const UIEventProxy closer(*this, &UI_bullerframe::close);
    for (const auto& control : {backgroundd, back, button})
        if (control) UIEventClick::GET(*control, closer);
}

void UI_bullerframe::successBuy(std::int32_t carid) {
    ShowText(headtex, text_ids::kPurchaseTitle);
    ShowText(bodytex, text_ids::kPurchaseBody);
    ShowText(buttontex, text_ids::kOk);

    // Here carid is a row index into the bike table, not the bike's Id.
    const CarData& row =
        DataManager::GetItemDataByIndex(DataManager::Instance(engine()).list_CarData, carid);
    const engine::Prefab* model = engine().resources().Load(row.Modelurl);
    // The texts are already set, so the message still shows without a model.
    if (!model) {
        engine::Log::Error("no bike model template at '{}' (bike '{}')", row.Modelurl, row.Id);
        return;
    }
    // Sharing the body's parent makes the model's placement below relative to it. Without a body
    // text the copy gets no parent.
    engine::Transform* holder = bodytex ? bodytex->transform().parent() : nullptr;
    engine::GameObject& copy = engine().Instantiate(*model, holder);
    // The copy is only for display, so its BikeModelData component is removed.
    if (auto* data = copy.GetComponent<BikeModelData>()) engine().Destroy(*data);
    engine::Transform& t = copy.transform();
    t.setLocalScale(engine::Vector3(600.f));
    t.setLocalPosition(engine::Vector3(0.f, 100.f, -100.f));
    t.setLocalEulerAngles(engine::Vector3(0.f, 90.f, 0.f));
    UI_car::changelayer(copy, kInterfaceLayer);
}

void UI_bullerframe::notmoney() {
    ShowText(headtex, text_ids::kNotEnoughMoney);
    ShowText(bodytex, text_ids::kNotEnoughMoney);
    ShowText(buttontex, text_ids::kOk);
}

void UI_bullerframe::close(engine::GameObject& /*obj*/) {
    engine().Destroy(gameObject());
}

} // namespace motoway
