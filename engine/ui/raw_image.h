#pragma once
// A graphic that shows a whole texture, or the part of it uvRect picks, stretched over the rect.
// The texture may be a RenderTexture a camera films into (a 3D model shown in the interface).
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> t) { SetField(m_texture, t); }
    /// The part of the texture shown, in texture coordinates (0..1 from the bottom-left).
    const UiRect& uvRect() const { return m_uvRect; }
    void setUvRect(const UiRect& r) { SetField(m_uvRect, r); }

    /// Sizes the rect to the pixels uvRect picks (anchors brought together first).
    void SetNativeSize();

    const Texture* mainTexture() const override { return m_texture.get(); }

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& r) const override;

private:
    std::shared_ptr<Texture> m_texture;
    UiRect m_uvRect{0.f, 0.f, 1.f, 1.f};
};

} // namespace engine
