/*
 * Keeps a label's settings in a text request and turns them into textured quads when the mesh is
 * rebuilt. The setters only update the request; PopulateMesh adds the box size, gets a layout from
 * the text service and copies its glyph quads into the mesh. It also stores the layout and atlas
 * page, which the texture getters then hand out.
 */
#include "engine/ui/text.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text_service.h"

namespace engine {

void Text::setText(std::string text) {
    if (m_request.text == text) return;
    m_request.text = std::move(text);
    SetVerticesDirty();
}

void Text::setAlignment(TextAnchor anchor) {
    if (m_alignment == anchor) return;
    m_alignment = anchor;
    // Relies on the anchors being numbered row by row, three to a row, in the order of the two
    // align enums. An anchor numbered 5 gives vertical 1 and horizontal 2.
    const int i = static_cast<int>(anchor);
    m_request.vertical = static_cast<VerticalAlign>(i / 3);
    m_request.horizontal = static_cast<HorizontalAlign>(i % 3);
    SetVerticesDirty();
}

void Text::setBestFit(bool on, int minSize, int maxSize) {
    Set(m_request.bestFit, on);
    Set(m_request.minSize, minSize);
    Set(m_request.maxSize, maxSize);
}

std::shared_ptr<Texture2D> Text::texture() const {
    return m_page;
}

const Texture* Text::mainTexture() const {
    return m_page.get();
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& r) const {
    // Dropped first, so an empty text or a missing service leaves no stale layout or page behind.
    m_layout.reset();
    m_page.reset();
    if (m_request.text.empty()) return;
    auto* service = engine().GetSystem<TextService>();
    if (!service) {
        Log::Warning("Text '{}': no text service, nothing drawn", gameObject().name());
        return;
    }
    TextRequest request = m_request;
    request.boxWidth = r.width;
    request.boxHeight = r.height;
    TextEngine& text = service->text();
    m_layout = text.Layout(request);
    const auto& pages = text.atlas().pages();
    int page = -1;
    for (const GlyphQuad& q : m_layout->quads) {
        // One page per label is what a draw can bind; a label whose glyphs spread over two pages
        // (a full atlas) draws those of its first page.
        if (page < 0) page = q.page;
        if (q.page != page) continue;
        // Quad corners are relative to the rect's origin: with r.x at 100, a glyph spanning 4 to
        // 12 lands at 104 to 112.
        mesh.AddQuad({r.x + q.rect.x, r.y + q.rect.y}, {r.x + q.rect.z, r.y + q.rect.w},
                     {q.uv.x, q.uv.y}, {q.uv.z, q.uv.w}, color());
    }
    // With no quads, page is still -1 and m_page stays null.
    if (page >= 0 && page < static_cast<int>(pages.size()))
        m_page = pages[static_cast<std::size_t>(page)];
}

} // namespace engine
