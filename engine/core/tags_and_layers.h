#pragma once
// Tag names and the 32 layers (numbers and names).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TagsAndLayers {
public:
    TagsAndLayers();

    void AddTag(std::string tag);
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return m_tags; }

    /// -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    /// "" for an unnamed layer.
    const std::string& LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);
    /// Bit set of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;

    static constexpr int kLayerCount = 32;

private:
    std::vector<std::string> m_tags;
    std::array<std::string, kLayerCount> m_layers;
};

} // namespace engine
