/*
 * Shape decodes the UTF-8, asks for the font chain and cuts the text at '\n'. ShapeParagraph then
 * finds a level, a face and a script for the paragraph's characters and starts a new run where one
 * of them changes, and ShapeRun has HarfBuzz turn that run into glyphs. Paragraph, run and cluster
 * indices all count from the start of the whole decoded text, so runs can add to the same advances
 * array. The runs share one HarfBuzz buffer, cleared before each use, so a shaper can serve one
 * call at a time.
 */
#include "engine/ui/text/text_shaper.h"

#include "engine/ui/text/text_libraries.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}

// Han characters in an English or Arabic label take the shapes of the language whose own
// characters sit beside them; with none, Chinese.
CjkRegion RegionOf(const std::u32string& text) {
    // The first kana or Hangul character decides for the whole text; Han characters are passed
    // over, as they do not tell the languages apart.
    for (char32_t c : text) {
        if (IsKana(c)) return CjkRegion::Japanese;
        if (IsHangul(c)) return CjkRegion::Korean;
    }
    return CjkRegion::Chinese;
}

bool IsNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        // The smallest code point that needs this many bytes; C0 80 would decode to 0, below 0x80,
        // and is rejected as overlong.
        char32_t min = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2, c = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, c = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, c = b0 & 0x07, min = 0x10000;
        }
        // Bytes used so far. A byte that breaks the sequence is not counted, so it is decoded
        // afresh: E3 41 gives U+FFFD and then 'A'. A stray continuation byte leaves length at 0
        // and uses up just itself.
        int taken = 1;
        bool valid = length > 0;
        for (; valid && taken < length; ++taken) {
            if (i + taken >= text.size()) {
                valid = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + taken]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        if (valid && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        out.push_back(valid ? c : kReplacement);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

TextShaper::TextShaper(FontLibrary& fonts) : m_fonts(fonts), m_text(fonts.libraries()) {
    if (m_text != nullptr) m_buffer = m_text->hb_buffer_create();
}

TextShaper::~TextShaper() {
    if (m_text != nullptr) m_text->hb_buffer_destroy(m_buffer);
}

ShapedText TextShaper::Shape(std::string_view utf8, TextLanguage language) {
    ShapedText text;
    text.characters = DecodeUtf8(utf8);
    // Sized up front because ShapeRun adds by cluster index; a '\n' is in no run and keeps 0.
    text.advances.assign(text.characters.size(), 0.f);
    const std::vector<FontFace*> chain = m_fonts.FallbackChain(language, RegionOf(text.characters));
    text.primary = chain.empty() ? nullptr : chain.front();

    int begin = 0;
    const int size = static_cast<int>(text.characters.size());
    // Runs one past the last character so the end of the text closes a paragraph too: "a\n" gives
    // [0, 1) and [2, 2), and an empty text gives one empty paragraph.
    for (int i = 0; i <= size; ++i) {
        if (i < size && text.characters[static_cast<std::size_t>(i)] != U'\n') continue;
        ShapedParagraph paragraph;
        paragraph.begin = begin;
        paragraph.end = i;
        if (!chain.empty()) ShapeParagraph(text, paragraph, chain, language);
        text.paragraphs.push_back(std::move(paragraph));
        begin = i + 1;
    }
    return text;
}

void TextShaper::ShapeParagraph(ShapedText& text, ShapedParagraph& paragraph,
                                const std::vector<FontFace*>& chain, TextLanguage language) {
    const int n = paragraph.end - paragraph.begin;
    // The W directions are weak: FriBidi follows the first strong character and falls back to
    // these when there is none.
    FriBidiParType direction =
        language == TextLanguage::Arabic ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
    if (n == 0) {
        paragraph.rightToLeft = FRIBIDI_IS_RTL(direction);
        return;
    }
    // From here on the indices are local to the paragraph, 0 to n; begin is added back when a run
    // is made.
    const auto* chars =
        reinterpret_cast<const FriBidiChar*>(text.characters.data()) + paragraph.begin;
    std::vector<FriBidiCharType> types(static_cast<std::size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(n));
    std::vector<FriBidiLevel> levels(static_cast<std::size_t>(n));
    m_text->fribidi_get_bidi_types(chars, n, types.data());
    m_text->fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    if (m_text->fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                    levels.data()) == 0) {
        // FriBidi returns 0 on failure; the paragraph then becomes one level, 1 for right to left
        // and 0 for left to right.
        levels.assign(levels.size(), FRIBIDI_IS_RTL(direction) ? 1 : 0);
    }
    // Read after the call above, which replaces the weak direction with the resolved one.
    paragraph.rightToLeft = FRIBIDI_IS_RTL(direction);

    // Each character's face and script; neutral characters (spaces, digits, marks) stay with the
    // face and script before them so a run is not cut at every space.
    hb_unicode_funcs_t* unicode = m_text->hb_unicode_funcs_get_default();
    std::vector<const FontFace*> faces(static_cast<std::size_t>(n));
    std::vector<hb_script_t> scripts(static_cast<std::size_t>(n), HB_SCRIPT_COMMON);
    const FontFace* previous = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        const hb_script_t own = m_text->hb_unicode_script(unicode, c);
        const FontFace* face = nullptr;
        // A combining mark stays with the face before it even if that face lacks the glyph, so it
        // is not parted from its base letter; other neutrals stay only if the face can draw them.
        if (previous != nullptr &&
            (own == HB_SCRIPT_INHERITED || (IsNeutralScript(own) && previous->HasGlyph(c))))
            face = previous;
        for (std::size_t f = 0; face == nullptr && f < chain.size(); ++f)
            if (chain[f]->HasGlyph(c)) face = chain[f];
        // No face has the character: staying with the previous face avoids cutting the run for a
        // missing glyph.
        if (face == nullptr) face = previous != nullptr ? previous : chain.front();
        faces[static_cast<std::size_t>(i)] = previous = face;
        if (!IsNeutralScript(own)) script = own;
        scripts[static_cast<std::size_t>(i)] = script;
    }
    // Leading neutrals take the script of the first character that has one.
    hb_script_t next = HB_SCRIPT_COMMON;
    // Walking backwards, "12 ab" gives the digits and the space the script of 'a'. A paragraph of
    // neutrals alone stays HB_SCRIPT_COMMON.
    for (int i = n - 1; i >= 0; --i) {
        auto& s = scripts[static_cast<std::size_t>(i)];
        if (!IsNeutralScript(s))
            next = s;
        else
            s = next;
    }

    int start = 0;
    for (int i = 1; i <= n; ++i) {
        const auto a = static_cast<std::size_t>(start);
        const auto b = static_cast<std::size_t>(i);
        // At i == n the first test fails, which closes the last run and keeps the arrays from
        // being read past their end.
        if (i < n && levels[b] == levels[a] && faces[b] == faces[a] && scripts[b] == scripts[a])
            continue;
        ShapedRun run;
        run.begin = paragraph.begin + start;
        run.end = paragraph.begin + i;
        run.level = levels[a];
        run.face = faces[a];
        ShapeRun(text, run, scripts[a], language);
        paragraph.runs.push_back(std::move(run));
        start = i;
    }
}

