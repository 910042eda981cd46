/*
 * Names the race layers on top of the riding ones and sets which pairs collide; without a physics
 * world the second step does nothing.
 */
#include "content/race/race_layers.h"

#include <string>

#include "content/riding/riding_layers.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"

namespace content::race {

void RegisterRaceLayers(engine::Engine& engine) {
    riding::RegisterRidingTagsAndLayers(engine);
    engine::TagsAndLayers& tl = engine.tagsAndLayers();
    tl.SetLayerName(kTrafficLayer, std::string(kTrafficLayerName));
    tl.SetLayerName(kPickupLayer, std::string(kPickupLayerName));
}

void ApplyRaceLayerMatrix(engine::Engine& engine) {
    auto* world = engine.GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    // A thrown rider must not tangle with the bike he fell off.
    world->IgnoreLayerCollision(riding::kBikeLayer, riding::kRiderLayer);
    // The last argument is false for the bike layer alone, which also lifts an earlier ignore of
    // that pair. The can layer itself is included, so cans ignore each other.
    for (int layer = 0; layer < engine::PhysicsSettings::kLayerCount; ++layer)
        world->IgnoreLayerCollision(kPickupLayer, layer, layer != riding::kBikeLayer);
}

} // namespace content::race
