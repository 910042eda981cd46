/*
 * Generates vertices and indices for every primitive into one pair of growing arrays. A primitive
 * first calls Begin to set the placement matrices, then adds its vertices, then joins them by
 * index, counting from the array size at its start so that earlier primitives stay untouched.
 * Vertices must exist before their triangles, because AddTriangle reads their positions and
 * normals to choose the winding. A capsule is built as a lathe profile, and an extrusion relies on
 * the polygon helpers at the top. Finish ends the work by moving the arrays out or by splitting
 * them into flat-shaded triangles.
 */
#include "engine/render/mesh_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assert.h"

namespace engine {

namespace {

constexpr float kTau = 2.f * Mathf::PI;

// Shoelace sum, positive for counter-clockwise points. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1; reversed it gives -1. The modulo closes the outline from the last point to the
// first.
float SignedArea(std::span<const Vector2> poly) {
    float a = 0.f;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool PointInTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                     const glm::vec2& c) {
    auto cross = [](const glm::vec2& o, const glm::vec2& u, const glm::vec2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // A point is outside when it lies left of one edge and right of another. A zero counts as
    // neither, so points on an edge or corner are inside, and the test works for either winding.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

/// Ear clipping of a simple polygon given counter-clockwise; indices into `poly`.
std::vector<std::uint32_t> Triangulate(std::span<const Vector2> poly) {
    std::vector<std::uint32_t> idx(poly.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> out;
    std::size_t guard = 0;
    // Each pass clips one ear and shortens idx by one, or ends the loop. Five points take two
    // passes and leave three for the fan below.
    while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()];
            const std::uint32_t ib = idx[i];
            const std::uint32_t ic = idx[(i + 1) % idx.size()];
            const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Twice the signed area of the corner. Zero or less means a straight or inward corner,
            // which cannot be an ear; this reading holds only for counter-clockwise input, so
            // callers must order the points first.
            const float convex = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (convex <= 0.f) continue;
            bool inside = false;
            // In a concave outline another point can lie within the candidate ear, and clipping it
            // would cover area outside the shape. Corners are excluded by index, so a second point
            // at the same position as a corner still blocks the ear.
            for (std::uint32_t j : idx)
                if (j != ia && j != ib && j != ic && PointInTriangle(poly[j], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: fan the rest rather than loop forever
    }
    // Usually three points remain and this adds the last triangle. Writing `i + 1 < size` rather
    // than `i < size - 1` keeps an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

} // namespace

std::vector<Vector2> CounterClockwise(std::span<const Vector2> outline) {
    std::vector<Vector2> poly(outline.begin(), outline.end());
    // A zero area has no direction, so such an outline keeps its given order.
    if (SignedArea(poly) < 0.f) std::reverse(poly.begin(), poly.end());
    return poly;
}

Placement Placement::At(const Vector3& position, const Vector3& eulerDegrees,
                        const Vector3& scale) {
    Placement p;
    // Read right to left: a point is scaled, then rotated, then moved. With scale 2, no rotation
    // and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0), since the offset itself is
    // not scaled.
    p.matrix = glm::translate(glm::mat4(1.f), glm::vec3(position)) *
               glm::mat4_cast(glm::quat(Quaternion::Euler(eulerDegrees))) *
               glm::scale(glm::mat4(1.f), glm::vec3(scale));
    return p;
}

void MeshGeometry::Begin(const Placement& at) {
    m_matrix = at.matrix;
    // The inverse transpose keeps normals perpendicular under uneven scale. Scale (2, 1, 1) turns
    // the normal (1, 1, 0) into (0.5, 1, 0), still square to the surface direction (1, -1, 0),
    // which becomes (2, -1, 0).
    m_normalMatrix = glm::transpose(glm::inverse(glm::mat3(at.matrix)));
    // An odd number of negative scale axes gives a negative determinant: (-1, 1, 1) mirrors, (-1,
    // -1, 1) does not. Only AddMesh needs the flag, as AddTriangle finds the winding from the
    // transformed vertices.
    m_mirrored = glm::determinant(glm::mat3(at.matrix)) < 0.f;
}

std::uint32_t MeshGeometry::AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    Vertex v;
    v.position = glm::vec3(m_matrix * glm::vec4(glm::vec3(p), 1.f));
    const glm::vec3 wn = m_normalMatrix * glm::vec3(n);
    const float len = glm::length(wn);
    // A zero or NaN length fails the comparison and falls back to straight up, so no bad normal
    // reaches the orientation test in AddTriangle.
    v.normal = len > 1e-12f ? wn / len : glm::vec3(0.f, 1.f, 0.f);
    v.uv = uv;
    v.color = color.ToRGBA8();
    m_vertices.push_back(v);
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void MeshGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Orient each triangle by the normals its corners carry, so no primitive has to get the
    // winding right by hand (and mirrored placements come out right too).
    const Vertex &va = m_vertices[a], &vb = m_vertices[b], &vc = m_vertices[c];
    // The cross product points to the side from which a, b, c run counter-clockwise. For (0,0,0),
    // (0,0,1), (1,0,0) it is (0,1,0): upward normals keep the order, downward ones swap b and c. A
    // zero-area triangle gives zero and stays as passed.
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    const glm::vec3 want = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, want) < 0.f) std::swap(b, c);
    m_indices.insert(m_indices.end(), {a, b, c});
}

// Split along the a-c diagonal. The corners must follow the quad's rim in either direction; a
// crossed order would fold the two halves over each other.
void MeshGeometry::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshGeometry::AddBox(const Vector3& size, const Placement& at) {
    Begin(at);
    const glm::vec3 h = glm::vec3(size) * 0.5f;
    struct Face {
        glm::vec3 n, up;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                           {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    // Each side gets its own four vertices, 24 in all, because a corner shared by three sides
    // would need three normals. Multiplying by h picks the half size along each axis: size (2, 4,
    // 6) puts the +x side's centre at (1, 0, 0) with half edges of 2 in y and 3 in z.
    for (const Face& f : faces) {
        const glm::vec3 right = glm::cross(f.n, f.up); // the viewer's right, facing the side
        const glm::vec3 c = f.n * h, u = right * h, v = f.up * h;
        const std::uint32_t i0 = AddVertex(c - u - v, f.n, {0, 0});
        const std::uint32_t i1 = AddVertex(c + u - v, f.n, {1, 0});
        const std::uint32_t i2 = AddVertex(c + u + v, f.n, {1, 1});
        const std::uint32_t i3 = AddVertex(c - u + v, f.n, {0, 1});
        AddQuad(i0, i1, i2, i3);
    }
}

void MeshGeometry::AddCylinder(float rb, float rt, float height, int segments, const Placement& at,
                               bool caps) {
    segments = std::max(segments, 3);
    Begin(at);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    // One column more than there are segments: the last repeats the first position with u = 1.
    // Sharing the first column instead would squeeze the whole texture backwards into the final
    // segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d(std::cos(a), 0.f, std::sin(a));
        // Perpendicular to the slanted side, whose direction is (rt - rb, height). Radii 1 and 0
        // with height 1 give a normal tilted up by 45 degrees; equal radii give a level one.
        const glm::vec3 n = glm::normalize(d * height + glm::vec3(0.f, rb - rt, 0.f));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(d * rb + glm::vec3(0, y0, 0), n, {u, 0.f});
        AddVertex(d * rt + glm::vec3(0, y1, 0), n, {u, 1.f});
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as bottom, top pairs, so a step of two moves round the rim. Where one
        // radius is zero, that end's two points coincide and its triangle would have no area, so
        // it is left out.
        const std::uint32_t b0 = base + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        if (rb > 0.f) AddTriangle(b0, b1, t1);
        if (rt > 0.f) AddTriangle(b0, t1, t0);
    }
    if (!caps) return;
    // Caps repeat the rim with their own vertices because their normals point straight along y,
    // unlike the side's. A cone with top radius 0 gets only its base cap.
    auto cap = [&](float y, float r, float ny) {
        if (r <= 0.f) return;
        const std::uint32_t centre = AddVertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(m_vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            AddVertex({std::cos(a) * r, y, std::sin(a) * r}, {0, ny, 0},
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i)
            AddTriangle(centre, first + i, first + i + 1);
    };
    cap(y0, rb, -1.f);
    cap(y1, rt, 1.f);
}

void MeshGeometry::AddSphere(float radius, int segments, int rings, const Placement& at) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Begin(at);
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    // Rows climb from the bottom pole at -90 degrees to the top pole at +90; with 10 rings, row 5
    // is the equator. Each pole is a full row of coincident points, so every segment keeps its own
    // u there.
    for (int j = 0; j <= rings; ++j) {
        const float phi =
            Mathf::PI * static_cast<float>(j) / static_cast<float>(rings) - Mathf::PI * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 n(std::cos(phi) * std::cos(a), std::sin(phi),
                              std::cos(phi) * std::sin(a));
            AddVertex(n * radius, n,
                      {static_cast<float>(i) / static_cast<float>(segments),
                       static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            // In the bottom row a and b meet at the pole, in the top row c and d do, so each of
            // those rows needs one triangle per segment. With 16 segments and 10 rings that makes
            // 288 triangles.
            if (j > 0) AddTriangle(a, b, c);
            if (j < rings - 1) AddTriangle(a, c, d);
        }
}

void MeshGeometry::AddLathe(std::span<const Vector2> profile, int segments, const Placement& at) {
    segments = std::max(segments, 3);
    Begin(at);
    const std::size_t n = profile.size();
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    // Arc length for v, so textures do not stretch along steep parts.
    std::vector<float> along(n, 0.f);
    for (std::size_t k = 1; k < n; ++k)
        along[k] = along[k - 1] + glm::length(glm::vec2(profile[k]) - glm::vec2(profile[k - 1]));
    // Points (1,0), (1,3), (2,3) lie at 0, 3 and 4 along the profile, giving v of 0, 0.75 and 1.
    // If all points coincide the total is zero, and 1 avoids the division by zero. The profile
    // must not be empty here.
    const float total = along.back() > 0.f ? along.back() : 1.f;
    for (std::size_t k = 0; k < n; ++k) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // shading; the ends use their single neighbour. Listing a point twice makes each copy see
        // only its own side, which gives a hard edge there.
        const glm::vec2 prev = profile[k == 0 ? 0 : k - 1];
        const glm::vec2 next = profile[k + 1 < n ? k + 1 : n - 1];
        glm::vec2 t = next - prev;
        // Neighbours at the same place give no direction and normalizing would yield NaN, so the
        // wall is taken as upright, with a level outward normal.
        if (glm::length(t) < 1e-9f) t = {0.f, 1.f};
        const glm::vec2 pn =
            glm::normalize(glm::vec2(t.y, -t.x)); // outward for a bottom-up profile
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            AddVertex({profile[k].x * c, profile[k].y, profile[k].x * s},
                      {pn.x * c, pn.y, pn.x * s},
                      {static_cast<float>(i) / static_cast<float>(segments), along[k] / total});
        }
    }
    const int row = segments + 1;
    for (std::size_t k = 0; k + 1 < n; ++k)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(k * row + i), b = a + 1;
            const std::uint32_t c = a + row + 1, d = a + row;
            // A rim on the axis is a single point, so the triangle with two corners on it is
            // dropped. MeshBuilder::AddLathe predicts from the same `x > 0` test whether any
            // triangle appears, so the two must stay in step.
            if (profile[k].x > 0.f) AddTriangle(a, b, c);
            if (profile[k + 1].x > 0.f) AddTriangle(a, c, d);
        }
}

void MeshGeometry::AddCapsule(float radius, float height, int segments, const Placement& at) {
    // A height under two radii would make the caps overlap. Radius 1 with height 1 is raised to 2,
    // so `low` and `high` are both 0 and the result is a sphere.
    height = std::max(height, 2.f * radius);
    // Steps per quarter circle, so the caps are about as finely divided as the rim: 16 segments
    // give 4 steps and a profile of 10 points.
    const int quarter = std::max(segments / 4, 2);
    std::vector<Vector2> profile;
    const float low = -height * 0.5f + radius, high = height * 0.5f - radius;
    for (int k = 0; k <= quarter; ++k) {
        const float a = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k) / quarter;
        profile.emplace_back(std::cos(a) * radius, low + std::sin(a) * radius);
    }
    // Starts again at full radius, this time at `high`. The band from the last lower point to this
    // one is the straight side: radius 1 and height 4 put it between y = -1 and y = 1.
    for (int k = 0; k <= quarter; ++k) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(k) / quarter;
        profile.emplace_back(std::cos(a) * radius, high + std::sin(a) * radius);
    }
    // The cosine of a rounded quarter turn is not exactly zero, and AddLathe recognises the axis
    // by comparing x with zero, so the tips are set exactly.
    profile.front().x = 0.f;
    profile.back().x = 0.f;
    AddLathe(profile, segments, at);
}

