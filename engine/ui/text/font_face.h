#pragma once
// One face of a font file (a .ttc collection holds several): HarfBuzz shapes with it at one unit
// per font unit, so a shaped string serves every pixel size; FreeType rasterises its glyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace engine {

struct TextLibraries;

/// A rasterised glyph: 8-bit coverage, top row first, placed by its bearing from the pen position
/// on the baseline (left edge at +left, top edge at +top, y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    /// nullptr when the file cannot be read or has no face `index`.
    static std::unique_ptr<FontFace> Open(const TextLibraries& text, FT_LibraryRec_* freetype,
                                          const std::string& file, int index, std::string family,
                                          int id);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Unique within its FontLibrary; part of the glyph atlas key.
    int id() const { return m_id; }
    const std::string& family() const { return m_family; }
    const std::string& file() const { return m_file; }
    int index() const { return m_index; }

    bool HasGlyph(char32_t codepoint) const;
    /// Shaping font whose scale is the font's units per em.
    hb_font_t* shapingFont() const { return m_font; }
    float unitsPerEm() const { return m_unitsPerEm; }
    /// Line metrics in ems (descender is negative).
    float ascender() const { return m_ascender; }
    float descender() const { return m_descender; }
    float lineGap() const { return m_lineGap; }

    GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize) const;

private:
    FontFace() = default;

    const TextLibraries* m_text = nullptr;
    int m_id = 0;
    int m_index = 0;
    std::string m_family;
    std::string m_file;
    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    FT_FaceRec_* m_rasterFace = nullptr;
    float m_unitsPerEm = 1000.f;
    float m_ascender = 0.8f;
    float m_descender = -0.2f;
    float m_lineGap = 0.f;
};

} // namespace engine
