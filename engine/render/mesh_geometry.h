#pragma once
// Where MeshBuilder's primitives are turned into vertices and triangles. MeshBuilder records
// the calls and a mesh it built replays them here the first time its data is read; the
// primitives' shapes and conventions are described in mesh_builder.h.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace engine {

/// The outline's points in counter-clockwise order (seen from +z): reversed if they were
/// clockwise, as they were otherwise.
std::vector<Vector2> CounterClockwise(std::span<const Vector2> outline);

/// A local placement for a primitive: translation, Euler rotation (degrees), scale.
struct Placement {
    glm::mat4 matrix{1.f};
    static Placement At(const Vector3& position, const Vector3& eulerDegrees = Vector3::zero(),
                        const Vector3& scale = Vector3::one());
};

/// Generates each primitive's vertices at once, coloured with `color` at the time of the call.
class MeshGeometry {
public:
    Color color = Color::White();

    void AddBox(const Vector3& size, const Placement& at);
    void AddCylinder(float radiusBottom, float radiusTop, float height, int segments,
                     const Placement& at, bool caps);
    void AddSphere(float radius, int segments, int rings, const Placement& at);
    void AddCapsule(float radius, float height, int segments, const Placement& at);
    void AddPlane(float width, float depth, int divisionsX, int divisionsZ, const Placement& at,
                  const Vector2& uvTiles);
    void AddWedge(float width, float height, float length, const Placement& at);
    void AddTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                  const Placement& at);
    void AddExtrusion(std::span<const Vector2> outline, float depth, const Placement& at);
    void AddLathe(std::span<const Vector2> profile, int segments, const Placement& at);
    void AddSkyDome(float radius, const Color& zenith, const Color& horizon, const Color& below,
                    int segments, int rings);
    void AddMesh(const MeshData& mesh, const Placement& at);

    /// The triangles so far; `flat` gives every triangle its own face normal.
    MeshData Finish(bool flat) &&;

private:
    std::uint32_t AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Quad a b c d, counter-clockwise seen from the side it faces.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Begin(const Placement& at);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    glm::mat4 m_matrix{1.f};
    glm::mat3 m_normalMatrix{1.f};
    bool m_mirrored = false; ///< the placement flips handedness: triangles are turned round
};

} // namespace engine
