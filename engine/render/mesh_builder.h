#pragma once
// Builds meshes from primitives, each placed by a local matrix, so one model part can be made of
// several shapes in one mesh (one draw):
//     MeshBuilder b;
//     b.color = Color::Hex(0x303030);
//     b.AddBox({0.3f, 0.1f, 1.2f});                                        // centred on the origin
//     b.AddCylinder(0.04f, 0.04f, 0.5f, 8, Placement::At({0, 0.3f, 0.5f}, {30, 0, 0}));
//     auto frame = b.Build();                     // or Build(true) for flat, faceted shading
// Every primitive is centred on its local origin; round ones turn about the local y axis
// (rotate them with the placement for wheels). UVs run 0..1 across each face or around the
// shape. Vertex colours come from `color` at the time of the call (the material must set
// vertexColors to show them).
//
// The builder only records the calls (with copies of their outlines and the colour of the
// moment); Build gives a deferred mesh (Mesh::Deferred) that generates the vertices the first
// time its data is read. A model nobody draws costs its recipe, not its triangles.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_geometry.h"

namespace engine {

class MeshBuilder {
public:
    Color color = Color::White();

    /// A box of `size`.
    void AddBox(const Vector3& size, const Placement& at = {});
    /// A frustum of a cone along y (equal radii: a cylinder; top 0: a cone), `height` tall.
    void AddCylinder(float radiusBottom, float radiusTop, float height, int segments = 16,
                     const Placement& at = {}, bool caps = true);
    void AddSphere(float radius, int segments = 16, int rings = 10, const Placement& at = {});
    /// A capsule along y, `height` from tip to tip (at least 2 * radius).
    void AddCapsule(float radius, float height, int segments = 16, const Placement& at = {});
    /// A flat rectangle in the xz plane facing +y; `uvTiles` repeats the texture over it.
    void AddPlane(float width, float depth, int divisionsX = 1, int divisionsZ = 1,
                  const Placement& at = {}, const Vector2& uvTiles = Vector2(1.f, 1.f));
    /// A ramp: `length` along z, rising from the bottom at -z to `height` at +z, `width` in x.
    /// The bounding box is centred on the origin like a box's.
    void AddWedge(float width, float height, float length, const Placement& at = {});
    /// A ring in the xz plane around y: `majorRadius` to the tube's centre, tube `minorRadius`.
    void AddTorus(float majorRadius, float minorRadius, int majorSegments = 24,
                  int minorSegments = 10, const Placement& at = {});
    /// A flat outline (x, y; counter-clockwise seen from +z) pulled along z by `depth`, with caps.
    /// The outline may be concave if it is simple (no crossings).
    void AddExtrusion(std::span<const Vector2> outline, float depth, const Placement& at = {});
    /// A profile (radius, y), bottom to top, turned about y: bottles, helmets, cups, lamps.
    void AddLathe(std::span<const Vector2> profile, int segments = 16, const Placement& at = {});
    /// A dome seen from inside (for skies), coloured from `horizon` at y = 0 to `zenith` at the top
    /// and down to `below` under the horizon.
    void AddSkyDome(float radius, const Color& zenith, const Color& horizon, const Color& below,
                    int segments = 24, int rings = 10);
    /// Appends another mesh's triangles as they are now (a deferred mesh stays unmade: its
    /// source is kept instead).
    void AddMesh(const Mesh& mesh, const Placement& at = {});

    /// True while no call so far makes a triangle.
    bool empty() const;
    /// The mesh so far. `flat` gives every triangle its own face normal (low-poly look).
    std::shared_ptr<Mesh> Build(bool flat = false) const;

private:
    using Step = std::function<void(MeshGeometry&)>;
    /// Appends `step`, run with the colour of now; `makesTriangles` as the call's arguments say.
    void Record(Step step, bool makesTriangles);

    /// Shared with the meshes built so far, so a later call copies the list before adding.
    std::shared_ptr<std::vector<Step>> m_steps;
    bool m_makesTriangles = false;
    /// Deferred meshes appended while nothing else made triangles: whether they hold any is
    /// only known once they are made, so empty() asks them.
    std::vector<std::shared_ptr<const Mesh::Source>> m_unknownCopies;
};

} // namespace engine
