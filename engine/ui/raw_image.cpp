/*
 * Draws one textured quad and can size its rect from the texture's pixels.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    // With the anchors joined, sizeDelta is the whole size: 512 pixels at uv width 0.5 give 256.
    rt.setSizeDelta(Vector2(static_cast<float>(m_texture->width()) * m_uvRect.width,
                            static_cast<float>(m_texture->height()) * m_uvRect.height));
}

void RawImage::PopulateMesh(UiMesh& mesh, const UiRect& r) const {
    mesh.AddQuad(r.min(), r.max(), m_uvRect.min(), m_uvRect.max(), color());
}

} // namespace engine
