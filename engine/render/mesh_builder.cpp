/*
 * Each Add call becomes a closure over a MeshGeometry, which Record appends to a shared list of
 * steps. Build hands that list to Mesh::Deferred along with a callback that replays the steps in
 * order on a fresh MeshGeometry and finishes it. Beside the list, the builder tracks whether some
 * step is known to make triangles, so empty() and Build can often answer without generating
 * anything. Only appended deferred meshes of unknown content force empty() to run their sources.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

void MeshBuilder::Record(Step step, bool makesTriangles) {
    // With a box recorded, a mesh built and a sphere then added, the sphere goes into a fresh
    // two-step list while the first mesh still replays one step. Pushing into the shared list
    // would change a mesh already handed out.
    if (!m_steps)
        m_steps = std::make_shared<std::vector<Step>>();
    else if (m_steps.use_count() > 1) // a built mesh keeps the list it was built from
        m_steps = std::make_shared<std::vector<Step>>(*m_steps);
    // The colour is captured by value because the step runs long after `color` may have been
    // changed for the next primitive.
    m_steps->push_back([c = color, step = std::move(step)](MeshGeometry& g) {
        g.color = c;
        step(g);
    });
    m_makesTriangles = m_makesTriangles || makesTriangles;
}

void MeshBuilder::AddBox(const Vector3& size, const Placement& at) {
    Record([=](MeshGeometry& g) { g.AddBox(size, at); }, true);
}

void MeshBuilder::AddCylinder(float rb, float rt, float height, int segments, const Placement& at,
                              bool caps) {
    // Sides and caps are made only where a radius is above zero.
    Record([=](MeshGeometry& g) { g.AddCylinder(rb, rt, height, segments, at, caps); },
           rb > 0.f || rt > 0.f);
}

void MeshBuilder::AddSphere(float radius, int segments, int rings, const Placement& at) {
    Record([=](MeshGeometry& g) { g.AddSphere(radius, segments, rings, at); }, true);
}

void MeshBuilder::AddCapsule(float radius, float height, int segments, const Placement& at) {
    Record([=](MeshGeometry& g) { g.AddCapsule(radius, height, segments, at); }, true);
}

void MeshBuilder::AddPlane(float width, float depth, int divX, int divZ, const Placement& at,
                           const Vector2& uvTiles) {
    Record([=](MeshGeometry& g) { g.AddPlane(width, depth, divX, divZ, at, uvTiles); }, true);
}

void MeshBuilder::AddWedge(float width, float height, float length, const Placement& at) {
    Record([=](MeshGeometry& g) { g.AddWedge(width, height, length, at); }, true);
}

void MeshBuilder::AddTorus(float R, float r, int majorSegments, int minorSegments,
                           const Placement& at) {
    Record([=](MeshGeometry& g) { g.AddTorus(R, r, majorSegments, minorSegments, at); }, true);
}

void MeshBuilder::AddExtrusion(std::span<const Vector2> outline, float depth, const Placement& at) {
    MW_ASSERT(outline.size() >= 3,
              "MeshBuilder::AddExtrusion: an outline needs at least three points");
    // The span may point at a temporary array that is gone by the time the step is replayed, so
    // the step owns its points.
    Record([points = std::vector<Vector2>(outline.begin(), outline.end()), depth,
            at](MeshGeometry& g) { g.AddExtrusion(points, depth, at); },
           true);
}

void MeshBuilder::AddLathe(std::span<const Vector2> profile, int segments, const Placement& at) {
    MW_ASSERT(profile.size() >= 2, "MeshBuilder::AddLathe: a profile needs at least two points");
    // A band is made only where one of its two rims lies off the axis.
    const bool offAxis =
        std::any_of(profile.begin(), profile.end(), [](const Vector2& p) { return p.x > 0.f; });
    Record([points = std::vector<Vector2>(profile.begin(), profile.end()), segments,
            at](MeshGeometry& g) { g.AddLathe(points, segments, at); },
           offAxis);
}

void MeshBuilder::AddSkyDome(float radius, const Color& zenith, const Color& horizon,
                             const Color& below, int segments, int rings) {
    Record([=](MeshGeometry& g) { g.AddSkyDome(radius, zenith, horizon, below, segments, rings); },
           true);
}

void MeshBuilder::AddMesh(const Mesh& mesh, const Placement& at) {
    // Three states: true, false, or no value when the content is unknown. Comparing with `==
    // false` holds only for known triangles, so unknown and known-empty meshes leave
    // m_makesTriangles as it was.
    const std::optional<bool> empty = mesh.knownEmpty();
    if (const std::shared_ptr<const Mesh::Source>& source = mesh.deferredSource()) {
        Record([source, at](MeshGeometry& g) { g.AddMesh((*source)(), at); }, empty == false);
        // `!empty` asks whether the optional lacks a value, not whether the mesh has triangles.
        // Once some step makes triangles, empty() returns before looking at this list, so nothing
        // more needs adding.
        if (!empty && !m_makesTriangles) m_unknownCopies.push_back(source);
        return;
    }
    // Held through a shared_ptr, so when Record copies the step list the copies share one
    // MeshData.
    auto copy = std::make_shared<const MeshData>(MeshData{mesh.vertices(), mesh.indices()});
    Record([copy, at](MeshGeometry& g) { g.AddMesh(*copy, at); }, empty == false);
}

bool MeshBuilder::empty() const {
    if (m_makesTriangles) return false;
    // Each source asked here generates its whole mesh and the result is thrown away, so this can
    // be costly. With no unknown copies the answer is true at once.
    return std::none_of(m_unknownCopies.begin(), m_unknownCopies.end(),
                        [](const auto& source) { return !(*source)().indices.empty(); });
}

std::shared_ptr<Mesh> MeshBuilder::Build(bool flat) const {
    // Flat shading drops degenerate triangles, so only a smooth mesh can vouch for its own.
    std::optional<bool> empty;
    // No steps gives true, a box built smooth gives false, and the same box built flat stays
    // without a value, as does a builder holding only unknown copies.
    if (!m_makesTriangles && m_unknownCopies.empty()) empty = true;
    if (m_makesTriangles && !flat) empty = false;
    // The callback holds its own reference to the list, so the mesh outlives the builder; that
    // reference is also what Record's use_count test detects.
    return Mesh::Deferred(
        [steps = m_steps, flat] {
            MeshGeometry g;
            if (steps)
                for (const Step& step : *steps)
                    step(g);
            return std::move(g).Finish(flat);
        },
        empty);
}

} // namespace engine
