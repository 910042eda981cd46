/*
 * Builds a shared material from colour and blend mode, leaving other settings at their defaults.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(const Color& color, BlendMode blend) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->blend = blend;
    return m;
}

} // namespace engine
