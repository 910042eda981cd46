// Procedural meshes: closed shapes must be watertight with every triangle facing out (the GL
// backend culls back faces, so one flipped triangle is a hole in the picture), normals must
// agree with the faces, and sizes must be what was asked for.
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_geometry.h"
#include "engine/render/procedural_meshes.h"

namespace engine {
namespace {

// Unnormalised face normal of the triangle whose first index is at t, so callers step t by 3. The
// length is twice the triangle's area, which lets them skip triangles without area, and the
// direction follows the winding: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
glm::vec3 FaceCross(const Mesh& m, std::size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    const glm::vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    return glm::cross(b - a, c - a);
}

/// Volume by the divergence theorem: positive when the faces point outwards.
float SignedVolume(const Mesh& m) {
    // Each triangle adds the signed volume of the tetrahedron it spans with the origin. On a
    // closed surface the parts outside the shape cancel, so the place of the origin does not
    // matter; a mesh turned inside out gives the same volume with a minus sign.
    double vol = 0;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    for (std::size_t t = 0; t < i.size(); t += 3)
        vol += glm::dot(v[i[t]].position, glm::cross(v[i[t + 1]].position, v[i[t + 2]].position)) /
               6.0;
    return static_cast<float>(vol);
}

/// Every edge (vertices welded by position) runs once each way: closed and consistently wound.
int UnmatchedEdges(const Mesh& m) {
    // Rounds to a grid of 1e-4, so corners that were split for their normals or uvs, or differ by
    // float noise, count as one: 0.49999 and 0.50001 both become 5000.
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4),
                               std::lround(p.z * 1e4));
    };
    using Key = decltype(key(glm::vec3()));
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        if (glm::length(FaceCross(m, t)) < 1e-10f) continue;
        for (int e = 0; e < 3; ++e) {
            const Key a = key(v[idx[t + e]].position), b = key(v[idx[t + (e + 1) % 3]].position);
            // An edge that welding shrinks to a point would add and take one on the same key, so
            // it has nothing to tell.
            if (a == b) continue;
            // One direction counts up and the other down, so a neighbour that runs the shared edge
            // the opposite way brings both entries back to zero. An open edge leaves +1 and -1;
            // two neighbours wound against each other leave +2 and -2.
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    int bad = 0;
    for (const auto& [k, n] : edges)
        bad += std::abs(n);
    // Each fault shows under both directions, hence the half: one triangle missing from a closed
    // mesh leaves three open edges, a sum of 6 and a result of 3.
    return bad / 2;
}

// One row of the table below. It holds a maker and not a mesh, so a shape is built inside the test
// that checks it.
struct ClosedCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    float volume;    ///< expected volume
    float tolerance; ///< relative, for faceted approximations of round shapes
    glm::vec3 size;  ///< expected bounds size
};

class ClosedShapes : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedShapes, AreWatertightFaceOutwardsAndHaveTheirSize) {
    const ClosedCase& c = GetParam();
    const auto mesh = c.make();
    // A mesh without triangles has no edges to mismatch and would give the loop at the end nothing
    // to check, so it is ruled out first.
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_EQ(UnmatchedEdges(*mesh), 0);
    // The tolerance is a share of the volume: 0.01 of the cylinder's 6.283 allows about 0.063. The
    // sign counts too, since a mesh wound inside out throughout still passes the edge check and
    // fails only from here on.
    EXPECT_NEAR(SignedVolume(*mesh), c.volume, std::abs(c.volume) * c.tolerance);
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    // Bounds are centred on the origin for every primitive.
    EXPECT_NEAR(glm::length(glm::vec3(mesh->bounds().center())), 0.f, 1e-3f);
    // Vertex normals are unit and lean the same way as their triangle.
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 face = FaceCross(*mesh, t);
        // A triangle without area has no direction to compare with, so its normals are not looked
        // at.
        if (glm::length(face) < 1e-10f) continue;
        for (int k = 0; k < 3; ++k) {
            ASSERT_NEAR(glm::length(v[idx[t + k]].normal), 1.f, 1e-4f);
            // Only the sign counts, so the face normal can keep its length. On smooth shapes a
            // vertex normal leans away from the face, but must stay within 90 degrees of it.
            ASSERT_GT(glm::dot(face, v[idx[t + k]].normal), 0.f) << "triangle " << t / 3;
        }
    }
}

