#pragma once
// How a surface is drawn: colour, optional texture, vertex colours, lit or unlit, blending.
// Materials are shared by every renderer that looks the same (one asphalt material for all road
// pieces); renderers with the same mesh and material are drawn together in one instanced call,
// so share rather than copy. Changing a shared material changes every user of it.
//     auto paint = Material::Create(Color::Hex(0xd8342c));          // lit, opaque
//     auto glow  = Material::Create(Color(1, .6f, .2f), BlendMode::Additive);
//     glow->lit = false;
#include <memory>

#include "engine/render/color.h"
#include "engine/render/creation_id.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode {
    Opaque,      ///< writes depth; drawn first, sorted by state
    Transparent, ///< alpha blending, no depth write, drawn back to front
    Additive,    ///< adds light (flames, sparks, glows), no depth write, drawn back to front
};

/// Draw order buckets; lower first. Within Geometry the renderer sorts by state.
namespace RenderQueue {
inline constexpr int Background = 1000; ///< sky domes: drawn before everything, no depth write
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
} // namespace RenderQueue

class Material {
public:
    static std::shared_ptr<Material> Create(const Color& color = Color::White(),
                                            BlendMode blend = BlendMode::Opaque);

    Color color = Color::White();     ///< multiplies the texture and vertex colours
    std::shared_ptr<Texture> texture; ///< optional; a Texture2D or a RenderTexture
    glm::vec2 textureScale{1.f, 1.f}; ///< UV tiling
    glm::vec2 textureOffset{0.f, 0.f};
    bool vertexColors = false; ///< multiply by the mesh's vertex colours
    bool lit = true;           ///< sun + ambient; unlit shows `color` as is
    bool fog = true;           ///< takes the scene's distance fog
    bool doubleSided = false;  ///< no back-face culling
    float emission = 0.f;      ///< 0..1: share of `color` that ignores lighting
    BlendMode blend = BlendMode::Opaque;
    /// RenderQueue::Geometry for opaque, Transparent otherwise, unless set here.
    int renderQueue = -1;

    int queue() const {
        if (renderQueue >= 0) return renderQueue;
        return blend == BlendMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent;
    }
    bool writesDepth() const {
        return blend == BlendMode::Opaque && queue() >= RenderQueue::Geometry;
    }
    /// Unique for the life of the process and growing in creation order (a copy is a new
    /// material); the renderer sorts by it so the draw order never depends on addresses.
    std::uint64_t id() const { return m_id.value(); }

private:
    CreationId m_id;
};

} // namespace engine
