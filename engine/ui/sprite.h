#pragma once
// A picture for the interface: a rectangle of a texture (the whole of it, or one cell of an
// atlas), with the borders that stay unstretched when an image draws it nine-sliced.
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    /// Pixels of the texture the sprite covers: x, y from the bottom-left, width, height.
    glm::vec4 rect{0.f};
    /// Unstretched borders in pixels: left, bottom, right, top (all 0: no nine-slice).
    glm::vec4 border{0.f};
    /// Texture pixels per interface unit (1: a 64-pixel sprite is 64 units at native size).
    float pixelsPerUnit = 1.f;

    glm::vec2 size() const { return {rect.z, rect.w}; }
    bool hasBorder() const {
        return border.x > 0.f || border.y > 0.f || border.z > 0.f || border.w > 0.f;
    }
};

/// A sprite of the whole of `texture`.
inline std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, std::string name = {},
                                        glm::vec4 border = glm::vec4(0.f)) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = {0.f, 0.f, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

} // namespace engine
