/*
 * Gives each bike path still without a template one that adds nothing to the object it is handed.
 */
#include "content/bike_placeholders.h"

#include <string>

#include "engine/core/engine.h"

namespace content {

void RegisterBikePlaceholders(engine::Engine& engine) {
    engine::Resources& resources = engine.resources();
    for (std::string_view path : kBikeModelPaths)
        if (!resources.Has(path)) resources.Register(std::string(path), [](engine::GameObject&) {});
}

} // namespace content
