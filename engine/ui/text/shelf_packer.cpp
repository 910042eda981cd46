#include "engine/ui/text/shelf_packer.h"

namespace engine {

std::optional<glm::ivec2> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > m_width || h > m_height) return std::nullopt;
    // The lowest shelf that takes the rectangle without leaving more than a third of it empty;
    // once the page has no height left for a new shelf, any shelf with room will do.
    const auto pick = [&](bool snug) {
        Shelf* best = nullptr;
        for (Shelf& shelf : m_shelves) {
            if (shelf.height < h || shelf.used + w > m_width) continue;
            if (snug && h * 3 < shelf.height * 2) continue;
            if (best == nullptr || shelf.height < best->height) best = &shelf;
        }
        return best;
    };
    Shelf* best = pick(true);
    if (best == nullptr && m_top + h <= m_height) {
        m_shelves.push_back({m_top, h, 0});
        m_top += h;
        best = &m_shelves.back();
    }
    if (best == nullptr) best = pick(false);
    if (best == nullptr) return std::nullopt;
    const glm::ivec2 corner{best->used, best->y};
    best->used += w;
    return corner;
}

} // namespace engine
