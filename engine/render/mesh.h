#pragma once
// Triangle mesh data on the CPU: positions, normals, UVs, vertex colours and 32-bit indices.
// Meshes are shared between renderers (many cones use one cone mesh), so they live in a
// std::shared_ptr (Mesh::Create); the backend uploads a mesh on first use and again whenever its
// revision changes, and frees the GPU copy after the last shared_ptr has gone.
//
// Winding: a triangle (a, b, c) faces the side its numeric cross product (b - a) x (c - a)
// points to. MeshBuilder and the procedural meshes keep to this; the renderer maps it to
// OpenGL's conventions.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/color.h"
#include "engine/render/creation_id.h"

namespace engine {

/// One vertex as the GPU sees it (36 bytes).
struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
    std::uint32_t color = 0xffffffffu; ///< RGBA8 (Color::ToRGBA8); used when the material asks
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    /// Meshes must be owned by a shared_ptr; use this rather than the constructor.
    static std::shared_ptr<Mesh> Create(std::vector<Vertex> vertices = {},
                                        std::vector<std::uint32_t> indices = {});
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    /// Replaces the data; indices must be a multiple of 3 and refer to existing vertices.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Recolours every vertex (for tinting one shared shape differently, make a copy).
    void SetAllColors(const Color& c);
    /// A deep copy (new identity, revision 1).
    std::shared_ptr<Mesh> Clone() const;

    int triangleCount() const { return static_cast<int>(m_indices.size() / 3); }
    /// Local-space box around every vertex.
    const Bounds& bounds() const { return m_bounds; }

    /// Unique for the life of the process and growing in creation order; the GPU cache key and
    /// the renderer's sort key.
    std::uint64_t id() const { return m_id.value(); }
    /// Bumped by every change so the backend knows to upload again.
    std::uint64_t revision() const { return m_revision; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    Bounds m_bounds;
    CreationId m_id;
    std::uint64_t m_revision = 1;
};

} // namespace engine