void MeshGeometry::AddPlane(float width, float depth, int divX, int divZ, const Placement& at,
                            const Vector2& uvTiles) {
    divX = std::max(divX, 1);
    divZ = std::max(divZ, 1);
    Begin(at);
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    for (int j = 0; j <= divZ; ++j)
        for (int i = 0; i <= divX; ++i) {
            const float fx = static_cast<float>(i) / divX, fz = static_cast<float>(j) / divZ;
            AddVertex({(fx - 0.5f) * width, 0.f, (fz - 0.5f) * depth}, {0, 1, 0},
                      {fx * uvTiles.x, fz * uvTiles.y});
        }
    const int row = divX + 1;
    for (int j = 0; j < divZ; ++j)
        for (int i = 0; i < divX; ++i) {
            // With divX = 2 and divZ = 1 a row holds three vertices, and the two quads are 0 1 4 3
            // and 1 2 5 4.
            const std::uint32_t a = base + j * row + i;
            AddQuad(a, a + 1, a + row + 1, a + row);
        }
}

void MeshGeometry::AddWedge(float width, float height, float length, const Placement& at) {
    Begin(at);
    const float x = width * 0.5f, y = height * 0.5f, z = length * 0.5f;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        const std::uint32_t i0 = AddVertex(a, n, {0, 0}), i1 = AddVertex(b, n, {1, 0});
        const std::uint32_t i2 = AddVertex(c, n, {1, 1}), i3 = AddVertex(d, n, {0, 1});
        AddQuad(i0, i1, i2, i3);
    };
    // Bottom, back wall (the high end) and the slope.
    quad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
    quad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
    // The ramp climbs along (0, height, length); this vector is perpendicular to it and has a
    // positive y for a positive length, so it faces up and out of the solid.
    const glm::vec3 slope = glm::normalize(glm::vec3(0.f, length, -height));
    quad({-x, -y, -z}, {x, -y, -z}, {x, y, z}, {-x, y, z}, slope);
    // The two triangular ends list their points in the same order although they face opposite
    // ways; AddTriangle turns one of them by its normal.
    for (float sx : {-1.f, 1.f}) {
        const glm::vec3 n(sx, 0, 0);
        const std::uint32_t a = AddVertex({sx * x, -y, -z}, n, {0, 0});
        const std::uint32_t b = AddVertex({sx * x, -y, z}, n, {1, 0});
        const std::uint32_t c = AddVertex({sx * x, y, z}, n, {1, 1});
        AddTriangle(a, b, c);
    }
}

