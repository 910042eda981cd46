#include "app/adverts.h"

#include "engine/core/engine.h"
#include "engine/sdk/advert_stand_in.h"
#include "game/data/text_number.h"

namespace app {

void InstallAdverts(engine::Engine& engine, const AppOptions& options) {
    engine::AdvertStandIn::Settings settings;
    settings.mode = options.ads;
    settings.presentation = options.headless ? engine::AdvertStandIn::Presentation::frames
                                             : engine::AdvertStandIn::Presentation::overlay;
    engine.AddSystem<engine::AdvertService>(
        std::make_unique<engine::AdvertStandIn>(engine, settings));
}

const engine::AdvertStandIn* AdvertStandInOf(engine::Engine& engine) {
    auto* service = engine.GetSystem<engine::AdvertService>();
    return service ? dynamic_cast<const engine::AdvertStandIn*>(&service->sdk()) : nullptr;
}

nlohmann::ordered_json AdvertsDump(engine::Engine& engine, long afterFrame, long endFrame) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const engine::AdvertStandIn* standIn = AdvertStandInOf(engine);
    if (!standIn) return out;
    for (const engine::AdvertStandIn::Shown& shown : standIn->shown()) {
        // The range is open below and closed above: with 10 and 20, a show at frame 10 is skipped
        // and one at 20 is kept, so adjoining ranges never report a show twice.
        if (shown.frame <= afterFrame || shown.frame > endFrame) continue;
        // The game names each show by the advert kind it asked with.
        const auto asked = motoway::ParseInt32(shown.placement);
        // A placement that parses as an integer is written as a JSON number, and other text stays
        // a string, so "3" gives 3.
        out.push_back({{"asked", asked ? nlohmann::ordered_json(*asked)
                                       : nlohmann::ordered_json(shown.placement)},
                       {"kind", engine::AdvertStandIn::Name(shown.kind)},
                       {"outcome", engine::AdvertStandIn::Name(shown.outcome)}});
    }
    return out;
}

} // namespace app
