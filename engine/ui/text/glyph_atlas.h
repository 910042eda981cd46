#pragma once
// Every glyph the interface has shown, rasterised once and packed into square pages (white with
// the glyph's coverage as alpha). Each new glyph marks the rectangle it wrote, so an upload can
// send only that part; a full page opens the next one. CPU only: headless runs need no GPU.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "engine/ui/text/shelf_packer.h"

namespace engine {

class FontFace;

/// Pixels of a page: x, y from the bottom-left, width, height.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct AtlasGlyph {
    /// -1 for a glyph that draws nothing (a space).
    int page = -1;
    PixelRect rect;
    /// Texture coordinates: u0, v0 (bottom-left), u1, v1.
    glm::vec4 uv{0.f};
    /// Bitmap corner relative to the pen on the baseline: left edge, top edge (y up).
    int left = 0;
    int top = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int padding = 1);

    /// The glyph at `pixelSize`, rasterised and packed the first time it is asked for.
    const AtlasGlyph& Glyph(const FontFace& face, std::uint32_t glyph, int pixelSize);

    int pageSize() const { return m_pageSize; }
    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return m_pages; }
    /// Glyphs known, drawable or not.
    std::size_t glyphCount() const { return m_glyphs.size(); }
    /// Rectangles written since the last ClearDirty, in the order they were written.
    const std::vector<PixelRect>& dirtyRects(int page) const;
    std::size_t dirtyRectCount() const;
    /// After an upload has sent the dirty parts.
    void ClearDirty();

private:
    struct Key {
        int face;
        int size;
        std::uint32_t glyph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Page {
        ShelfPacker packer;
        std::vector<PixelRect> dirty;
    };
    AtlasGlyph Place(const FontFace& face, std::uint32_t glyph, int pixelSize);
    void OpenPage();

    int m_pageSize;
    int m_padding;
    std::unordered_map<Key, AtlasGlyph, KeyHash> m_glyphs;
    std::vector<std::shared_ptr<Texture2D>> m_pages;
    std::vector<Page> m_pageState;
};

} // namespace engine
