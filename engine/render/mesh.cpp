/*
 * Holds triangle data that is either stored at once or made by a source on first use. Both paths
 * end in Store, which checks the indices and rebuilds the bounds. A set m_source means the data is
 * still unmade, so code here must test it before touching the vectors.
 */
#include "engine/render/mesh.h"

#include "engine/core/assert.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::vector<Vertex> vertices,
                                   std::vector<std::uint32_t> indices) {
    auto m = std::make_shared<Mesh>();
    m->SetData(std::move(vertices), std::move(indices));
    return m;
}

std::shared_ptr<Mesh> Mesh::Deferred(Source make, std::optional<bool> empty) {
    MW_ASSERT(make != nullptr, "Mesh::Deferred: nothing to make the data with");
    auto m = std::make_shared<Mesh>();
    // Held by shared_ptr so that clones can share one source instead of copying its captures.
    m->m_source = std::make_shared<const Source>(std::move(make));
    m->m_emptyOnceMade = empty;
    return m;
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    m_source = nullptr; // replaced before it was ever made
    m_emptyOnceMade.reset();
    Store(std::move(vertices), std::move(indices));
    ++m_revision;
}

void Mesh::Store(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) const {
    MW_ASSERT(indices.size() % 3 == 0, "Mesh: the index count is not a multiple of 3");
    for (std::uint32_t i : indices)
        MW_ASSERT(i < vertices.size(), "Mesh: an index refers past the last vertex");
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    // Encapsulate only grows a box, so the old bounds must go first.
    m_bounds = {};
    for (const Vertex& v : m_vertices)
        m_bounds.Encapsulate(v.position);
}

void Mesh::MakeDeferred() const {
    // Dropped first: the source's captures are freed once it has run (unless a copy keeps it).
    const std::shared_ptr<const Source> source = std::move(m_source);
    m_source = nullptr;
    MeshData data = (*source)();
    MW_ASSERT(!m_emptyOnceMade || *m_emptyOnceMade == data.indices.empty(),
              "Mesh::Deferred: the data is not as empty as the mesh was told");
    // The revision stays as it is, because the mesh's logical content has not changed.
    Store(std::move(data.vertices), std::move(data.indices));
}

void Mesh::SetAllColors(const Color& c) {
    // The data must exist before it is recoloured; a source run later would overwrite the new
    // colours.
    if (m_source) MakeDeferred();
    const std::uint32_t packed = c.ToRGBA8();
    for (Vertex& v : m_vertices)
        v.color = packed;
    ++m_revision;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    if (m_source) {
        auto copy = std::make_shared<Mesh>();
        // Each mesh drops only its own reference, so original and copy each run the source when
        // first read.
        copy->m_source = m_source;
        copy->m_emptyOnceMade = m_emptyOnceMade;
        return copy;
    }
    return Create(m_vertices, m_indices);
}

} // namespace engine
