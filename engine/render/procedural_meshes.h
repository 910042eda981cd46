#pragma once
// Ready-made shapes, each centred on its origin (see mesh_builder.h for their conventions).
// Cache and share them: one cone mesh for every cone.
#include <memory>
#include <span>

#include "engine/render/mesh.h"

namespace engine::meshes {

std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one());
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
/// A cone or truncated cone along y.
std::shared_ptr<Mesh> Cone(float radiusBottom = 0.5f, float radiusTop = 0.f, float height = 1.f,
                           int segments = 16);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int divisionsX = 1,
                            int divisionsZ = 1, const Vector2& uvTiles = Vector2(1.f, 1.f));
std::shared_ptr<Mesh> Wedge(float width = 1.f, float height = 1.f, float length = 1.f);
/// A tyre: a torus standing in the yz plane, rolling about x (a wheel's axle).
std::shared_ptr<Mesh> Tyre(float radius = 0.33f, float tube = 0.09f, int majorSegments = 24,
                           int minorSegments = 10);
std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f,
                            int majorSegments = 24, int minorSegments = 10);
std::shared_ptr<Mesh> Extrusion(std::span<const Vector2> outline, float depth);
std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, int segments = 16);
std::shared_ptr<Mesh> SkyDome(float radius, const Color& zenith, const Color& horizon,
                              const Color& below);
/// A unit quad in the xy plane facing -z (towards a default camera), for signs and boards.
std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);

} // namespace engine::meshes
