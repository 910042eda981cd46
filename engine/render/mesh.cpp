#include "engine/render/mesh.h"

#include "engine/core/assert.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::vector<Vertex> vertices,
                                   std::vector<std::uint32_t> indices) {
    auto m = std::make_shared<Mesh>();
    m->SetData(std::move(vertices), std::move(indices));
    return m;
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    MW_ASSERT(indices.size() % 3 == 0, "Mesh::SetData: index count is not a multiple of 3");
    for (std::uint32_t i : indices)
        MW_ASSERT(i < vertices.size(), "Mesh::SetData: an index refers past the last vertex");
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_bounds = {};
    for (const Vertex& v : m_vertices)
        m_bounds.Encapsulate(v.position);
    ++m_revision;
}

void Mesh::SetAllColors(const Color& c) {
    const std::uint32_t packed = c.ToRGBA8();
    for (Vertex& v : m_vertices)
        v.color = packed;
    ++m_revision;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    return Create(m_vertices, m_indices);
}

} // namespace engine