const Vector2 kLShape[] = {{-1, -1.5f}, {1, -1.5f}, {1, -0.5f},
                           {0, -0.5f},  {0, 1.5f},  {-1, 1.5f}}; // concave
// Pairs of radius and height. The profile starts and ends at radius 0, so turning it about the
// axis closes the bottom and the top; the neck at 0.1 makes it concave.
const Vector2 kCupProfile[] = {{0, 0},       {0.3f, 0},    {0.3f, 0.1f},
                               {0.1f, 0.2f}, {0.4f, 0.8f}, {0, 0.8f}};

// Round shapes are compared with the ideal solid, which their facets only approximate, so they get
// 1 or 2 percent; flat-sided ones get 1e-4. The torus has ring radius 1 and tube radius 0.25, so 2
// pi^2 * 1 * 0.0625 = 1.234. The tyre's 0.5 is its outer radius, which leaves 0.4 for the ring.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapes,
    testing::Values(
        ClosedCase{"box",
                   [] {
                       return meshes::Box({2, 3, 4});
                   },
                   24.f,
                   1e-4f,
                   {2, 3, 4}},
        ClosedCase{"cylinder",
                   [] { return meshes::Cylinder(1.f, 2.f, 64); },
                   Mathf::PI * 2.f,
                   0.01f,
                   {2, 2, 2}},
        ClosedCase{
            "cone", [] { return meshes::Cone(1.f, 0.f, 3.f, 64); }, Mathf::PI, 0.01f, {2, 3, 2}},
        ClosedCase{"sphere",
                   [] { return meshes::Sphere(1.f, 48, 32); },
                   4.f / 3.f * Mathf::PI,
                   0.02f,
                   {2, 2, 2}},
        ClosedCase{"capsule",
                   [] { return meshes::Capsule(0.5f, 3.f, 48); },
                   Mathf::PI * 0.25f * 2.f + 4.f / 3.f * Mathf::PI * 0.125f,
                   0.02f,
                   {1, 3, 1}},
        ClosedCase{"wedge", [] { return meshes::Wedge(2.f, 1.f, 4.f); }, 4.f, 1e-4f, {2, 1, 4}},
        ClosedCase{"torus",
                   [] { return meshes::Torus(1.f, 0.25f, 64, 32); },
                   2.f * Mathf::PI* Mathf::PI * 0.0625f,
                   0.02f,
                   {2.5f, 0.5f, 2.5f}},
        ClosedCase{"tyre",
                   [] { return meshes::Tyre(0.5f, 0.1f, 64, 32); },
                   2.f * Mathf::PI* Mathf::PI * 0.4f * 0.01f,
                   0.02f,
                   {0.2f, 1.f, 1.f}},
        ClosedCase{"concave extrusion",
                   [] { return meshes::Extrusion(kLShape, 0.5f); },
                   4.f * 0.5f,
                   1e-4f,
                   {2, 3, 0.5f}},
        ClosedCase{"mirrored box part",
                   [] {
                       MeshBuilder b;
                       // A single negative scale factor mirrors the box and would turn its winding
                       // inside out. The expected volume is +2, from 1 x 2 x 1, so the faces must
                       // still point outwards.
                       b.AddBox({1, 1, 1}, Placement::At({}, {}, {-1, 2, 1}));
                       return b.Build();
                   },
                   2.f,
                   1e-4f,
                   {1, 2, 1}},
        ClosedCase{
            "flat-shaded lathe cup",
            [] {
                MeshBuilder b;
                // Lowered by half its height of 0.8 to centre the bounds. The three sloped or
                // upright parts of the profile give 0.009 + 0.00433 + 0.042 = 0.05533, and three
                // times that is 0.166; the two flat ends have no height and add nothing.
                b.AddLathe(kCupProfile, 12, Placement::At({0, -0.4f, 0}));
                return b.Build(true);
            },
            // 12-gon rings: 6 sin 30deg * sum over the profile of h (r0^2 + r0 r1 + r1^2) / 3.
            0.166f,
            1e-3f,
            {0.8f, 0.8f, 0.8f}}),
    [](const testing::TestParamInfo<ClosedCase>& info) {
        // GoogleTest wants letters, digits and underscores in these names, so "flat-shaded lathe
        // cup" becomes flat_shaded_lathe_cup. The cast keeps isalnum defined where char is signed
        // and holds a negative value.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(MeshBuilder, FlatShadingGivesEachTriangleItsFaceNormal) {
    const auto smooth = meshes::Sphere(1.f, 8, 6);
    MeshBuilder b;
    b.AddSphere(1.f, 8, 6);
    const auto flat = b.Build(true);
    // Triangles cannot share a vertex when each needs its own normal there, so there is one vertex
    // per index.
    EXPECT_EQ(flat->vertices().size(), flat->indices().size());
    for (std::size_t t = 0; t < flat->indices().size(); t += 3) {
        const glm::vec3 n = glm::normalize(FaceCross(*flat, t));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(glm::dot(flat->vertices()[flat->indices()[t + k]].normal, n), 1.f, 1e-4f);
    }
    // Splitting the vertices must not move them, so the volume stays that of the smooth sphere.
    EXPECT_NEAR(SignedVolume(*flat), SignedVolume(*smooth), 1e-4f);
}

