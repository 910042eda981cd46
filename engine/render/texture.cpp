/*
 * Stores RGBA8 pixels in one packed vector that is either filled at construction or produced by
 * the stored m_draw function on first access. Reads and in-place edits run DrawDeferred before
 * touching m_pixels, while SetPixels drops the function unrun. SetPixels and FlipRows raise the
 * revision themselves; SetPixel leaves it alone, so a batch of edits needs one Apply at the end.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/assert.h"

namespace engine {

std::uint64_t Texture::NextId() {
    // Relaxed order is enough because ids need only be distinct; they order no other memory.
    // Counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h, const Color& fill) {
    MW_ASSERT(w > 0 && h > 0, "Texture2D::Create: the size must be positive");
    std::uint8_t one[4];
    StorePixel(one, fill);
    // The cast comes first so the whole product is computed in size_t: 32768 x 16384 pixels need
    // 2^31 bytes, one more than a 32-bit int holds.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        std::copy(one, one + 4, &px[i]);
    return std::make_shared<Texture2D>(w, h, std::move(px));
}

std::shared_ptr<Texture2D> Texture2D::FromRGBA(int w, int h, std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture2D>(w, h, std::move(rgba));
}

std::shared_ptr<Texture2D> Texture2D::Deferred(int w, int h, PixelSource draw) {
    return std::make_shared<Texture2D>(w, h, std::move(draw));
}

Texture2D::Texture2D(int w, int h, std::vector<std::uint8_t> rgba)
    : Texture(w, h), m_pixels(std::move(rgba)) {
    MW_ASSERT(w > 0 && h > 0, "Texture2D: the size must be positive");
    MW_ASSERT(m_pixels.size() == static_cast<std::size_t>(w) * h * 4,
              "Texture2D: pixel data is not width * height * 4 bytes");
}

Texture2D::Texture2D(int w, int h, PixelSource draw) : Texture(w, h), m_draw(std::move(draw)) {
    MW_ASSERT(w > 0 && h > 0, "Texture2D: the size must be positive");
    MW_ASSERT(m_draw != nullptr, "Texture2D::Deferred: nothing to draw the pixels with");
}

void Texture2D::StorePixel(std::uint8_t* out, const Color& c) {
    const std::uint32_t v = c.ToRGBA8();
    // Shifts fix the byte order whatever the CPU's own: 0x80402010 is stored as 10, 20, 40, 80 in
    // hex.
    out[0] = v & 0xff;
    out[1] = (v >> 8) & 0xff;
    out[2] = (v >> 16) & 0xff;
    out[3] = (v >> 24) & 0xff;
}

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    if (m_draw) DrawDeferred();
    return m_pixels;
}

void Texture2D::DrawDeferred() const {
    // Moved out first: the recipe's captures are freed once it has run.
    PixelSource draw = std::move(m_draw);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; hasPixels
    // and the m_draw tests depend on that.
    m_draw = nullptr;
    m_pixels = draw();
    MW_ASSERT(m_pixels.size() == static_cast<std::size_t>(m_width) * m_height * 4,
              "Texture2D::Deferred: the drawn pixels are not width * height * 4 bytes");
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Tested before drawing, so an ignored write does not set off a deferred draw.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (m_draw) DrawDeferred();
    StorePixel(&m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4], c);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (m_draw) DrawDeferred();
    // Reads outside the image take the nearest edge pixel: in a 64 x 64 texture, (-3, 70) reads
    // (0, 63).
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::SetPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    MW_ASSERT(w > 0 && h > 0 && rgba.size() == static_cast<std::size_t>(w) * h * 4,
              "Texture2D::SetPixels: pixel data is not width * height * 4 bytes");
    m_width = w;
    m_height = h;
    // If it stayed set, the next read would draw over the new bytes.
    m_draw = nullptr; // replaced before it was ever drawn
    m_pixels = std::move(rgba);
    ++m_revision;
}

void Texture2D::FlipRows() {
    if (m_draw) DrawDeferred();
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays put.
    for (int y = 0; y < m_height / 2; ++y)
        std::swap_ranges(m_pixels.begin() + y * row, m_pixels.begin() + (y + 1) * row,
                         m_pixels.begin() + (m_height - 1 - y) * row);
    ++m_revision;
}

} // namespace engine
