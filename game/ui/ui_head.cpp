#include "game/ui/ui_head.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/ui/country_flags.h"
#include "game/ui/ui_event_listener.h"

namespace motoway {

namespace {

/// The component T on child `second` of child `first` of `parent`, or null.
template <class T> T* Below(engine::Transform& parent, int first, int second) {
    engine::Transform* outer = parent.GetChild(first);
    engine::Transform* inner = outer ? outer->GetChild(second) : nullptr;
    return inner ? inner->gameObject().GetComponent<T>() : nullptr;
}

} // namespace

void UI_head::Awake() {
    engine::Transform* bg = transform().GetChild(0);
    if (!bg) {
        engine::Log::Error("UI_head on '{}': the header has no children", gameObject().name());
    } else {
        headbg = bg->gameObject();
        money = Below<engine::Text>(*bg, 0, 0);
        playername = Below<engine::Text>(*bg, 1, 0);
        ranking = Below<engine::Text>(*bg, 2, 0);
        playerCountry = Below<engine::Image>(*bg, 1, 1);
    }
    if (playername_obj)
        UIEventClick::GET(*playername_obj, UIEventProxy(*this, &UI_head::changename));
    if (ranking_obj) UIEventClick::GET(*ranking_obj, UIEventProxy(*this, &UI_head::rank));
    if (list_County.empty()) list_County = LoadCountryFlags(engine().resources());
}

void UI_head::Start() {
    changeCoutry();
    nowmoney = game_data::Single().userdata.money();
}

void UI_head::rank(engine::GameObject& /*obj*/) {
    // Shows the leaderboard panel (the root's `rank`) once the menus bring it.
}

void UI_head::changename(engine::GameObject& /*obj*/) {
    // Shows the profile panel (the root's `changename`) once the menus bring it.
}

void UI_head::changeCoutry() {
    const std::int32_t country = game_data::Single().userdata.Country;
    if (country < 0 || static_cast<std::size_t>(country) >= list_County.size()) {
        engine::Log::Warning("no flag for country {} ({} flags)", country, list_County.size());
        return;
    }
    if (playerCountry) playerCountry->setSprite(list_County[static_cast<std::size_t>(country)]);
}

} // namespace motoway