TEST(MeshBuilder, QuadFacesMinusZWithTextureUprightForAViewerLookingForward) {
    const auto q = meshes::Quad(2.f, 1.f);
    // Both triangles must point to -z, towards a camera that stands at negative z and looks along
    // +z.
    for (std::size_t t = 0; t < q->indices().size(); t += 3)
        EXPECT_LT(glm::normalize(FaceCross(*q, t)).z, -0.99f);
    for (const Vertex& v : q->vertices()) {
        // A camera looking along +z has +x on its right and +y up: u follows x, v follows y.
        EXPECT_NEAR(v.uv.x, v.position.x / 2.f + 0.5f, 1e-5f);
        // The height is 1, so y from -0.5 to 0.5 needs only the shift to give 0 to 1, while x
        // spans 2 and is halved first.
        EXPECT_NEAR(v.uv.y, v.position.y + 0.5f, 1e-5f);
    }
}

TEST(MeshBuilder, SkyDomeFacesInwardsAndShadesFromHorizonToZenith) {
    const Color zenith(0, 0, 1), horizon(1, 1, 1), below(0, 1, 0);
    const auto dome = meshes::SkyDome(100.f, zenith, horizon, below);
    for (std::size_t t = 0; t < dome->indices().size(); t += 3) {
        const auto& v = dome->vertices();
        // The dome is seen from the origin inside it, so a triangle faces the viewer when its
        // normal points against the direction from the origin to its centre.
        const glm::vec3 centroid =
            (v[dome->indices()[t]].position + v[dome->indices()[t + 1]].position +
             v[dome->indices()[t + 2]].position) /
            3.f;
        ASSERT_LT(glm::dot(FaceCross(*dome, t), centroid), 0.f);
    }
    // Searched by height, so the check does not depend on where the dome stores its topmost
    // vertex.
    const Vertex* top = nullptr;
    for (const Vertex& v : dome->vertices())
        if (!top || v.position.y > top->position.y) top = &v;
    EXPECT_EQ(top->color, zenith.ToRGBA8());
}

