#pragma once
// The one door the interface's Text widget goes through: fonts, shaping, layout and the glyph
// atlas, with the last laid-out results kept by request, so a label that did not change costs a
// hash look-up and a timer that changes every frame shapes only its few characters.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/ui/text/font_library.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_request.h"
#include "engine/ui/text/text_shaper.h"

namespace engine {

class TextEngine {
public:
    /// `cachedLayouts` results are kept; the least recently asked for goes first.
    explicit TextEngine(int atlasPageSize = 1024, std::size_t cachedLayouts = 256);

    /// The same request gives the same shared result until it drops out of the cache.
    std::shared_ptr<const TextLayout> Layout(const TextRequest& request);

    FontLibrary& fonts() { return m_fonts; }
    GlyphAtlas& atlas() { return m_atlas; }
    TextShaper& shaper() { return m_shaper; }
    std::size_t cachedLayoutCount() const { return m_entries.size(); }

private:
    using Entry = std::pair<TextRequest, std::shared_ptr<const TextLayout>>;

    FontLibrary m_fonts;
    GlyphAtlas m_atlas;
    TextShaper m_shaper;
    std::size_t m_capacity;
    // Most recent at the front; the index points into the list.
    std::list<Entry> m_entries;
    std::unordered_map<TextRequest, std::list<Entry>::iterator, TextRequestHash> m_index;
};

} // namespace engine
