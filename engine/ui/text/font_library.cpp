/*
 * Finds installed fonts for each script role through fontconfig and opens them as FontFace
 * objects. FallbackChain picks the roles for a language and asks Face for each; Face runs Find
 * once per role and keeps the result in a slot. Find tries the role's families in order, using
 * ListRegular to locate a file and FontFace::Open to load it. The library owns the faces, so the
 * pointers it hands out last only as long as it does.
 */
#include "engine/ui/text/font_library.h"

#include "engine/core/log.h"
#include "engine/ui/text/text_libraries.h"

namespace engine {

namespace {

struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Families are in order of preference. Every real role needs at least one, because Find names the
// first in its warning.
std::vector<const char*> FamiliesFor(FontRole role) {
    switch (role) {
    case FontRole::Latin:
        return {"Noto Sans"};
    case FontRole::Arabic:
        return {"Noto Naskh Arabic", "Noto Sans Arabic"};
    case FontRole::ChineseCjk:
        return {"Noto Sans CJK SC"};
    case FontRole::JapaneseCjk:
        return {"Noto Sans CJK JP"};
    case FontRole::KoreanCjk:
        return {"Noto Sans CJK KR"};
    case FontRole::Count:
        break;
    }
    return {};
}

// fontconfig's matcher always answers with something, so a missing Naskh would quietly become
// another font; listing the exact family instead tells "absent" from "present".
bool ListRegular(const TextLibraries& text, FcConfig* config, const char* family, FontFile& out) {
    FcPattern* pattern = text.FcPatternCreate();
    text.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    text.FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    text.FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Listed fonts carry only the properties named here, so width and variable must be requested
    // for the filter below to see them. The null ends the argument list.
    FcObjectSet* objects = text.FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WIDTH, FC_VARIABLE, nullptr);
    FcFontSet* fonts = text.FcFontList(config, pattern, objects);
    bool found = false;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        // These defaults stand when a font does not state the property, so it passes as normal
        // width and not variable.
        int width = FC_WIDTH_NORMAL;
        FcBool variable = FcFalse;
        if (text.FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        text.FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        text.FcPatternGetInteger(fonts->fonts[i], FC_WIDTH, 0, &width);
        text.FcPatternGetBool(fonts->fonts[i], FC_VARIABLE, 0, &variable);
        if (width != FC_WIDTH_NORMAL || variable) continue;
        // The file pointer belongs to the font set, so the path is copied into a string before the
        // set is destroyed below.
        out = {reinterpret_cast<const char*>(file), index, family};
        found = true;
    }
    if (fonts != nullptr) text.FcFontSetDestroy(fonts);
    text.FcObjectSetDestroy(objects);
    text.FcPatternDestroy(pattern);
    return found;
}

FontRole CjkRole(CjkRegion region) {
    switch (region) {
    case CjkRegion::Japanese:
        return FontRole::JapaneseCjk;
    case CjkRegion::Korean:
        return FontRole::KoreanCjk;
    case CjkRegion::Chinese:
        break;
    }
    return FontRole::ChineseCjk;
}

} // namespace

FontLibrary::FontLibrary() : FontLibrary(LoadTextLibraries()) {}

FontLibrary::FontLibrary(const TextLibraries* text) : m_text(text) {
    if (m_text == nullptr) return; // the loader has said why, once
    if (m_text->FT_Init_FreeType(&m_freetype) != 0) {
        // A null handle makes Find give up for every role and the destructor skip the shutdown.
        m_freetype = nullptr;
        Log::Error("text: FreeType could not start; no text will show");
    }
}

FontLibrary::~FontLibrary() {
    // Faces must close before FreeType does, since shutting the library down frees any face still
    // open and their destructors would then touch freed memory.
    for (Slot& slot : m_slots)
        slot.face.reset();
    if (m_fontconfig != nullptr) m_text->FcConfigDestroy(m_fontconfig);
    if (m_freetype != nullptr) m_text->FT_Done_FreeType(m_freetype);
}

FontFace* FontLibrary::Face(FontRole role) {
    Slot& slot = m_slots[static_cast<std::size_t>(role)];
    if (!slot.looked) {
        // Marked before the search and whatever its outcome, so a missing font is searched for and
        // warned about once, not at each request.
        slot.looked = true;
        // The role's number doubles as the face id, which keeps ids unique within the library.
        slot.face = Find(role, static_cast<int>(role));
    }
    return slot.face.get();
}

std::unique_ptr<FontFace> FontLibrary::Find(FontRole role, int id) {
    if (m_freetype == nullptr) return nullptr;
    // A configuration of our own, rather than fontconfig's process-wide one, is freed with us.
    if (m_fontconfig == nullptr) m_fontconfig = m_text->FcInitLoadConfigAndFonts();
    if (m_fontconfig == nullptr) return nullptr;
    for (const char* family : FamiliesFor(role)) {
        FontFile file;
        if (!ListRegular(*m_text, m_fontconfig, family, file)) continue;
        // A listed file that fails to open is not the end: the loop goes on to the next family.
        if (auto face = FontFace::Open(*m_text, m_freetype, file.path, file.index, file.family, id))
            return face;
    }
    Log::Warning("text: no font for {}", FamiliesFor(role).front());
    return nullptr;
}

// The language's own font comes first, then Latin, Arabic and one CJK font. Japanese gives
// Japanese, Latin, Arabic; a language using Latin with a Korean region gives Latin, Arabic,
// Korean. The chain is empty when no font was found.
std::vector<FontFace*> FontLibrary::FallbackChain(TextLanguage language, CjkRegion region) {
    FontRole own = FontRole::Latin;
    switch (language) {
    case TextLanguage::Arabic:
        own = FontRole::Arabic;
        break;
    case TextLanguage::Chinese:
        own = FontRole::ChineseCjk;
        break;
    case TextLanguage::Japanese:
        own = FontRole::JapaneseCjk;
        break;
    case TextLanguage::Korean:
        own = FontRole::KoreanCjk;
        break;
    default:
        break;
    }
    // A CJK language overrides the region, so its text does not mix in glyph shapes from another
    // region's font.
    const FontRole cjk =
        (own == FontRole::ChineseCjk || own == FontRole::JapaneseCjk || own == FontRole::KoreanCjk)
            ? own
            : CjkRole(region);
    std::vector<FontFace*> chain;
    for (FontRole role : {own, FontRole::Latin, FontRole::Arabic, cjk}) {
        FontFace* face = Face(role);
        bool listed = false;
        for (FontFace* f : chain)
            listed = listed || f == face;
        // Roles repeat in the list, as Latin does for a Latin language, so a face already in the
        // chain is skipped, as is a font that was not found.
        if (face != nullptr && !listed) chain.push_back(face);
    }
    return chain;
}

} // namespace engine
