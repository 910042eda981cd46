/*
 * Makes textures that a camera can draw into, clamped at the edges, and marks size changes with a
 * revision number.
 */
#include "engine/render/render_texture.h"

#include "engine/core/assert.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, bool depth) {
    return std::make_shared<RenderTexture>(w, h, depth);
}

RenderTexture::RenderTexture(int w, int h, bool depth) : Texture(w, h), m_depth(depth) {
    MW_ASSERT(w > 0 && h > 0, "RenderTexture: the size must be positive");
    m_wrap = TextureWrap::Clamp;
}

void RenderTexture::Resize(int w, int h) {
    MW_ASSERT(w > 0 && h > 0, "RenderTexture::Resize: the size must be positive");
    // An unchanged size returns before m_revision moves, so repeating the call costs next to
    // nothing.
    if (w == m_width && h == m_height) return;
    m_width = w;
    m_height = h;
    ++m_revision;
}

} // namespace engine
