/*
 * Answers a request from a least-recently-used cache, or shapes it, lays it out and stores the
 * result.
 */
#include "engine/ui/text/text_engine.h"

#include "engine/ui/text/text_layouter.h"

namespace engine {

TextEngine::TextEngine(int atlasPageSize, std::size_t cachedLayouts)
    : m_atlas(atlasPageSize), m_shaper(m_fonts), m_capacity(cachedLayouts) {}

std::shared_ptr<const TextLayout> TextEngine::Layout(const TextRequest& request) {
    if (auto it = m_index.find(request); it != m_index.end()) {
        // Splicing moves the node without invalidating the iterator held in m_index.
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return it->second->second;
    }
    const ShapedText shaped = m_shaper.Shape(request.text, request.language);
    auto layout = std::make_shared<const TextLayout>(LayOutText(shaped, request, m_atlas));
    // Without this exit, back() below would run on an empty list.
    if (m_capacity == 0) return layout;
    if (m_entries.size() >= m_capacity) {
        // The key is read from the entry, so the index goes first.
        m_index.erase(m_entries.back().first);
        m_entries.pop_back();
    }
    m_entries.emplace_front(request, layout);
    m_index.emplace(request, m_entries.begin());
    return layout;
}

} // namespace engine
