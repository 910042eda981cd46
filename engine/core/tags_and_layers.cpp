/*
 * Holds a tag list without duplicates and a fixed table of layer names, where an empty name marks
 * an unnamed layer. Layer lookups scan the table from 0 upwards, and GetMask builds on them to
 * turn names into bits.
 */
#include "engine/core/tags_and_layers.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

TagsAndLayers::TagsAndLayers()
    : m_tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
    m_layers[0] = "Default";
    m_layers[1] = "TransparentFX";
    m_layers[2] = "Ignore Raycast";
    m_layers[4] = "Water";
    m_layers[5] = "UI";
}

void TagsAndLayers::AddTag(std::string tag) {
    if (!HasTag(tag)) m_tags.push_back(std::move(tag));
}

bool TagsAndLayers::HasTag(std::string_view tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

int TagsAndLayers::NameToLayer(std::string_view name) const {
    // Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
    // number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (!m_layers[static_cast<std::size_t>(i)].empty() && m_layers[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& TagsAndLayers::LayerToName(int layer) const {
    // Static, so a reference to it can outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return m_layers[static_cast<std::size_t>(layer)];
}

void TagsAndLayers::SetLayerName(int layer, std::string name) {
    MW_ASSERT(layer >= 0 && layer < kLayerCount, "layer number outside 0..31");
    m_layers[static_cast<std::size_t>(layer)] = std::move(name);
}

int TagsAndLayers::GetMask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    // "Default" and "UI" give 1 << 0 | 1 << 5, which is 33.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

} // namespace engine
