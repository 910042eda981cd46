/*
 * Shape and assembly helpers that the model builders share: materials, placements between points,
 * outline tools, and calls that hang meshes under a parent object. Data runs from points or 2D
 * outlines into a MeshBuilder, and the built mesh later goes to AddPart, which pairs it with a
 * material from Surfaces. AddTubePath rests on AddTube, which rests on Between. AddProfile rests
 * on Inset and BevelBand, which must agree point by point on the same counter-clockwise outline.
 * Nothing here keeps state between calls; the colour of added shapes is whatever the builder holds
 * at that moment.
 */
#include "content/models/model_kit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_textures.h"

namespace content::models {

using engine::Color;
using engine::CounterClockwise;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<const Surfaces> Surfaces::Make() {
    auto s = std::make_shared<Surfaces>();
    s->solid = Material::Create(Color::White());
    s->solid->vertexColors = true;

    s->glow = Material::Create(Color::White());
    s->glow->vertexColors = true;
    s->glow->emission = 1.f;

    s->glass = Material::Create(Color::White(), engine::BlendMode::Transparent);
    s->glass->vertexColors = true;

    // One dot texture serves both the shadow and the halo. The shadow leaves vertexColors off, so
    // its dark tint and 0.55 alpha come from the material itself, while the halo takes its tint
    // from the mesh.
    auto dot = engine::textures::SoftDot(64);
    s->shadow = Material::Create(Color(0.f, 0.f, 0.05f, 0.55f), engine::BlendMode::Transparent);
    s->shadow->texture = dot;
    s->shadow->lit = false;

    s->halo = Material::Create(Color::White(), engine::BlendMode::Additive);
    s->halo->texture = dot;
    s->halo->lit = false;
    s->halo->vertexColors = true;

    s->groundQuad = engine::meshes::Plane(1.f, 1.f);
    return s;
}

// Only the +y axis is controlled, not the roll around it, so this suits round shapes. Nothing is
// scaled either: the mesh must already be as long as the distance from a to b, as AddTube makes
// it.
Placement Between(const Vector3& a, const Vector3& b) {
    const glm::vec3 d = glm::vec3(b) - glm::vec3(a);
    const engine::Quaternion q =
        engine::Quaternion::FromToRotation(Vector3::up(), glm::normalize(d));
    Placement p;
    p.matrix = glm::translate(glm::mat4(1.f), (glm::vec3(a) + glm::vec3(b)) * 0.5f) *
               glm::mat4_cast(glm::quat(q));
    return p;
}

Placement Along(const Vector3& a, const Vector3& b, const Vector3& up, const Vector3& scale) {
    const glm::vec3 y = glm::normalize(glm::vec3(b) - glm::vec3(a));
    // Taking away the part of up that lies along y leaves the direction square to y that is
    // nearest to up.
    glm::vec3 z = glm::vec3(up) - y * glm::dot(glm::vec3(up), y);
    // When up runs along y nothing is left, so a world axis stands in: x normally, z when y itself
    // is close to x. That axis need not be square to y, which is why the next step projects again.
    if (glm::length(z) < 1e-5f) z = glm::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    z = glm::normalize(z - y * glm::dot(z, y));
    const glm::vec3 x = glm::cross(y, z);
    Placement p;
    // Scale applies first, in the part's own axes, so scale.y stretches along the line from a to b
    // and scale.z along the up side. It multiplies the mesh's size; the distance between the
    // points does not enter.
    p.matrix = glm::translate(glm::mat4(1.f), (glm::vec3(a) + glm::vec3(b)) * 0.5f) *
               glm::mat4(glm::mat3(x, y, z)) * glm::scale(glm::mat4(1.f), glm::vec3(scale));
    return p;
}

void AddTube(MeshBuilder& b, const Vector3& from, const Vector3& to, float radius, int segments) {
    const float length = Vector3::Distance(from, to);
    // Skipping near-equal points also keeps Between from normalizing a zero vector.
    if (length < 1e-5f) return;
    b.AddCylinder(radius, radius, length, segments, Between(from, to));
}

void AddTubePath(MeshBuilder& b, std::span<const Vector3> points, float radius, int segments) {
    // Writing i + 1 < size keeps an empty span from wrapping below zero; a single point adds
    // nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        AddTube(b, points[i], points[i + 1], radius, segments);
        // Balls fill the gaps at inner points only: four points give three tubes and two balls,
        // and the two ends get none.
        if (i > 0)
            b.AddSphere(radius, segments, std::max(3, segments / 2), Placement::At(points[i]));
    }
}

