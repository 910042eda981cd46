#pragma once
// A laid-out text: one quad per visible glyph, in pixels relative to the box's bottom-left
// corner (x right, y up, as textures and sprites count), with the atlas page and texture
// rectangle to draw it from.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct GlyphQuad {
    /// xMin, yMin, xMax, yMax.
    glm::vec4 rect{0.f};
    /// u0, v0, u1, v1 on the page.
    glm::vec4 uv{0.f};
    int page = 0;
    /// FontFace::id() of the face that drew it.
    int face = 0;
    /// Index of the glyph's first character among the text's code points.
    std::uint32_t character = 0;
};

struct TextLayout {
    /// Left to right within a line, lines from the top.
    std::vector<GlyphQuad> quads;
    /// Width of the widest line and height of all lines, in pixels.
    glm::vec2 size{0.f};
    /// The size used: the request's, or the one best fit chose.
    int fontSize = 0;
    int lineCount = 0;
};

} // namespace engine
