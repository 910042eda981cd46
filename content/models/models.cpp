#include "content/models/models.h"

#include "content/models/bike_models.h"
#include "content/models/rider_model.h"
#include "content/models/road_models.h"
#include "content/models/traffic_models.h"
#include "content/models/trophy_models.h"
#include "engine/core/engine.h"

namespace content::models {

std::shared_ptr<const Surfaces> SharedSurfaces() {
    // Materials hold no engine state, so every engine of the process can share one set (and
    // tests that make many engines do not rebuild it).
    static const std::shared_ptr<const Surfaces> surfaces = Surfaces::Make();
    return surfaces;
}

void RegisterModels(engine::Engine& engine) {
    const std::shared_ptr<const Surfaces> surfaces = SharedSurfaces();
    RegisterBikes(engine, surfaces);
    RegisterRider(engine, surfaces);
    RegisterTraffic(engine, surfaces);
    RegisterRoadProps(engine, surfaces);
    RegisterTrophies(engine);
}

} // namespace content::models
