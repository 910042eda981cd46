/*
 * Turns a glyph request into a place in a texture page: a look-up by face id, pixel size and glyph
 * index, and on a miss a rasterise, pack and copy whose result is stored for good. Only the newest
 * page takes new glyphs. Pages and their packing state sit in two vectors that grow together, so
 * one index serves both. Written rectangles gather per page until ClearDirty.
 */
#include "engine/ui/text/glyph_atlas.h"

#include "engine/core/log.h"
#include "engine/ui/text/font_face.h"

namespace engine {

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    return (static_cast<std::size_t>(k.glyph) * 0x9e3779b1u) ^
           (static_cast<std::size_t>(k.size) << 40) ^ (static_cast<std::size_t>(k.face) << 52);
}

GlyphAtlas::GlyphAtlas(int pageSize, int padding) : m_pageSize(pageSize), m_padding(padding) {}

const AtlasGlyph& GlyphAtlas::Glyph(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    const Key key{face.id(), pixelSize, glyph};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    // A glyph that ends up without a page is stored too, so it is not rasterised again and the
    // warning does not repeat. References into an unordered_map survive a rehash, so earlier
    // results stay usable.
    return m_glyphs.emplace(key, Place(face, glyph, pixelSize)).first->second;
}

AtlasGlyph GlyphAtlas::Place(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    const GlyphBitmap bitmap = face.Rasterize(glyph, pixelSize);
    AtlasGlyph out;
    out.left = bitmap.left;
    out.top = bitmap.top;
    if (bitmap.width == 0 || bitmap.height == 0) return out;

    // Padding keeps linear filtering from bleeding a neighbour into the glyph's edge.
    const int w = bitmap.width + m_padding;
    const int h = bitmap.height + m_padding;
    std::optional<glm::ivec2> corner;
    if (!m_pageState.empty()) corner = m_pageState.back().packer.Insert(w, h);
    if (!corner) {
        OpenPage();
        corner = m_pageState.back().packer.Insert(w, h);
    }
    if (!corner) {
        Log::Warning("text: a {}x{} glyph does not fit a {} px atlas page", bitmap.width,
                     bitmap.height, m_pageSize);
        return out;
    }
    out.page = static_cast<int>(m_pages.size()) - 1;
    out.rect = {corner->x, corner->y, bitmap.width, bitmap.height};
    const float size = static_cast<float>(m_pageSize);
    // The rectangle leaves the padding out: x 256 and width 64 on a 1024 px page give u from 0.25
    // to 0.3125.
    out.uv = {static_cast<float>(out.rect.x) / size, static_cast<float>(out.rect.y) / size,
              static_cast<float>(out.rect.x + out.rect.width) / size,
              static_cast<float>(out.rect.y + out.rect.height) / size};

    Texture2D& texture = *m_pages.back();
    // FreeType writes the top row first; the texture keeps the bottom row first.
    for (int row = 0; row < bitmap.height; ++row) {
        // With rect.y 10 and height 3, row 0 lands on y 12 and row 2 on y 10.
        const int y = out.rect.y + bitmap.height - 1 - row;
        for (int col = 0; col < bitmap.width; ++col) {
            const std::uint8_t a =
                bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
            texture.SetPixel(out.rect.x + col, y,
                             Color(1.f, 1.f, 1.f, static_cast<float>(a) / 255.f));
        }
    }
    texture.Apply();
    m_pageState.back().dirty.push_back(out.rect);
    return out;
}

void GlyphAtlas::OpenPage() {
    // Empty pixels are clear white, not clear black, so filtering at a glyph's edge changes alpha
    // but not colour.
    m_pages.push_back(Texture2D::Create(m_pageSize, m_pageSize, Color(1.f, 1.f, 1.f, 0.f)));
    m_pages.back()->setWrap(TextureWrap::Clamp);
    m_pageState.push_back({ShelfPacker(m_pageSize, m_pageSize), {}});
}

const std::vector<PixelRect>& GlyphAtlas::dirtyRects(int page) const {
    // A static empty list gives callers a valid reference for a page that does not exist, -1
    // included.
    static const std::vector<PixelRect> none;
    if (page < 0 || page >= static_cast<int>(m_pageState.size())) return none;
    return m_pageState[static_cast<std::size_t>(page)].dirty;
}

std::size_t GlyphAtlas::dirtyRectCount() const {
    std::size_t n = 0;
    for (const Page& page : m_pageState)
        n += page.dirty.size();
    return n;
}

void GlyphAtlas::ClearDirty() {
    for (Page& page : m_pageState)
        page.dirty.clear();
}

} // namespace engine
