/*
 * Builds the quads for a sprite inside its rect. PopulateMesh chooses by type: a sliced sprite
 * with borders becomes a grid of nine quads over the whole rect, while the other cases give at
 * most one quad over the area DrawingRect picks, with texture coordinates from SpriteUv. Sprite
 * rects are in texture pixels, so they are divided by the texture size.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!m_sprite || m_sprite->pixelsPerUnit <= 0.f) return;
    RectTransform& rt = rectTransform();
    // With both anchors on one point the size delta is the size itself; apart, it would be added
    // to the stretch between them.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(Vector2(glm::vec2(m_sprite->size()) / m_sprite->pixelsPerUnit));
}

void Image::SpriteUv(glm::vec2& uv0, glm::vec2& uv1) const {
    uv0 = {0.f, 0.f};
    uv1 = {1.f, 1.f};
    if (!m_sprite || !m_sprite->texture) return;
    const glm::vec2 tex(static_cast<float>(m_sprite->texture->width()),
                        static_cast<float>(m_sprite->texture->height()));
    const glm::vec4& sr = m_sprite->rect;
    uv0 = glm::vec2(sr.x, sr.y) / tex;
    uv1 = glm::vec2(sr.x + sr.z, sr.y + sr.w) / tex;
}

UiRect Image::DrawingRect(const UiRect& r) const {
    if (!m_preserveAspect || !m_sprite || m_sprite->rect.z <= 0.f || m_sprite->rect.w <= 0.f ||
        r.width <= 0.f || r.height <= 0.f)
        return r;
    const float spriteAspect = m_sprite->rect.z / m_sprite->rect.w;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    UiRect out = r;
    // A 200 by 100 rect with a square sprite has aspect 2 against 1, so the width becomes 100 and
    // the spare 100 is split by the pivot: at 0.5, x moves by 50.
    if (rectAspect > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& r) const {
    glm::vec2 uv0, uv1;
    SpriteUv(uv0, uv1);
    switch (m_type) {
    case ImageType::Sliced:
        if (m_sprite && m_sprite->hasBorder()) {
            PopulateSliced(mesh, r);
            return;
        }
        // Without borders there is nothing to slice, so the sprite is drawn as Simple.
        break;
    case ImageType::Filled: {
        if (m_fillAmount <= 0.f) return;
        const UiRect d = DrawingRect(r);
        const float x1 = d.x + d.width * m_fillAmount;
        const float u1 = uv0.x + (uv1.x - uv0.x) * m_fillAmount;
        mesh.AddQuad(d.min(), {x1, d.y + d.height}, uv0, {u1, uv1.y}, color());
        return;
    }
    case ImageType::Simple:
        break;
    }
    const UiRect d = DrawingRect(r);
    mesh.AddQuad(d.min(), d.max(), uv0, uv1, color());
}

void Image::PopulateSliced(UiMesh& mesh, const UiRect& r) const {
    const Sprite& s = *m_sprite;
    // Avoids dividing by zero: without a positive pixelsPerUnit, one border pixel counts as one
    // unit.
    const float ppu = s.pixelsPerUnit > 0.f ? s.pixelsPerUnit : 1.f;
    // Borders in units: left, bottom, right, top. A rect smaller than its two borders shrinks
    // them in proportion, so the corners meet instead of overlapping.
    glm::vec4 b = s.border / ppu;
    const float sumX = b.x + b.z, sumY = b.y + b.w;
    // Borders of 30 and 30 in a rect 40 wide give k = 2/3, so both become 20 and the middle column
    // has no width.
    if (sumX > r.width && sumX > 0.f) {
        const float k = r.width / sumX;
        b.x *= k;
        b.z *= k;
    }
    if (sumY > r.height && sumY > 0.f) {
        const float k = r.height / sumY;
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};

    glm::vec2 tex = s.size();
    if (s.texture)
        tex = {static_cast<float>(s.texture->width()), static_cast<float>(s.texture->height())};
    const glm::vec4& sr = s.rect;
    // Texture cuts use the full pixel borders even when the drawn ones were shrunk, so a squeezed
    // corner still shows its whole artwork.
    const float us[4] = {sr.x / tex.x, (sr.x + s.border.x) / tex.x,
                         (sr.x + sr.z - s.border.z) / tex.x, (sr.x + sr.z) / tex.x};
    const float vs[4] = {sr.y / tex.y, (sr.y + s.border.y) / tex.y,
                         (sr.y + sr.w - s.border.w) / tex.y, (sr.y + sr.w) / tex.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            mesh.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]}, color());
}

} // namespace engine
