#pragma once
// Pixels read back from the GPU: RGBA8, top row first (as image files store them).
#include <cstdint>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes, row 0 = top

    bool empty() const { return width <= 0 || height <= 0; }
    /// x from the left, y from the top.
    Color At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

} // namespace engine
