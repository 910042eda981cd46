#pragma once
// The game's fonts, found through fontconfig: Noto Sans for Latin and Cyrillic, Noto Naskh Arabic
// (Noto Sans Arabic when Naskh is absent), and the Noto Sans CJK face of the text's own language.
// Faces are opened on first use and live as long as the library.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/font_face.h"
#include "engine/ui/text/text_request.h"

struct _FcConfig;

namespace engine {

/// Which regional shapes Han characters take.
enum class CjkRegion : std::uint8_t { Chinese, Japanese, Korean };

/// The roles a face plays in the fallback chain.
enum class FontRole : std::uint8_t { Latin, Arabic, ChineseCjk, JapaneseCjk, KoreanCjk, Count };

class FontLibrary {
public:
    /// With the text stack loaded on first use (LoadTextLibraries).
    FontLibrary();
    /// With `text`; nullptr stands for a machine without the text stack: no faces, so nothing
    /// is shaped and no label shows.
    explicit FontLibrary(const TextLibraries* text);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The text stack's entry points, or nullptr without one.
    const TextLibraries* libraries() const { return m_text; }
    /// The face for a role, or nullptr when the machine has no such font.
    FontFace* Face(FontRole role);
    /// Faces to try in order for text of `language`: its own face first, then the others. A
    /// language that is not Chinese, Japanese or Korean takes `region` for Han characters.
    std::vector<FontFace*> FallbackChain(TextLanguage language, CjkRegion region);

private:
    struct Slot {
        bool looked = false;
        std::unique_ptr<FontFace> face;
    };
    std::unique_ptr<FontFace> Find(FontRole role, int id);

    const TextLibraries* m_text = nullptr;
    FT_LibraryRec_* m_freetype = nullptr;
    _FcConfig* m_fontconfig = nullptr;
    std::array<Slot, static_cast<std::size_t>(FontRole::Count)> m_slots;
};

} // namespace engine