TEST(MeshBuilder, PlaneTilesItsTextureAndMeshDataChangesBumpTheRevision) {
    const auto plane = meshes::Plane(10.f, 20.f, 2, 4, {3.f, 6.f});
    float maxU = 0, maxV = 0;
    for (const Vertex& v : plane->vertices()) {
        maxU = std::max(maxU, v.uv.x);
        maxV = std::max(maxV, v.uv.y);
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    EXPECT_FLOAT_EQ(maxU, 3.f);
    EXPECT_FLOAT_EQ(maxV, 6.f);
    // 2 x 4 cells with two triangles each make 16.
    EXPECT_EQ(plane->triangleCount(), 2 * 4 * 2);
    const auto before = plane->revision();
    plane->SetAllColors(Color::Red());
    EXPECT_GT(plane->revision(), before);
    EXPECT_NE(plane->Clone()->id(), plane->id());
}

// The builder records its calls and a built mesh replays them later: what it makes must be what
// the same calls make at once, whatever the caller changed or freed in between.
void SameData(const Mesh& built, const MeshData& direct) {
    // Compared exactly, with no tolerance, because both sides should do the same arithmetic on the
    // same input. The sizes come first since one counter indexes both arrays. A failed ASSERT
    // leaves only this function, so the caller still goes on to its next comparison.
    ASSERT_EQ(built.indices(), direct.indices);
    ASSERT_EQ(built.vertices().size(), direct.vertices.size());
    for (std::size_t i = 0; i < direct.vertices.size(); ++i) {
        const Vertex &a = built.vertices()[i], &b = direct.vertices[i];
        ASSERT_EQ(a.position, b.position) << i;
        ASSERT_EQ(a.normal, b.normal) << i;
        ASSERT_EQ(a.uv, b.uv) << i;
        ASSERT_EQ(a.color, b.color) << i;
    }
}

// The two targets take a mesh in different forms, and these overloads let the template below treat
// them alike. This one reads the arrays, which makes the data of a deferred mesh on the spot.
void Append(MeshGeometry& g, const Mesh& m, const Placement& at) {
    g.AddMesh({m.vertices(), m.indices()}, at);
}
void Append(MeshBuilder& b, const Mesh& m, const Placement& at) {
    b.AddMesh(m, at);
}

/// Every primitive once, with colour changes and a mirrored placement, on either target.
template <class Target>
void EveryPrimitive(Target& t, std::span<const Vector2> outline, std::span<const Vector2> profile,
                    const Mesh& made, const Mesh& unmade) {
    // The negative y scale makes this a mirror, so the calls that use it also compare how the
    // winding is handled.
    const Placement tilted = Placement::At({1.f, 2.f, 3.f}, {10.f, 20.f, 30.f}, {1.f, -1.f, 2.f});
    // The colour changes between calls, so a recording that kept only the last one would come out
    // different.
    t.color = Color::Red();
    t.AddBox({1.f, 1.f, 1.f}, tilted);
    t.AddCylinder(0.5f, 0.2f, 1.f, 12, {}, true);
    t.color = Color::Blue();
    t.AddSphere(0.7f, 10, 6, tilted);
    t.AddCapsule(0.3f, 1.5f, 8, {});
    t.AddPlane(2.f, 3.f, 2, 3, tilted, {2.f, 4.f});
    t.AddWedge(1.f, 0.5f, 2.f, {});
    t.AddTorus(1.f, 0.2f, 12, 6, tilted);
    t.AddExtrusion(outline, 0.4f, tilted);
    t.AddLathe(profile, 9, {});
    t.AddSkyDome(50.f, Color::Blue(), Color::White(), Color::Green(), 12, 5);
    Append(t, made, tilted);
    Append(t, unmade, {});
}

TEST(MeshBuilder, BuiltMeshesHoldWhatTheCallsMakeAtOnce) {
    const std::vector<Vector2> outline = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.4f, 0.5f}};
    const std::vector<Vector2> profile = {{0.f, 0.f}, {0.5f, 0.2f}, {0.3f, 1.f}};
    const auto made = meshes::Box({1.f, 2.f, 3.f});
    ASSERT_FALSE(made->vertices().empty());
    const auto unmade = meshes::Sphere(0.5f, 6, 4);

    MeshBuilder b;
    {
        // The builder sees only these scratch lists, which are gone by the time it builds, so it
        // must have taken copies of their points.
        std::vector<Vector2> scratchOutline = outline, scratchProfile = profile;
        EveryPrimitive(b, scratchOutline, scratchProfile, *made, *unmade);
        scratchOutline.assign(4, Vector2(9.f, 9.f)); // changed, then freed, before the build
    }
    EXPECT_FALSE(unmade->hasData());
    // Comes after the hasData check, because the direct calls read the unmade sphere and so make
    // its data. Finish is called on a moved geometry, so each kind of shading gets one of its own.
    MeshGeometry smoothNow, flatNow;
    EveryPrimitive(smoothNow, outline, profile, *made, *unmade);
    EveryPrimitive(flatNow, outline, profile, *made, *unmade);

    // Too late to reach the recorded calls.
    made->SetAllColors(Color::Green());
    unmade->SetAllColors(Color::Green());
    b.color = Color::Green();
    // Both come from the same builder, so a build must leave the recorded calls in place for the
    // next one.
    const auto smooth = b.Build();
    const auto flat = b.Build(true);
    EXPECT_FALSE(smooth->hasData());
    EXPECT_FALSE(flat->hasData());
    // The meshes are made only by the reads in here, after the recolouring above, so they show
    // whether the recorded calls kept the old colours.
    SameData(*smooth, std::move(smoothNow).Finish(false));
    SameData(*flat, std::move(flatNow).Finish(true));
}

