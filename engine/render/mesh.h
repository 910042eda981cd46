#pragma once
// Triangle mesh data on the CPU: positions, normals, UVs, vertex colours and 32-bit indices.
// Meshes are shared between renderers (many cones use one cone mesh), so they live in a
// std::shared_ptr (Mesh::Create); the backend uploads a mesh on first use and again whenever its
// revision changes, and frees the GPU copy after the last shared_ptr has gone.
//
// A mesh may put its data off (Mesh::Deferred, which MeshBuilder::Build uses): its vertices,
// indices and bounds are made the first time anyone reads or changes them, so a run that never
// draws it (headless, the null backend) never pays for generating them nor for the memory.
//
// Winding: a triangle (a, b, c) faces the side its numeric cross product (b - a) x (c - a)
// points to. MeshBuilder and the procedural meshes keep to this; the renderer maps it to
// OpenGL's conventions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

/// A mesh's triangles, as a deferred mesh's source makes them.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    /// Makes a deferred mesh's data. It must give the same data every time it runs: a builder
    /// that copies a still deferred mesh (MeshBuilder::AddMesh) keeps the source and runs it
    /// again for its own mesh.
    using Source = std::function<MeshData()>;

    /// Meshes must be owned by a shared_ptr; use this rather than the constructor.
    static std::shared_ptr<Mesh> Create(std::vector<Vertex> vertices = {},
                                        std::vector<std::uint32_t> indices = {});
    /// A mesh whose data `make` makes on the first read or change (vertices, indices, bounds,
    /// triangleCount, SetAllColors); the mesh runs it at most once. `empty`, when given, says
    /// whether the data will hold no triangle (checked when it is made), so builders that copy
    /// the mesh can tell without making it.
    static std::shared_ptr<Mesh> Deferred(Source make, std::optional<bool> empty = std::nullopt);
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& vertices() const {
        if (m_source) MakeDeferred();
        return m_vertices;
    }
    const std::vector<std::uint32_t>& indices() const {
        if (m_source) MakeDeferred();
        return m_indices;
    }
    /// Replaces the data; indices must be a multiple of 3 and refer to existing vertices.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Recolours every vertex (for tinting one shared shape differently, make a copy).
    void SetAllColors(const Color& c);
    /// A deep copy (new identity, revision 1); a deferred mesh's copy is deferred too.
    std::shared_ptr<Mesh> Clone() const;

    int triangleCount() const { return static_cast<int>(indices().size() / 3); }
    /// Local-space box around every vertex.
    const Bounds& bounds() const {
        if (m_source) MakeDeferred();
        return m_bounds;
    }
    /// False while a deferred mesh's data is still unmade (no vertex memory is held).
    bool hasData() const { return !m_source; }
    /// Whether the mesh holds no triangle, if that is known without making its data.
    std::optional<bool> knownEmpty() const {
        return m_source ? m_emptyOnceMade : std::optional<bool>(m_indices.empty());
    }
    /// What makes this mesh's data while it is deferred, else null (for copies of it that stay
    /// deferred too).
    const std::shared_ptr<const Source>& deferredSource() const { return m_source; }

    /// Unique for the life of the process and growing in creation order; the GPU cache key and
    /// the renderer's sort key.
    std::uint64_t id() const { return m_id.value(); }
    /// Bumped by every change so the backend knows to upload again.
    std::uint64_t revision() const { return m_revision; }

private:
    void MakeDeferred() const;
    void Store(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) const;

    // Making deferred data changes nothing anyone can observe (it is what the mesh always held),
    // so reading may make it.
    mutable std::vector<Vertex> m_vertices;
    mutable std::vector<std::uint32_t> m_indices;
    mutable Bounds m_bounds;
    mutable std::shared_ptr<const Source> m_source; ///< set while the data is still to be made
    std::optional<bool> m_emptyOnceMade;            ///< what the deferred data will be, if told
    CreationId m_id;
    std::uint64_t m_revision = 1;
};

} // namespace engine
