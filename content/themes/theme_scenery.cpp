/*
 * Builds the meshes of one theme's scenery and the helpers that the style builders share.
 * BuildScenery sets up the two far materials, lets the builder for the theme's style fill the
 * Scenery, then adds a grandstand made the same way for each style. Pieces are assembled in a
 * PieceBuilders, whose separate builders keep solid, glowing, glass and light-pool geometry apart,
 * and Build turns these into meshes. A builder's color is running state: it applies to the shapes
 * added after it is set. Scatter comes from Hash01, so the same seeds give the same scenery on
 * each run.
 */
#include "content/themes/theme_scenery.h"

#include <cmath>

#include "content/models/model_kit.h"
#include "content/models/palette.h"
#include "content/themes/scenery_parts.h"
#include "engine/render/procedural_meshes.h"

namespace content::themes {

namespace p = palette;
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector3;

SceneryPiece PieceBuilders::Build() const {
    SceneryPiece out;
    if (!solid.empty()) out.solid = solid.Build(true);
    if (!glow.empty()) out.glow = glow.Build(true);
    if (!glass.empty()) out.glass = glass.Build(true);
    if (!pool.empty()) out.pool = pool.Build();
    return out;
}

// Mixes both inputs with unsigned multiplications, which wrap by definition, and shifts that carry
// high bits down into low ones.
float Hash01(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
    // 16777216, so 1 is never returned; dividing all 32 bits could round up to it.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Makes a unit sphere, pushes its vertices in or out by a hash, and adds it scaled to size. The
// colour and seed are captured by value because the jitter runs later, when the builder may
// already have another colour.
void AddMound(MeshBuilder& b, const Vector3& centre, const Vector3& size, int seed) {
    // Jittered when the builder's mesh is first read, like the rest of it.
    const auto lumpy = Mesh::Deferred(
        [rgba = b.color.ToRGBA8(), seed] {
            auto sphere = engine::meshes::Sphere(1.f, 9, 6);
            engine::MeshData d{sphere->vertices(), sphere->indices()};
            for (engine::Vertex& v : d.vertices) {
                // Jitter by position, so the seam's duplicated vertices move together.
                const auto qx =
                    static_cast<std::uint32_t>(std::lround(v.position.x * 1000.f) + 5000);
                // Rounding to thousandths gives seam copies the same key despite tiny float
                // differences. Adding 5000 keeps the key positive: a coordinate of -1 becomes
                // 4000.
                const auto qy =
                    static_cast<std::uint32_t>(std::lround(v.position.y * 1000.f) + 5000);
                const auto qz =
                    static_cast<std::uint32_t>(std::lround(v.position.z * 1000.f) + 5000);
                const float j =
                    0.82f + 0.3f * Hash01(qx * 31u + qy, qz + static_cast<std::uint32_t>(seed));
                // The factor lies between 0.82 and 1.12. Vertices at the very bottom keep their
                // place, so the mound's lowest point does not shift with the seed.
                v.position *= v.position.y > -0.99f ? j : 1.f;
                v.color = rgba;
            }
            return d;
        },
        /*empty=*/false);
    // The sphere has radius 1 and so is 2 units across, hence half of size: a size of 10 gives a
    // scale of 5. The turn by seed shows a different side of each mound.
    b.AddMesh(*lumpy,
              Placement::At(centre, {0.f, static_cast<float>(seed) * 37.f, 0.f}, size * 0.5f));
}

// Adds the walls, a roof rim and a rooftop box, then lays a grid of thin window boxes over each of
// the four walls. The colours of the solid and glow builders are left changed, so a caller must
// set them again before adding more shapes.
void AddWindowedBlock(PieceBuilders& p, const Vector3& size, const Color& wall, const Color& frame,
                      float lit, int seed, float floorHeight) {
    p.solid.color = wall;
    p.solid.AddBox(size, Placement::At({0.f, size.y * 0.5f, 0.f}));
    p.solid.color = frame;
    p.solid.AddBox({size.x + 0.3f, 0.5f, size.z + 0.3f}, Placement::At({0.f, size.y + 0.1f, 0.f}));
    p.solid.AddBox({size.x * 0.3f, 1.2f, size.z * 0.25f},
                   Placement::At({size.x * 0.15f, size.y + 0.8f, -size.z * 0.2f}));
    // With a height of 20 and floors of 3, 18.8 / 3 gives 6 rows. A very low block still gets one.
    const int rows = std::max(1, static_cast<int>((size.y - 1.2f) / floorHeight));
    struct Face {
        float nx, nz;
    };
    const Face faces[4] = {{-1.f, 0.f}, {1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}};
    int n = 0;
    for (const Face& f : faces) {
        const float width = f.nx != 0.f ? size.z : size.x;
        // A wall 12 wide gets 4 columns with a step of 3, so the window centres are at -4.5, -1.5,
        // 1.5 and 4.5.
        const int cols = std::max(1, static_cast<int>(width / 2.6f));
        const float step = width / static_cast<float>(cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float u = -width * 0.5f + step * (static_cast<float>(c) + 0.5f);
                const float y = 1.6f + floorHeight * static_cast<float>(r) + floorHeight * 0.45f;
                // The windows are 0.06 thick and centred 0.03 outside the wall, so their backs
                // touch it and their fronts stand clear of it.
                const Vector3 at = f.nx != 0.f ? Vector3{f.nx * (size.x * 0.5f + 0.03f), y, u}
                                               : Vector3{u, y, f.nz * (size.z * 0.5f + 0.03f)};
                const Vector3 dims = f.nx != 0.f ? Vector3{0.06f, floorHeight * 0.5f, step * 0.55f}
                                                 : Vector3{step * 0.55f, floorHeight * 0.5f, 0.06f};
                // n counts windows across all four walls, so the walls get different patterns. The
                // factor 977 keeps neighbouring seeds from sharing hash inputs as long as a block
                // has at most 977 windows.
                const float h = Hash01(static_cast<std::uint32_t>(seed * 977 + n++), 3u);
                // As the hash is at least 0 and below 1, a lit of 0 lights no window and a lit of
                // 1 lights them all.
                if (h < lit) {
                    const float warm = 0.65f + 0.45f * Hash01(static_cast<std::uint32_t>(n), 9u);
                    // p:: still means the palette here, since name lookup before :: ignores
                    // variables such as the parameter p.
                    p.glow.color = Color(p::kWindowLit.r * warm, p::kWindowLit.g * warm,
                                         p::kWindowLit.b * warm * 0.9f);
                    p.glow.AddBox(dims, Placement::At(at));
                } else {
                    p.solid.color = Color(0.12f, 0.15f, 0.2f);
                    p.solid.AddBox(dims, Placement::At(at));
                }
            }
    }
}

void AddStreetLamp(PieceBuilders& p, const Color& pole, bool lit, bool doubleArm) {
    MeshBuilder& b = p.solid;
    b.color = pole;
    b.AddBox({0.4f, 0.5f, 0.4f}, Placement::At({0.f, 0.25f, 0.f}));
    b.AddCylinder(0.12f, 0.08f, 7.6f, 8, Placement::At({0.f, 3.8f, 0.f}));
    const float sides[2] = {-1.f, 1.f};
    // The first entry of sides is -1, so a single arm reaches along -x, over the road.
    for (int arm = 0; arm < (doubleArm ? 2 : 1); ++arm) {
        const float s = sides[arm];
        const std::array<Vector3, 3> path = {Vector3{0.f, 7.3f, 0.f}, Vector3{s * 0.7f, 7.85f, 0.f},
                                             Vector3{s * 2.2f, 7.95f, 0.f}};
        models::AddTubePath(b, path, 0.06f, 6);
        b.AddBox({1.0f, 0.2f, 0.4f}, Placement::At({s * 2.45f, 7.9f, 0.f}, {0.f, 0.f, s * 4.f}));
        if (lit) {
            p.glow.color = Color::Hex(0xffd9a0);
            // The lens sits at the underside of the lamp head and takes the same tilt, mirrored by
            // s for the other arm.
            p.glow.AddBox({0.8f, 0.05f, 0.28f},
                          Placement::At({s * 2.45f, 7.78f, 0.f}, {0.f, 0.f, s * 4.f}));
            p.pool.color = Color(0.42f, 0.3f, 0.16f);
            // Raised 0.04 above the ground so that the two surfaces do not flicker through each
            // other.
            p.pool.AddPlane(7.f, 7.f, 1, 1, Placement::At({s * 2.6f, 0.04f, 0.f}));
        } else {
            b.color = Color::Hex(0xe6e8ea);
            b.AddBox({0.8f, 0.05f, 0.28f},
                     Placement::At({s * 2.45f, 7.78f, 0.f}, {0.f, 0.f, s * 4.f}));
            // b is the solid builder, so without this the second arm would take the lens colour.
            b.color = pole;
        }
    }
}

namespace {

// Five steps rise along +x, away from the road when the stand is on the right. Step 0 is 0.8 high
// at x = 0 and step 4 is 4.0 high at x = 6.4.
SceneryPiece Grandstand() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const float length = 30.f;
    for (int row = 0; row < 5; ++row) {
        b.color = row % 2 == 0 ? p::kGraphite : p::kSteel;
        b.AddBox({1.6f, 0.8f * (row + 1), length},
                 Placement::At({1.6f * row, 0.4f * (row + 1), 0.f}));
        // Spectators: coloured blocks on each step.
        for (int k = 0; k < 36; ++k) {
            const float h = Hash01(static_cast<std::uint32_t>(row * 100 + k));
            // Leaves roughly a quarter of the seats empty. The same hash then picks the shirt: 0.5
            // gives 35, and 35 % 7 is 0, racing red.
            if (h < 0.25f) continue;
            static const Color kShirts[] = {p::kRacingRed, p::kAmber,   p::kSky,   p::kSnow,
                                            p::kLime,      p::kMagenta, p::kCobalt};
            b.color = kShirts[static_cast<int>(h * 70.f) % 7];
            // Seats are 0.8 apart and centred on the step, from z = -14 for k = 0 to z = 14 for k
            // = 35.
            const float z =
                -length * 0.5f + 0.6f + (length - 1.2f) * (static_cast<float>(k) + 0.5f) / 36.f;
            b.AddBox({0.4f, 0.55f, 0.45f},
                     Placement::At({1.6f * row - 0.2f, 0.8f * (row + 1) + 0.28f, z}));
            b.color = Color::Hex(0xe9b48a);
            b.AddBox({0.25f, 0.25f, 0.25f},
                     Placement::At({1.6f * row - 0.2f, 0.8f * (row + 1) + 0.7f, z}));
        }
    }
    b.color = p::kCharcoal;
    // Five posts, from -15 to 15. The extra 0.1 keeps the last one if the running sum rounds
    // slightly high.
    for (float z = -length * 0.5f; z <= length * 0.5f + 0.1f; z += 7.5f)
        b.AddBox({0.2f, 6.5f, 0.2f}, Placement::At({7.f, 3.25f, z}));
    b.color = p::kSnow;
    b.AddBox({9.f, 0.2f, length + 1.f}, Placement::At({3.2f, 6.6f, 0.f}, {0.f, 0.f, -8.f}));
    b.color = p::kRacingRed;
    b.AddBox({0.1f, 0.8f, length}, Placement::At({-0.85f, 1.1f, 0.f}));
    return p.Build();
}

} // namespace

Scenery BuildScenery(const Theme& theme) {
    Scenery s;
    s.farMaterial = engine::Material::Create(Color::White());
    s.farMaterial->vertexColors = true;
    // Far shapes carry their haze in their vertex colours, so fog on top would fade them a second
    // time.
    s.farMaterial->fog = false;
    s.farMaterial->emission = 0.6f;
    s.farGlowMaterial = engine::Material::Create(Color::White());
    s.farGlowMaterial->vertexColors = true;
    s.farGlowMaterial->fog = false;
    s.farGlowMaterial->emission = 1.f;
    switch (theme.style) {
    case SceneryStyle::Coast:
        BuildCoast(theme, s);
        break;
    case SceneryStyle::City:
        BuildCity(theme, s);
        break;
    case SceneryStyle::Desert:
        BuildDesert(theme, s);
        break;
    }
    s.grandstand = Grandstand();
    return s;
}

} // namespace content::themes
