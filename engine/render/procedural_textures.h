#pragma once
// Textures made by code, deterministic for a given seed. Their pixels are drawn when first read
// (Texture2D::Deferred): the size is there at once, the pixels only in a run that shows them.
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace engine::textures {

/// A white disc fading to transparent at the rim (the usual particle sprite).
std::shared_ptr<Texture2D> SoftDot(int size = 64);
/// Two colours in `cells` x `cells` squares.
std::shared_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b);
/// Value noise around `base`, each pixel's brightness varied by up to `amount` (asphalt, sand).
std::shared_ptr<Texture2D> Noise(int size, const Color& base, float amount, std::uint32_t seed = 1);
/// Vertical gradient from `bottom` to `top`.
std::shared_ptr<Texture2D> Gradient(int height, const Color& bottom, const Color& top);

} // namespace engine::textures
