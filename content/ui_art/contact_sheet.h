#pragma once
// One picture of many sprites, to look at the art by eye: each sprite at its texture size on a
// grey checkerboard (so white and translucent art shows), packed in rows.
#include <memory>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/ui/sprite.h"

namespace content::ui_art {

/// The sheet, at most `width` pixels wide (wider sprites get a row of their own).
engine::PixelImage ContactSheet(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                int width = 1200);

} // namespace content::ui_art
