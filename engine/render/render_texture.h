#pragma once
// A texture a Camera renders into (an FBO with a colour texture and a depth buffer). Hand it to
// Camera::setTargetTexture; a UI raw image shows it like any Texture. The trophy rig uses one
// per trophy:
//     auto rt = RenderTexture::Create(256, 256);
//     cam.setTargetTexture(rt);        // that camera now films into rt, not the window
//     rawImage.setTexture(rt);         // the UI shows last frame's (or this frame's) picture
// Cameras with a target render before the cameras that draw to the window, so the UI sees the
// current frame. Read the pixels back with Renderer::ReadPixels(rt.get()).
#include <memory>

#include "engine/render/texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    /// w, h > 0; `depth` adds a depth buffer (needed for 3D scenes).
    static std::shared_ptr<RenderTexture> Create(int w, int h, bool depth = true);
    RenderTexture(int w, int h, bool depth);

    bool hasDepth() const { return m_depth; }
    /// Changes the size; the GPU storage is made again at the next use.
    void Resize(int w, int h);

private:
    bool m_depth = true;
};

} // namespace engine
