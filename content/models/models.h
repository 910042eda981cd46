#pragma once
// Every model template of the game: bikes, rider, traffic, road pieces, props and trophies.
// The themed scenery lives in content/themes, the effects in content/effects.
#include <memory>

#include "content/models/model_kit.h"

namespace engine {
class Engine;
}

namespace content::models {

/// The one set of shared materials every model and theme template draws with.
std::shared_ptr<const Surfaces> SharedSurfaces();

/// Registers every model template at its path in prefab_paths.h.
void RegisterModels(engine::Engine& engine);

} // namespace content::models
