#pragma once
// A graphic that shows a sprite (or, without one, a plain rectangle of its colour) in one of three
// ways: stretched over the rect, nine-sliced (the sprite's borders keep their size, the middle
// stretches), or filled from the left up to fillAmount of the width, cropping the texture with it.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

class Image final : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> s) { SetField(m_sprite, s); }
    ImageType type() const { return m_type; }
    void setType(ImageType t) { SetField(m_type, t); }
    /// Part of the width shown by a Filled image, kept within [0, 1].
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount) { SetField(m_fillAmount, Mathf::Clamp01(amount)); }
    /// Simple and Filled: shrink the picture to the sprite's proportions inside the rect, about
    /// the pivot, instead of stretching it.
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) { SetField(m_preserveAspect, on); }

    /// Sizes the rect to the sprite at its pixelsPerUnit (anchors brought together first).
    void SetNativeSize();

    const Texture* mainTexture() const override {
        return m_sprite ? m_sprite->texture.get() : nullptr;
    }

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& r) const override;

private:
    /// The area a Simple or Filled picture covers within `r`.
    UiRect DrawingRect(const UiRect& r) const;
    /// Texture coordinates of the sprite's corners: bottom-left, top-right.
    void SpriteUv(glm::vec2& uv0, glm::vec2& uv1) const;
    void PopulateSliced(UiMesh& mesh, const UiRect& r) const;

    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.f;
    bool m_preserveAspect = false;
};

} // namespace engine
