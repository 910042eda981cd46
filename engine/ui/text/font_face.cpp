/*
 * Opens the same face of a font file twice, once in HarfBuzz for shaping and once in FreeType for
 * drawing, so a glyph index from one is valid in the other. Open fills the object step by step and
 * returns null on failure, leaving the destructor to release whatever was already made. The
 * library table and the FreeType library passed in must outlive the face.
 */
#include "engine/ui/text/font_face.h"

#include <cstring>

#include "engine/ui/text/text_libraries.h"

namespace engine {

std::unique_ptr<FontFace> FontFace::Open(const TextLibraries& text, FT_LibraryRec_* freetype,
                                         const std::string& file, int index, std::string family,
                                         int id) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->m_text = &text;
    face->m_id = id;
    face->m_index = index;
    face->m_family = std::move(family);
    face->m_file = file;
    if (text.FT_New_Face(freetype, file.c_str(), index, &face->m_rasterFace) != 0) {
        // Keeps the destructor from closing a face that was never opened.
        face->m_rasterFace = nullptr;
        return nullptr;
    }
    // The blob maps the file, so a 20 MB collection costs address space, not memory.
    face->m_blob = text.hb_blob_create_from_file_or_fail(file.c_str());
    if (face->m_blob == nullptr) return nullptr;
    face->m_face = text.hb_face_create(face->m_blob, static_cast<unsigned>(index));
    face->m_font = text.hb_font_create(face->m_face);
    const unsigned upem = text.hb_face_get_upem(face->m_face);
    // A zero would break the divisions below, so 1000 stands in for it.
    face->m_unitsPerEm = static_cast<float>(upem == 0 ? 1000 : upem);
    text.hb_font_set_scale(face->m_font, static_cast<int>(face->m_unitsPerEm),
                           static_cast<int>(face->m_unitsPerEm));

    hb_font_extents_t extents{};
    // The extents come in font units because of the scale set above: an ascender of 900 at 1000
    // units per em becomes 0.9. If the font has none, the defaults in the class remain.
    if (text.hb_font_get_h_extents(face->m_font, &extents)) {
        face->m_ascender = static_cast<float>(extents.ascender) / face->m_unitsPerEm;
        face->m_descender = static_cast<float>(extents.descender) / face->m_unitsPerEm;
        face->m_lineGap = static_cast<float>(extents.line_gap) / face->m_unitsPerEm;
    }
    return face;
}

FontFace::~FontFace() {
    // Released in the reverse order of creation, each only if Open got that far.
    if (m_font != nullptr) m_text->hb_font_destroy(m_font);
    if (m_face != nullptr) m_text->hb_face_destroy(m_face);
    if (m_blob != nullptr) m_text->hb_blob_destroy(m_blob);
    if (m_rasterFace != nullptr) m_text->FT_Done_Face(m_rasterFace);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph shape, so it counts as absent.
    return m_text->hb_font_get_nominal_glyph(m_font, codepoint, &glyph) && glyph != 0;
}

// Returns an empty bitmap on failure and also for glyphs with no ink, such as a space; callers
// cannot tell the two apart. The pixel size is set on the shared FreeType face at each call, so
// none carries over from the last one.
GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, int pixelSize) const {
    GlyphBitmap out;
    if (pixelSize <= 0 ||
        m_text->FT_Set_Pixel_Sizes(m_rasterFace, 0, static_cast<FT_UInt>(pixelSize)))
        return out;
    // Light hinting snaps only vertically, so the glyph keeps the advance it was shaped with.
    if (m_text->FT_Load_Glyph(m_rasterFace, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return out;
    // The slot is reused by the next glyph load, so the pixels are copied out below.
    const FT_GlyphSlot slot = m_rasterFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Source rows lie pitch bytes apart and may be padded, while the output is packed. With
        // width 13 and pitch 16, row 2 is read from byte 32 and written at byte 26.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&out.coverage[static_cast<std::size_t>(row) * out.width], src,
                    static_cast<std::size_t>(out.width));
    }
    return out;
}

} // namespace engine
