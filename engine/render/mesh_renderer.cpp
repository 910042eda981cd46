/*
 * Gives a mesh's bounds in world space, or default bounds without a mesh.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
    if (!m_mesh) return {};
    return m_mesh->bounds().Transformed(transform().localToWorldMatrix());
}

} // namespace engine
