#pragma once
// Textures a material or a UI image can show. Texture2D holds RGBA8 pixels on the CPU (made by
// code: procedural_textures.h, text rendering); RenderTexture (render_texture.h) lives on the GPU
// only. A Texture2D made by code may put its pixels off (Texture2D::Deferred): it knows its size
// at once and draws them the first time anyone reads or changes them, so a run that never shows
// it (headless, the null backend) never pays for the drawing nor for the memory. Both are shared
// through std::shared_ptr; the backend uploads on first use and again when the revision changes,
// and frees the GPU copy once the last shared_ptr has gone.
//
// Texture coordinates: (0, 0) is the bottom-left corner, (1, 1) the top-right; pixel row 0 is the
// bottom row. Images read from files or fonts are stored top row first: flip them (FlipRows).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/color.h"

namespace engine {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFilter filter() const { return m_filter; }
    void setFilter(TextureFilter f) {
        m_filter = f;
        ++m_revision;
    }
    TextureWrap wrap() const { return m_wrap; }
    void setWrap(TextureWrap w) {
        m_wrap = w;
        ++m_revision;
    }

    /// Unique for the life of the process; the GPU cache key.
    std::uint64_t id() const { return m_id; }
    std::uint64_t revision() const { return m_revision; }

protected:
    Texture(int w, int h) : m_width(w), m_height(h) {}
    int m_width = 0, m_height = 0;
    TextureFilter m_filter = TextureFilter::Linear;
    TextureWrap m_wrap = TextureWrap::Repeat;
    std::uint64_t m_revision = 1;

private:
    std::uint64_t m_id = NextId();
    static std::uint64_t NextId();
};

class Texture2D final : public Texture {
public:
    /// Draws the pixels of a deferred texture: w * h * 4 RGBA8 bytes, bottom row first.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;

    /// A texture of w x h pixels, all `fill`.
    static std::shared_ptr<Texture2D> Create(int w, int h, const Color& fill = Color::White());
    /// From RGBA8 bytes, bottom row first; `rgba` holds w * h * 4 bytes.
    static std::shared_ptr<Texture2D> FromRGBA(int w, int h, std::vector<std::uint8_t> rgba);
    /// A texture of w x h pixels that `draw` makes on the first read or change of a pixel
    /// (pixels(), GetPixel, SetPixel, FlipRows); `draw` runs at most once, on this thread.
    static std::shared_ptr<Texture2D> Deferred(int w, int h, PixelSource draw);

    Texture2D(int w, int h, std::vector<std::uint8_t> rgba);
    Texture2D(int w, int h, PixelSource draw);

    /// Writes `c` as four RGBA8 bytes at `out` (the layout of pixels()).
    static void StorePixel(std::uint8_t* out, const Color& c);

    /// x to the right, y up from the bottom row; out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    /// Replaces every pixel (w * h * 4 bytes, bottom row first); the size may change.
    void SetPixels(int w, int h, std::vector<std::uint8_t> rgba);
    /// Turns the image upside down (for top-first sources).
    void FlipRows();
    /// Marks pixel edits made through SetPixel as done; uploads happen lazily at the next draw.
    void Apply() { ++m_revision; }

    /// The pixels, drawn first if they were deferred.
    const std::vector<std::uint8_t>& pixels() const;
    /// False while a deferred texture's pixels are still undrawn (no pixel memory is held).
    bool hasPixels() const { return !m_draw; }

private:
    void DrawDeferred() const;

    // Drawing deferred pixels changes no observable state (the size is fixed and the bytes are
    // what they would always have been), so reading them may draw them.
    mutable std::vector<std::uint8_t> m_pixels;
    mutable PixelSource m_draw; ///< set while the pixels are still to be drawn
};

} // namespace engine