namespace {

/// The chamfer between the outline `outer` at depth ±inner and `inset` at ±outerDepth, in the
/// extrusion's own frame (outline in x, y; depth along z).
engine::MeshData BevelBand(const std::vector<Vector2>& outer, const std::vector<Vector2>& inset,
                           float innerDepth, float outerDepth, const Color& color) {
    engine::MeshData band;
    std::vector<engine::Vertex>& verts = band.vertices;
    std::vector<std::uint32_t>& idx = band.indices;
    const std::uint32_t rgba = color.ToRGBA8();
    const std::size_t n = outer.size();
    for (float side : {-1.f, 1.f}) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const glm::vec2 e = glm::vec2(outer[j]) - glm::vec2(outer[i]);
            // A repeated point gives an edge without direction, so it has no normal and no face.
            if (glm::length(e) < 1e-7f) continue;
            // On a counter-clockwise outline this is the outward side: a bottom edge (1, 0) gives
            // (0, -1).
            const glm::vec2 out2 = glm::normalize(glm::vec2(e.y, -e.x));
            const glm::vec3 hint = glm::normalize(glm::vec3(out2, side));
            const glm::vec3 a(outer[i].x, outer[i].y, side * innerDepth);
            const glm::vec3 b(outer[j].x, outer[j].y, side * innerDepth);
            const glm::vec3 c(inset[j].x, inset[j].y, side * outerDepth);
            const glm::vec3 d(inset[i].x, inset[i].y, side * outerDepth);
            const auto base = static_cast<std::uint32_t>(verts.size());
            for (const glm::vec3& p : {a, b, c, d})
                verts.push_back({p, hint, {0.f, 0.f}, rgba});
            // The same corner order winds opposite ways on the two sides, so the face direction is
            // tested against the outward hint and the triangles are reversed where they disagree.
            const bool flip = glm::dot(glm::cross(b - a, c - a), hint) < 0.f;
            if (flip)
                idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            else
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return band;
}

} // namespace

std::vector<Vector2> Inset(std::span<const Vector2> outline, float distance) {
    const std::vector<Vector2> p = CounterClockwise(outline);
    const std::size_t n = p.size();
    std::vector<Vector2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
        glm::vec2 e0 = here - prev, e1 = next - here;
        // A doubled point leaves one zero-length edge, which borrows the direction of its
        // neighbour.
        if (glm::length(e0) < 1e-7f) e0 = e1;
        if (glm::length(e1) < 1e-7f) e1 = e0;
        const glm::vec2 n0 = glm::normalize(glm::vec2(-e0.y, e0.x));
        const glm::vec2 n1 = glm::normalize(glm::vec2(-e1.y, e1.x));
        glm::vec2 m = n0 + n1;
        m = glm::length(m) > 1e-6f ? glm::normalize(m) : n1;
        // Dividing by the cosine moves both edges by the full distance: at a square corner the dot
        // is 0.707, so the point moves 1.41 times as far. The 0.35 floor stops sharp tips from
        // shooting off, at about 2.86 times.
        const float miter = distance / std::max(glm::dot(m, n1), 0.35f);
        out[i] = here + m * miter;
    }
    return out;
}

