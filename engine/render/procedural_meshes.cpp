/*
 * Builds ready-made meshes, all in the same way: a local MeshBuilder receives one primitive and
 * Build returns the shared mesh. Nothing here caches results or checks sizes and segment counts,
 * so callers keep the returned pointer if they want to share a mesh.
 */
#include "engine/render/procedural_meshes.h"

#include "engine/render/mesh_builder.h"

namespace engine::meshes {

std::shared_ptr<Mesh> Box(const Vector3& size) {
    MeshBuilder b;
    b.AddBox(size);
    return b.Build();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    // Equal bottom and top radii give straight sides; Cone uses the same primitive with separate
    // radii.
    b.AddCylinder(radius, radius, height, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Cone(float radiusBottom, float radiusTop, float height, int segments) {
    MeshBuilder b;
    b.AddCylinder(radiusBottom, radiusTop, height, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.AddSphere(radius, segments, rings);
    return b.Build();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCapsule(radius, height, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Plane(float width, float depth, int divisionsX, int divisionsZ,
                            const Vector2& uvTiles) {
    MeshBuilder b;
    b.AddPlane(width, depth, divisionsX, divisionsZ, {}, uvTiles);
    return b.Build();
}

std::shared_ptr<Mesh> Wedge(float width, float height, float length) {
    MeshBuilder b;
    b.AddWedge(width, height, length);
    return b.Build();
}

std::shared_ptr<Mesh> Tyre(float radius, float tube, int majorSegments, int minorSegments) {
    MeshBuilder b;
    // `radius` reaches the outer edge, so the tube's centre line runs at radius - tube: 0.33 and
    // 0.09 give 0.24. Keep tube below radius, or that value is no longer positive. The quarter
    // turn about z stands the ring upright.
    b.AddTorus(radius - tube, tube, majorSegments, minorSegments,
               Placement::At({}, {0.f, 0.f, 90.f}));
    return b.Build();
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments,
                            int minorSegments) {
    MeshBuilder b;
    // Unlike Tyre, majorRadius already measures to the tube's centre line and no turn is applied.
    b.AddTorus(majorRadius, minorRadius, majorSegments, minorSegments);
    return b.Build();
}

std::shared_ptr<Mesh> Extrusion(std::span<const Vector2> outline, float depth) {
    MeshBuilder b;
    b.AddExtrusion(outline, depth);
    return b.Build();
}

std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, int segments) {
    MeshBuilder b;
    b.AddLathe(profile, segments);
    return b.Build();
}

std::shared_ptr<Mesh> SkyDome(float radius, const Color& zenith, const Color& horizon,
                              const Color& below) {
    MeshBuilder b;
    b.AddSkyDome(radius, zenith, horizon, below);
    return b.Build();
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    // A box face seen from -z: build it as a thin plane turned to face -z.
    MeshBuilder b;
    // After the turn the plane's depth becomes the quad's height. A flat face needs no more than
    // one division each way.
    b.AddPlane(width, height, 1, 1, Placement::At({}, {-90.f, 0.f, 0.f}));
    return b.Build();
}

} // namespace engine::meshes
