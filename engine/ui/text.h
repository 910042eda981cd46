#pragma once
// A text label: a string laid out in its rect in the label's language, with its own size,
// alignment, wrapping and (per label) best fit, drawn from the glyph atlas. The layout is asked
// for only when the text or something it depends on changed; an unchanged label costs nothing,
// and a label that changes every frame (the race timer) shapes only its few characters.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_request.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Texture2D;

class Text : public Graphic {
public:
    const std::string& text() const { return m_request.text; }
    void setText(std::string text);
    TextLanguage language() const { return m_request.language; }
    void setLanguage(TextLanguage language) { Set(m_request.language, language); }
    int fontSize() const { return m_request.fontSize; }
    void setFontSize(int size) { Set(m_request.fontSize, size); }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor anchor);
    /// Off: lines end only at line breaks and may run past the rect.
    bool wrap() const { return m_request.wrap; }
    void setWrap(bool on) { Set(m_request.wrap, on); }
    /// On: the largest size between the two that fits the rect.
    bool bestFit() const { return m_request.bestFit; }
    void setBestFit(bool on, int minSize = 10, int maxSize = 40);
    float lineSpacing() const { return m_request.lineSpacing; }
    void setLineSpacing(float spacing) { Set(m_request.lineSpacing, spacing); }

    /// The last layout (after the geometry is up to date), or null before one was made.
    const TextLayout* layout() const { return m_layout.get(); }
    /// The atlas page the glyphs are drawn from, or null with no glyphs.
    std::shared_ptr<Texture2D> texture() const;
    const Texture* mainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& r) const override;

private:
    template <class T> void Set(T& field, const T& value) { SetField(field, value); }

    TextRequest m_request;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    mutable std::shared_ptr<const TextLayout> m_layout;
    mutable std::shared_ptr<Texture2D> m_page;
};

} // namespace engine
