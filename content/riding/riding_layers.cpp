/*
 * Sets up the tags and layer names in the engine and moves whole object trees onto a layer.
 */
#include "content/riding/riding_layers.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace content::riding {

void RegisterRidingTagsAndLayers(engine::Engine& engine) {
    engine::TagsAndLayers& tl = engine.tagsAndLayers();
    for (std::string_view t : tag::kAll)
        tl.AddTag(std::string(t));
    tl.SetLayerName(kBikeLayer, std::string(kBikeLayerName));
    tl.SetLayerName(kRiderLayer, std::string(kRiderLayerName));
}

// Visits the children present at the time of the call; objects attached later keep their own layer
// until it is called again.
void SetLayerRecursively(engine::GameObject& root, int layer) {
    root.setLayer(layer);
    for (engine::Transform* child : root.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

} // namespace content::riding