void TextShaper::ShapeRun(ShapedText& text, ShapedRun& run, std::uint32_t script,
                          TextLanguage language) {
    // Clearing also resets direction, script and language, so they are set again below for each
    // run.
    m_text->hb_buffer_clear_contents(m_buffer);
    // The whole string goes in as context so letters join across a change of face or level.
    m_text->hb_buffer_add_codepoints(
        m_buffer, reinterpret_cast<const hb_codepoint_t*>(text.characters.data()),
        static_cast<int>(text.characters.size()), static_cast<unsigned>(run.begin),
        run.end - run.begin);
    // Odd levels read right to left; a number inside Arabic text has level 2 and goes left to
    // right.
    m_text->hb_buffer_set_direction(m_buffer,
                                    run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    m_text->hb_buffer_set_script(m_buffer, static_cast<hb_script_t>(script));
    m_text->hb_buffer_set_language(m_buffer,
                                   m_text->hb_language_from_string(LanguageTag(language), -1));
    m_text->hb_shape(run.face->shapingFont(), m_buffer, nullptr, 0);

    unsigned count = 0;
    // Both arrays belong to the buffer and last until it is next changed, so the values are copied
    // out.
    const hb_glyph_info_t* infos = m_text->hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* positions = m_text->hb_buffer_get_glyph_positions(m_buffer, &count);
    const float em = run.face->unitsPerEm();
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph glyph;
        // After hb_shape this field holds a glyph index, no longer a character.
        glyph.glyph = infos[g].codepoint;
        glyph.cluster = infos[g].cluster;
        // Font units to ems: 500 in a face of 1000 units per em is 0.5.
        glyph.advance = static_cast<float>(positions[g].x_advance) / em;
        glyph.xOffset = static_cast<float>(positions[g].x_offset) / em;
        glyph.yOffset = static_cast<float>(positions[g].y_offset) / em;
        // Summed, since several glyphs can share a cluster. For a ligature of characters 4 and 5,
        // entry 4 gets the whole advance and entry 5 stays 0.
        text.advances[glyph.cluster] += glyph.advance;
        run.glyphs.push_back(glyph);
    }
}

} // namespace engine
