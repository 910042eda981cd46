/*
 * Stores a game object's tag, layer, active flag and components, and tells the engine once the
 * flag or component list has changed.
 */
#include "engine/core/game_object.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::setTag(std::string_view tag) {
    MW_ASSERT(engine().tagsAndLayers().HasTag(tag), "setTag with a tag the tag list does not hold");
    m_tag = std::string(tag);
}

void GameObject::setLayer(int layer) {
    MW_ASSERT(layer >= 0 && layer < TagsAndLayers::kLayerCount, "layer number outside 0..31");
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    // Repeating the current value stops here, so the engine hears only of real flips.
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    engine().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    MW_ASSERT(!m_destroying, "AddComponent on a destroyed object");
    c->m_gameObject = this;
    // Taken before the move below empties c.
    Component& ref = *c;
    m_components.push_back(std::move(c));
    // Comes last, so an Awake run from here can already reach its owner and be found by
    // GetComponent.
    engine().OnComponentAttached(ref);
}

} // namespace engine