TEST(MeshBuilder, CallsAfterABuildStayOutOfTheMeshBuiltBefore) {
    MeshBuilder b;
    b.AddBox({1.f, 1.f, 1.f});
    const auto first = b.Build();
    MeshBuilder copy = b;
    b.AddSphere(1.f, 8, 6);
    copy.AddPlane(1.f, 1.f);
    const auto second = b.Build();
    // The first mesh is made only at this read, when the builder already holds a sphere too. Just
    // the box's 12 triangles may show up.
    EXPECT_EQ(first->triangleCount(), 12);
    EXPECT_EQ(second->triangleCount(), 12 + meshes::Sphere(1.f, 8, 6)->triangleCount());
    // The copy took over the box and added a plane of two triangles, so 12 + 2, with no trace of
    // the sphere that went into the original.
    EXPECT_EQ(copy.Build()->triangleCount(), 14) << "a copied builder goes on by itself";
}

TEST(MeshBuilder, EmptyAgreesWithWhatTheCallsMake) {
    // Its radius is 0 at both ends, so turning it sweeps no surface; the other profile widens to
    // 0.2 and does.
    const std::vector<Vector2> onAxis = {{0.f, 0.f}, {0.f, 1.f}};
    const std::vector<Vector2> offAxis = {{0.f, 0.f}, {0.2f, 1.f}};
    const auto none = Mesh::Create();
    const auto unmadeNone = Mesh::Deferred([] { return MeshData{}; });
    const auto unmadeBox = meshes::Box();
    const std::vector<std::pair<std::string, std::function<void(MeshBuilder&)>>> cases = {
        {"nothing", [](MeshBuilder&) {}},
        {"a box",
         [](MeshBuilder& b) {
             b.AddBox({1.f, 1.f, 1.f});
         }},
        {"a cylinder without radii", [](MeshBuilder& b) { b.AddCylinder(0.f, 0.f, 1.f); }},
        {"a cone", [](MeshBuilder& b) { b.AddCylinder(0.f, 0.5f, 1.f, 8, {}, false); }},
        {"a lathe on its axis", [&](MeshBuilder& b) { b.AddLathe(onAxis); }},
        {"a lathe off its axis", [&](MeshBuilder& b) { b.AddLathe(offAxis); }},
        {"an empty mesh", [&](MeshBuilder& b) { b.AddMesh(*none); }},
        {"an unmade empty mesh", [&](MeshBuilder& b) { b.AddMesh(*unmadeNone); }},
        {"an unmade box", [&](MeshBuilder& b) { b.AddMesh(*unmadeBox); }},
    };
    for (const auto& [name, calls] : cases) {
        MeshBuilder b;
        calls(b);
        const auto mesh = b.Build();
        // The expected answer is not written in the table but read from the mesh that the same
        // calls made.
        EXPECT_EQ(b.empty(), mesh->indices().empty()) << name;
    }
    EXPECT_FALSE(unmadeBox->hasData()) << "copying a deferred mesh does not make it";

    // A mesh that was told what its data will be answers without making it.
    int made = 0;
    const auto vouched = Mesh::Deferred(
        [&made] {
            ++made;
            return MeshData{{Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2}};
        },
        /*empty=*/false);
    MeshBuilder b;
    b.AddMesh(*vouched);
    EXPECT_FALSE(b.empty());
    // The promise passes through the builder to the mesh it builds, and as none of these questions
    // runs the maker, the counter stays at 0.
    EXPECT_EQ(b.Build()->knownEmpty(), false);
    EXPECT_EQ(made, 0);
}

} // namespace
} // namespace engine
