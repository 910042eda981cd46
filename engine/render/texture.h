#pragma once
// Textures a material or a UI image can show. Texture2D holds RGBA8 pixels on the CPU (made by
// code: procedural_textures.h, text rendering); RenderTexture (render_texture.h) lives on the GPU
// only. Both are shared through std::shared_ptr; the backend uploads on first use and again when
// the revision changes, and frees the GPU copy once the last shared_ptr has gone.
//
// Texture coordinates: (0, 0) is the bottom-left corner, (1, 1) the top-right; pixel row 0 is the
// bottom row. Images read from files or fonts are stored top row first: flip them (FlipRows).
#include <cstdint>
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
    /// A texture of w x h pixels, all `fill`.
    static std::shared_ptr<Texture2D> Create(int w, int h, const Color& fill = Color::White());
    /// From RGBA8 bytes, bottom row first; `rgba` holds w * h * 4 bytes.
    static std::shared_ptr<Texture2D> FromRGBA(int w, int h, std::vector<std::uint8_t> rgba);

    Texture2D(int w, int h, std::vector<std::uint8_t> rgba);

    /// x to the right, y up from the bottom row; out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    /// Replaces every pixel (w * h * 4 bytes, bottom row first); the size may change.
    void SetPixels(int w, int h, std::vector<std::uint8_t> rgba);
    /// Turns the image upside down (for top-first sources).
    void FlipRows();
    /// Marks pixel edits made through SetPixel as done; uploads happen lazily at the next draw.
    void Apply() { ++m_revision; }

    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

private:
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
