#pragma once
// Packs rectangles into a fixed page in rows ("shelves"). Glyphs of one size are close in height,
// so shelves waste little, and placing one is a scan of the few open shelves.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class ShelfPacker {
public:
    ShelfPacker(int width, int height) : m_width(width), m_height(height) {}

    /// Bottom-left corner of a free w x h area, or nothing when the page has no room.
    std::optional<glm::ivec2> Insert(int w, int h);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    int m_width;
    int m_height;
    int m_top = 0;
    std::vector<Shelf> m_shelves;
};

} // namespace engine
