/*
 * Packs the textures of a list of sprites into one image, over a grey checkerboard that lets
 * transparency show. A first pass places the sprites in rows from left to right, which settles the
 * size of the sheet. The pixels are then allocated, filled with the checkerboard and blended over.
 */
#include "content/ui_art/contact_sheet.h"

#include <algorithm>

namespace content::ui_art {
namespace {

constexpr int kGap = 8;

struct Placed {
    const engine::Sprite* sprite;
    int x, y;
};

} // namespace

// The sprite pointers must not be null. A sprite whose texture is missing or not a Texture2D is
// left out. An empty list gives a sheet 1 wide and 16 high.
engine::PixelImage ContactSheet(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                int width) {
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0, sheetWidth = 1;
    for (const auto& sprite : sprites) {
        auto* texture = dynamic_cast<engine::Texture2D*>(sprite->texture.get());
        if (!texture) continue;
        int w = texture->width(), h = texture->height();
        // With a width of 100 and sprites 40 wide, the second would need 56 + 40 + 8 = 104 and
        // starts a new row. The x > kGap test keeps a sprite wider than the sheet from leaving an
        // empty row; the sheet grows to fit it.
        if (x > kGap && x + w + kGap > width) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({sprite.get(), x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        sheetWidth = std::max(sheetWidth, x);
    }
    engine::PixelImage sheet;
    sheet.width = sheetWidth;
    sheet.height = y + rowHeight + kGap;
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    for (int py = 0; py < sheet.height; ++py)
        for (int px = 0; px < sheet.width; ++px) {
            std::uint8_t v = ((px / 8 + py / 8) % 2) ? 150 : 110;
            std::uint8_t* d = &sheet.rgba[(static_cast<std::size_t>(py) * sheet.width + px) * 4];
            d[0] = d[1] = d[2] = v;
            d[3] = 255;
        }
    for (const Placed& p : placed) {
        const auto& texture = static_cast<const engine::Texture2D&>(*p.sprite->texture);
        for (int ty = 0; ty < texture.height(); ++ty)
            for (int tx = 0; tx < texture.width(); ++tx) {
                // Textures store the bottom row first, the sheet the top row.
                engine::Color c = texture.GetPixel(tx, texture.height() - 1 - ty);
                std::uint8_t* d =
                    &sheet.rgba[(static_cast<std::size_t>(p.y + ty) * sheet.width + p.x + tx) * 4];
                for (int k = 0; k < 3; ++k) {
                    float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
                    // Blends over the opaque background and rounds by adding 0.5: white at half
                    // alpha over 110 gives 127.5 + 55 + 0.5 = 183.
                    d[k] = static_cast<std::uint8_t>(src * c.a * 255.f + d[k] * (1.f - c.a) + 0.5f);
                }
            }
    }
    return sheet;
}

} // namespace content::ui_art