void MeshGeometry::AddTorus(float R, float r, int majorSegments, int minorSegments,
                            const Placement& at) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    Begin(at);
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    // Both directions repeat their first line of vertices, since the texture wraps round the ring
    // and round the tube. The defaults of 24 and 10 give 25 * 11 = 275 vertices.
    for (int i = 0; i <= majorSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / majorSegments;
        const glm::vec3 d(std::cos(a), 0.f, std::sin(a));
        for (int j = 0; j <= minorSegments; ++j) {
            const float b = kTau * static_cast<float>(j) / minorSegments;
            // Points from the tube's centre line to its surface. At b = 0 the vertex is at R + r
            // from the axis, half a turn later at R - r.
            const glm::vec3 n = d * std::cos(b) + glm::vec3(0.f, std::sin(b), 0.f);
            AddVertex(
                d * R + n * r, n,
                {static_cast<float>(i) / majorSegments, static_cast<float>(j) / minorSegments});
        }
    }
    const int row = minorSegments + 1;
    for (int i = 0; i < majorSegments; ++i)
        for (int j = 0; j < minorSegments; ++j) {
            const std::uint32_t a = base + i * row + j;
            AddQuad(a, a + 1, a + row + 1, a + row);
        }
}

void MeshGeometry::AddExtrusion(std::span<const Vector2> outline, float depth,
                                const Placement& at) {
    // The order matters twice: Triangulate finds ears only in counter-clockwise outlines, and the
    // wall normals below point outwards only for that order.
    const std::vector<Vector2> poly = CounterClockwise(outline);
    Begin(at);
    const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
    Bounds box;
    for (const Vector2& p : poly)
        box.Encapsulate({p.x, p.y, 0.f});
    const glm::vec3 bs = box.size();
    auto uvOf = [&](const Vector2& p) {
        // The cap texture covers the outline's bounding box once; an axis without extent gets 0
        // instead of a division by zero.
        return Vector2(bs.x > 0 ? (p.x - box.min.x) / bs.x : 0.f,
                       bs.y > 0 ? (p.y - box.min.y) / bs.y : 0.f);
    };
    // One triangulation serves both caps, as its indices are relative to each cap's first vertex.
    // The -z cap comes out turned round because its normals point the other way.
    const std::vector<std::uint32_t> tris = Triangulate(poly);
    for (float side : {-1.f, 1.f}) {
        const std::uint32_t first = static_cast<std::uint32_t>(m_vertices.size());
        const float z = side < 0 ? z0 : z1;
        for (const Vector2& p : poly)
            AddVertex({p.x, p.y, z}, {0, 0, side}, uvOf(p));
        for (std::size_t t = 0; t < tris.size(); t += 3)
            AddTriangle(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    float run = 0.f, perimeter = 0.f;
    for (std::size_t i = 0; i < poly.size(); ++i)
        perimeter += glm::length(glm::vec2(poly[(i + 1) % poly.size()]) - glm::vec2(poly[i]));
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const glm::vec2 e = q - p;
        // Repeated points have no edge direction, so they get no wall. If every point coincides,
        // all edges are skipped here and the zero perimeter never divides.
        if (glm::length(e) < 1e-9f) continue;
        // The edge turned clockwise by 90 degrees: the bottom edge (1, 0) gives (0, -1), away from
        // the interior on its left.
        const glm::vec2 out2 = glm::normalize(glm::vec2(e.y, -e.x));
        const glm::vec3 n(out2.x, out2.y, 0.f);
        // u follows the distance walked round the outline, so a unit square's second wall spans
        // 0.25 to 0.5. Walls share no vertices, which keeps the edges between them sharp.
        const float u0 = run / perimeter, u1 = (run + glm::length(e)) / perimeter;
        run += glm::length(e);
        const std::uint32_t a = AddVertex({p.x, p.y, z0}, n, {u0, 0});
        const std::uint32_t b = AddVertex({q.x, q.y, z0}, n, {u1, 0});
        const std::uint32_t c = AddVertex({q.x, q.y, z1}, n, {u1, 1});
        const std::uint32_t d = AddVertex({p.x, p.y, z1}, n, {u0, 1});
        AddQuad(a, b, c, d);
    }
}

void MeshGeometry::AddSkyDome(float radius, const Color& zenith, const Color& horizon,
                              const Color& below, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Begin({});
    // AddVertex takes its colour from `color`, which changes with every row below; it is put back
    // afterwards so a later primitive on this object does not inherit the zenith colour.
    const Color saved = color;
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    const float lowest = -0.35f; // a skirt below the horizon hides the ground's far edge
    for (int j = 0; j <= rings; ++j) {
        const float f = static_cast<float>(j) / rings;
        // Rows are evenly spaced in angle from -0.35 radians to straight up, so f = 0 is the
        // skirt's lower rim and f = 1 the top.
        const float phi = lowest + (Mathf::PI * 0.5f - lowest) * f;
        const float h = std::sin(phi);
        // The power makes the colour leave the horizon quickly: at h = 0.1 the mix is already
        // about 0.25 zenith. Below the horizon the factor reaches 1 at h = -0.25, before the
        // skirt's lower rim.
        color = h >= 0.f ? Color::Lerp(horizon, zenith, std::pow(h, 0.6f))
                         : Color::Lerp(horizon, below, -h * 4.f);
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / segments;
            const glm::vec3 d(std::cos(phi) * std::cos(a), h, std::cos(phi) * std::sin(a));
            AddVertex(d * radius, -d, {static_cast<float>(i) / segments, f}); // faces inwards
        }
    }
    color = saved;
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = base + j * row + i;
            // The last row ends in the pole, where its upper two corners coincide, so one triangle
            // per segment closes the dome.
            if (j < rings - 1)
                AddQuad(a, a + 1, a + row + 1, a + row);
            else
                AddTriangle(a, a + 1, a + row);
        }
}