// Walks the edges once, keeping points on the normal's side or on the line and adding a point
// where an edge crosses. The normal need not have unit length, since its scale cancels in the
// ratio. An outline wholly on the other side comes back empty.
std::vector<Vector2> ClipOutline(std::span<const Vector2> outline, const Vector2& point,
                                 const Vector2& normal) {
    std::vector<Vector2> out;
    const std::size_t n = outline.size();
    auto side = [&](const Vector2& q) {
        return glm::dot(glm::vec2(q) - glm::vec2(point), glm::vec2(normal));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        const float sa = side(a), sb = side(b);
        if (sa >= 0.f) out.push_back(a);
        // The signs differ here, so the divisor cannot be zero: sa = 3 and sb = -1 cut the edge at
        // 0.75 of its length.
        if ((sa >= 0.f) != (sb >= 0.f))
            out.push_back(glm::mix(glm::vec2(a), glm::vec2(b), sa / (sa - sb)));
    }
    return out;
}

std::vector<Vector2> Oval(float cz, float cy, float rz, float ry, int count) {
    std::vector<Vector2> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = 2.f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        out.emplace_back(cz + rz * std::cos(a), cy + ry * std::sin(a));
    }
    return out;
}

void AddProfile(MeshBuilder& b, std::span<const Vector2> zy, float width, float centerX,
                float bevel) {
    // The extrusion's outline x becomes world z and its depth world x.
    const Placement at = Placement::At({centerX, 0.f, 0.f}, {0.f, -90.f, 0.f});
    const std::vector<Vector2> outer = CounterClockwise(zy);
    // The cap leaves at least a tenth of the width uncut: width 0.2 with bevel 0.1 becomes 0.09,
    // and a slab 0.02 wide remains.
    bevel = std::min(bevel, width * 0.45f);
    if (bevel <= 0.f) {
        b.AddExtrusion(outer, width, at);
        return;
    }
    const std::vector<Vector2> inset = Inset(outer, bevel);
    const float inner = width * 0.5f - bevel;
    // Two overlapping slabs form the body. With width 0.4 and bevel 0.05, the full outline spans
    // 0.15 to each side and the inset one 0.2; the band closes the step between them.
    b.AddExtrusion(outer, inner * 2.f, at);
    b.AddExtrusion(inset, width, at);
    // Made with the rest of the builder's mesh, when that is first read.
    const auto band = Mesh::Deferred([outer, inset, inner, half = width * 0.5f, c = b.color] {
        // Everything is captured by value, the colour included, because this can run after the
        // locals are gone and the builder has moved on to another colour.
        return BevelBand(outer, inset, inner, half, c);
    });
    b.AddMesh(*band, at);
}

engine::GameObject& AddPart(engine::GameObject& parent, std::string name,
                            std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                            const Vector3& position, const Vector3& euler) {
    engine::GameObject& go = parent.engine().CreateGameObject(std::move(name), &parent.transform());
    go.transform().setLocalPosition(position);
    go.transform().setLocalEulerAngles(euler);
    go.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

engine::Transform& AddAnchor(engine::GameObject& parent, std::string name, const Vector3& position,
                             const Vector3& euler) {
    engine::GameObject& go = parent.engine().CreateGameObject(std::move(name), &parent.transform());
    go.transform().setLocalPosition(position);
    go.transform().setLocalEulerAngles(euler);
    return go.transform();
}

engine::GameObject& AddBlobShadow(engine::GameObject& parent, const Surfaces& surfaces, float width,
                                  float length, float z) {
    // The position is local, so the parent's origin must sit at ground level; the 0.03 lift keeps
    // the quad from coinciding with the ground. As the quad is 1 by 1, the scale below is its
    // size.
    engine::GameObject& go =
        AddPart(parent, "Shadow", surfaces.groundQuad, surfaces.shadow, {0.f, 0.03f, z});
    go.transform().setLocalScale({width, 1.f, length});
    return go;
}

} // namespace content::models
