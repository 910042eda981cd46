#pragma once
// The interface a camera draws inside its own pass: world canvases it sees and the camera canvas
// standing before it. The UI renderer provides it; the renderer asks for it while it draws each
// camera, so these widgets are depth-tested against that camera's scene (a model in front of a
// camera canvas's plane covers its widgets) and never against what a later camera left.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class Camera;

/// A pass's interface triangles, in drawing order, split where the texture changes.
class InterfaceGeometry {
public:
    void Add(std::span<const DynamicVertex> triangles, const Texture* texture) {
        if (triangles.empty()) return;
        m_batches.push_back({texture, static_cast<std::uint32_t>(m_vertices.size()),
                             static_cast<std::uint32_t>(triangles.size())});
        m_vertices.insert(m_vertices.end(), triangles.begin(), triangles.end());
    }
    void Clear() {
        m_vertices.clear();
        m_batches.clear();
    }
    std::span<const DynamicVertex> vertices() const { return m_vertices; }
    std::span<const InterfaceBatch> batches() const { return m_batches; }

private:
    std::vector<DynamicVertex> m_vertices;
    std::vector<InterfaceBatch> m_batches;
};

class CameraInterfaceSource {
public:
    virtual ~CameraInterfaceSource() = default;
    /// Once a frame, before the first camera draws (never in a run that wants no draws).
    virtual void BeginInterfaceFrame() = 0;
    /// Appends, in world space, what `camera` shows of the interface.
    virtual void AppendInterface(const Camera& camera, InterfaceGeometry& out) = 0;
};

} // namespace engine