void MeshGeometry::AddMesh(const MeshData& mesh, const Placement& at) {
    Begin(at);
    const std::uint32_t base = static_cast<std::uint32_t>(m_vertices.size());
    for (const Vertex& v : mesh.vertices) {
        const std::uint32_t i = AddVertex(v.position, v.normal, v.uv);
        // AddVertex has just stamped the current `color`; the appended mesh keeps its own colours
        // instead.
        m_vertices[i].color = v.color;
    }
    const auto& idx = mesh.indices;
    // A trailing group of one or two indices is ignored.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        std::uint32_t a = base + idx[t], b = base + idx[t + 1], c = base + idx[t + 2];
        // These triangles bypass AddTriangle so that the source's winding survives even where its
        // normals disagree with it. A mirrored placement reverses that winding, and swapping two
        // corners restores it.
        if (m_mirrored) std::swap(b, c);
        m_indices.insert(m_indices.end(), {a, b, c});
    }
}

MeshData MeshGeometry::Finish(bool flat) && {
    // The smooth result takes the arrays themselves, which is why this runs on an rvalue: the
    // object has no geometry left afterwards.
    if (!flat) return {std::move(m_vertices), std::move(m_indices)};
    MeshData out;
    out.vertices.reserve(m_indices.size());
    out.indices.reserve(m_indices.size());
    // Triangles cannot share vertices here, since each needs its own normal at its corners. A
    // box's 24 vertices and 12 triangles become 36 vertices, indexed simply 0, 1, 2 and so on.
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        Vertex a = m_vertices[m_indices[t]], b = m_vertices[m_indices[t + 1]],
               c = m_vertices[m_indices[t + 2]];
        // Taken from the final index order, so the normal agrees with the winding whatever the
        // smooth normals were. Its length is twice the triangle's area, so the test below drops
        // triangles with practically none and avoids dividing by zero.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(face);
        if (len < 1e-12f) continue; // degenerate (a pole): nothing to shade
        a.normal = b.normal = c.normal = face / len;
        for (const Vertex& v : {a, b, c}) {
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back(v);
        }
    }
    return out;
}

} // namespace engine
