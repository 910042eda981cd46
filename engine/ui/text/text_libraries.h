/*
 * Keeps one list of function names per library and expands it wherever that library's functions
 * are needed: here into the members of TextLibraries, and in the loader into one look-up per name.
 * A function is therefore added in a single place, its library's list, and gets both its pointer
 * and its look-up. The headers included here supply types and signatures; calls go through the
 * table that LoadTextLibraries returns, which has to be checked for nullptr first.
 */
#pragma once
// The text stack's entry points (HarfBuzz, FreeType, fontconfig, FriBidi), loaded from their
// shared libraries when the first font library is made. A run that shows no label never maps
// them and what they pull in. Members keep the libraries' own names.
#include <string>

#include <fontconfig/fontconfig.h>
#include <fribidi/fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <harfbuzz/hb.h>

namespace engine {

// X is a macro taking one name, which has to be the exact exported symbol: it serves both as an
// identifier and, in quotes, as the string to look up. A name the installed library does not
// export makes the whole table unavailable, so an addition here also raises what a machine must
// have. Each create call has its destroy call in the list.
#define MOTOWAY_HARFBUZZ_FUNCTIONS(X)                                                              \
    X(hb_blob_create_from_file_or_fail)                                                            \
    X(hb_blob_destroy)                                                                             \
    X(hb_face_create)                                                                              \
    X(hb_face_destroy)                                                                             \
    X(hb_face_get_upem)                                                                            \
    X(hb_font_create)                                                                              \
    X(hb_font_destroy)                                                                             \
    X(hb_font_set_scale)                                                                           \
    X(hb_font_get_h_extents)                                                                       \
    X(hb_font_get_nominal_glyph)                                                                   \
    X(hb_buffer_create)                                                                            \
    X(hb_buffer_destroy)                                                                           \
    X(hb_buffer_clear_contents)                                                                    \
    X(hb_buffer_add_codepoints)                                                                    \
    X(hb_buffer_set_direction)                                                                     \
    X(hb_buffer_set_script)                                                                        \
    X(hb_buffer_set_language)                                                                      \
    X(hb_buffer_get_glyph_infos)                                                                   \
    X(hb_buffer_get_glyph_positions)                                                               \
    X(hb_language_from_string)                                                                     \
    X(hb_shape)                                                                                    \
    X(hb_unicode_funcs_get_default)                                                                \
    X(hb_unicode_script)

// Glyph slots and face metrics are read through the fields of FT_Face, so they need no entry here.
// Faces belong to the library object, and FT_Done_FreeType also frees the faces still open in it,
// so no FT_Done_Face may follow it.
#define MOTOWAY_FREETYPE_FUNCTIONS(X)                                                              \
    X(FT_Init_FreeType)                                                                            \
    X(FT_Done_FreeType)                                                                            \
    X(FT_New_Face)                                                                                 \
    X(FT_Done_Face)                                                                                \
    X(FT_Set_Pixel_Sizes)                                                                          \
    X(FT_Load_Glyph)

// FcFontList and FcObjectSetBuild return objects the caller has to destroy, while a string from
// FcPatternGetString belongs to its pattern and dies with it. FcObjectSetBuild takes a variable
// list of names that has to end in a null pointer.
#define MOTOWAY_FONTCONFIG_FUNCTIONS(X)                                                            \
    X(FcInitLoadConfigAndFonts)                                                                    \
    X(FcConfigDestroy)                                                                             \
    X(FcPatternCreate)                                                                             \
    X(FcPatternDestroy)                                                                            \
    X(FcPatternAddString)                                                                          \
    X(FcPatternAddInteger)                                                                         \
    X(FcPatternGetString)                                                                          \
    X(FcPatternGetInteger)                                                                         \
    X(FcPatternGetBool)                                                                            \
    X(FcObjectSetBuild)                                                                            \
    X(FcObjectSetDestroy)                                                                          \
    X(FcFontList)                                                                                  \
    X(FcFontSetDestroy)

// The calls build on each other in this order: the bracket types need the bidi types, and the
// embedding levels need both. They write into arrays the caller supplies, so there is nothing to
// release.
#define MOTOWAY_FRIBIDI_FUNCTIONS(X)                                                               \
    X(fribidi_get_bidi_types)                                                                      \
    X(fribidi_get_bracket_types)                                                                   \
    X(fribidi_get_par_embedding_levels_ex)

/// The text stack's functions the engine calls.
struct TextLibraries {
// For FT_Load_Glyph this gives a member of that name whose type is a pointer to the global
// function. The leading :: names the function and not the member being declared, and decltype does
// not evaluate its operand, so no link to the library is needed.
#define MOTOWAY_TEXT_MEMBER(name) decltype(&::name) name = nullptr;
    MOTOWAY_HARFBUZZ_FUNCTIONS(MOTOWAY_TEXT_MEMBER)
    MOTOWAY_FREETYPE_FUNCTIONS(MOTOWAY_TEXT_MEMBER)
    MOTOWAY_FONTCONFIG_FUNCTIONS(MOTOWAY_TEXT_MEMBER)
    MOTOWAY_FRIBIDI_FUNCTIONS(MOTOWAY_TEXT_MEMBER)
#undef MOTOWAY_TEXT_MEMBER
};

/// All four libraries' entry points, loaded on the first call and kept for the life of the
/// process; nullptr (with the reason in `whyNot`) when one library or entry point is missing.
/// The first failure is logged once, as an error: no label will show.
const TextLibraries* LoadTextLibraries(std::string* whyNot = nullptr);

} // namespace engine
