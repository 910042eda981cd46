// The coast: palms, beach houses, a lighthouse, dunes, and the sea to the left of the road.
#include <array>
#include <cmath>

#include "content/models/model_kit.h"
#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "content/themes/scenery_parts.h"

namespace content::themes {

namespace p = palette;
namespace role = paths::theme;
using engine::Color;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;
using models::AddProfile;
using models::AddTube;
using models::Along;

namespace {

// Builds the trunk from short cylinders along a curve, then hangs fronds from the point where the
// curve ends. The seed only affects the direction of the fronds.
void AddPalm(MeshBuilder& b, float height, float lean, int seed) {
    // A curved, ringed trunk.
    const int segments = 7;
    Vector3 prev{0.f, 0.f, 0.f};
    for (int i = 1; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        // Sideways offset grows with the square of t while height grows evenly, so the trunk
        // leaves the ground upright and bends more toward the top. With height 6.5 and lean 0.9 it
        // ends at (0.9, 6.5, 0.27).
        const Vector3 at{lean * t * t, height * t, lean * 0.3f * t * t};
        b.color = i % 2 ? p::kBark : Color::Hex(0x8f6543);
        // The start radius is the taper taken one step earlier, which equals the previous
        // segment's end radius, so the trunk narrows from 0.24 to 0.14 without steps.
        const float r0 = 0.24f - 0.1f * (t - 1.f / segments), r1 = 0.24f - 0.1f * t;
        // The extra 4 percent of length makes neighbouring segments overlap, closing the cracks
        // that would open where the curve bends.
        b.AddCylinder(r0, r1, Vector3::Distance(prev, at) * 1.04f, 7, models::Between(prev, at));
        prev = at;
    }
    const Vector3 top = prev;
    b.color = Color::Hex(0x6b4a2a);
    // An angle step of 2.1 radians is close to a third of a turn, which spreads the three balls
    // evenly just below the crown.
    for (int k = 0; k < 3; ++k) {
        const float a = static_cast<float>(k) * 2.1f;
        b.AddSphere(0.16f, 6, 4,
                    Placement::At(glm::vec3(top) +
                                  glm::vec3(std::cos(a) * 0.2f, -0.25f, std::sin(a) * 0.2f)));
    }
    // Fronds: drooping strips of flat leaf segments.
    const int fronds = 9;
    // Nine fronds are 40 degrees apart, and the hash adds up to 0.3 of that step, or 12 degrees.
    // Neighbours therefore keep their order and stay at least 28 degrees apart.
    for (int f = 0; f < fronds; ++f) {
        const float yaw =
            2.f * engine::Mathf::PI * (static_cast<float>(f) + 0.3f * Hash01(seed, f)) / fronds;
        const glm::vec3 out(std::cos(yaw), 0.f, std::sin(yaw));
        glm::vec3 a = top;
        float pitch = 0.55f;
        // Each segment starts where the last one ended. Pitch falls from 0.55 through 0.13 and
        // -0.29 to -0.71 radians, so a frond first rises and then droops, while its segments get
        // shorter and narrower.
        for (int s = 0; s < 4; ++s) {
            const float len = 1.35f - 0.15f * s;
            const glm::vec3 dir =
                glm::normalize(out * std::cos(pitch) + glm::vec3(0.f, std::sin(pitch), 0.f));
            const glm::vec3 c = a + dir * len;
            b.color = s % 2 ? p::kPalmLeaf : Color::Hex(0x5caf45);
            // The box is 5 percent longer than the step, again to cover the joints where the pitch
            // changes.
            b.AddBox({0.8f - 0.15f * s, len * 1.05f, 0.04f}, Along(a, c, Vector3::up()));
            // The end point must be stored only after the box is placed, since the box needs both
            // ends.
            a = c;
            pitch -= 0.42f;
        }
    }
}

SceneryPiece Palm(float height, float lean, int seed) {
    PieceBuilders p;
    AddPalm(p.solid, height, lean, seed);
    return p.Build();
}

SceneryPiece BeachHouse(const Color& wall, const Color& roof, const Color& trim, int seed) {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const float w = 6.f, d = 8.f, h = 4.2f;
    b.color = Color::Hex(0x9a8a70);
    b.AddBox({w + 0.6f, 0.5f, d + 0.6f}, Placement::At({0.f, 0.25f, 0.f}));
    b.color = wall;
    b.AddBox({w, h, d}, Placement::At({0.f, 0.5f + h * 0.5f, 0.f}));
    // The triangle is drawn in x and y and extruded along z. It starts at the wall top, 4.7, and
    // reaches 0.5 past each side wall; the extra 0.8 of depth adds 0.4 at each gable end.
    const std::array<Vector2, 3> gable = {Vector2(-w * 0.5f - 0.5f, 0.5f + h),
                                          Vector2(w * 0.5f + 0.5f, 0.5f + h),
                                          Vector2(0.f, 0.5f + h + 2.4f)};
    b.color = roof;
    b.AddExtrusion(gable, d + 0.8f);
    b.color = trim;
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            // Centres the three windows in equal thirds of the wall: for a depth of 8 they fall at
            // about -2.67, 0 and 2.67.
            const float z = -d * 0.5f + d * (k + 0.5f) / 3.f;
            b.AddBox({0.1f, 1.5f, 0.25f},
                     Placement::At({side * (w * 0.5f + 0.05f), 2.6f, z - 0.75f}));
            b.AddBox({0.1f, 1.5f, 0.25f},
                     Placement::At({side * (w * 0.5f + 0.05f), 2.6f, z + 0.75f}));
            p.glass.color = Color(0.2f, 0.45f, 0.6f, 0.9f);
            // The pane stands 0.07 out of the wall and the shutters 0.1, so the glass looks
            // recessed. It is 1.1 wide, which leaves a small gap before the shutters on both
            // sides.
            p.glass.AddBox({0.08f, 1.4f, 1.1f},
                           Placement::At({side * (w * 0.5f + 0.03f), 2.6f, z}));
        }
    b.color = trim;
    b.AddBox({1.2f, 2.4f, 0.1f}, Placement::At({0.f, 1.7f, -d * 0.5f - 0.05f}));
    // A deck on the road side with a rail.
    b.color = Color::Hex(0xb08a5a);
    // The deck surface is at 1.0, and the posts below are centred at 1.45 with a height of 0.9 so
    // that they stand on it. Change these heights together.
    b.AddBox({2.4f, 0.2f, d}, Placement::At({-w * 0.5f - 1.2f, 0.9f, 0.f}));
    b.color = p::kSnow;
    // The 0.1 of slack keeps the post at the far end even if repeated adding drifts a little. A
    // depth of 8 gives nine posts, from -4 to 4.
    for (float z = -d * 0.5f; z <= d * 0.5f + 0.1f; z += 1.f)
        b.AddBox({0.08f, 0.9f, 0.08f}, Placement::At({-w * 0.5f - 2.35f, 1.45f, z}));
    b.AddBox({0.1f, 0.08f, d}, Placement::At({-w * 0.5f - 2.35f, 1.9f, 0.f}));
    (void)seed;
    return p.Build();
}

SceneryPiece Lighthouse() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kBone;
    b.AddBox({7.f, 3.f, 5.f}, Placement::At({2.5f, 1.5f, 0.f}));
    b.color = p::kKerbRed;
    b.AddExtrusion(
        std::array<Vector2, 3>{Vector2(-1.f, 3.f), Vector2(6.f, 3.f), Vector2(2.5f, 4.6f)}, 5.4f);
    b.color = Color::Hex(0x8a8272);
    b.AddCylinder(3.f, 3.f, 0.8f, 12, Placement::At({0.f, 0.4f, 0.f}));
    const int bands = 6;
    const float height = 17.f;
    // Bands share their edges: each starts at the height and radius where the one below stopped,
    // from 2.2 at the foot to 1.2 at the top. The factor 1.f matters, as k / bands in whole
    // numbers would be 0 and remove the taper.
    for (int k = 0; k < bands; ++k) {
        const float y0 = 0.8f + height * k / bands, y1 = 0.8f + height * (k + 1) / bands;
        const float r0 = 2.2f - 1.f * k / bands, r1 = 2.2f - 1.f * (k + 1) / bands;
        b.color = k % 2 ? p::kSnow : p::kKerbRed;
        b.AddCylinder(r0, r1, y1 - y0, 12, Placement::At({0.f, (y0 + y1) * 0.5f, 0.f}));
    }
    const float top = 0.8f + height;
    b.color = p::kCharcoal;
    b.AddCylinder(1.9f, 1.9f, 0.3f, 12, Placement::At({0.f, top + 0.15f, 0.f}));
    for (int k = 0; k < 12; ++k) {
        const float a = 2.f * engine::Mathf::PI * k / 12.f;
        // The posts stand at radius 1.8 on a platform of radius 1.9, and their lower ends meet its
        // top at 18.1.
        b.AddBox({0.06f, 0.8f, 0.06f},
                 Placement::At({std::cos(a) * 1.8f, top + 0.7f, std::sin(a) * 1.8f}));
    }
    p.glow.color = Color::Hex(0xfff0b0);
    p.glow.AddCylinder(0.9f, 0.9f, 1.6f, 10, Placement::At({0.f, top + 1.2f, 0.f}));
    b.color = p::kKerbRed;
    // The cap's lower edge is at 19.8, exactly where the lantern ends.
    b.AddCylinder(1.3f, 0.1f, 1.4f, 10, Placement::At({0.f, top + 2.7f, 0.f}));
    return p.Build();
}

SceneryPiece Dune() {
    PieceBuilders p;
    p.solid.color = Color::Hex(0x93bd68);
    AddMound(p.solid, {0.f, 0.f, 0.f}, {32.f, 12.f, 40.f}, 3);
    p.solid.color = Color::Hex(0xdcc78e);
    AddMound(p.solid, {-9.f, 0.f, 8.f}, {18.f, 6.f, 20.f}, 5);
    p.solid.color = Color::Hex(0x7fae5a);
    AddMound(p.solid, {6.f, 0.f, -12.f}, {16.f, 8.f, 16.f}, 8);
    return p.Build();
}

SceneryPiece Shrub() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color greens[3] = {p::kLeaf, Color::Hex(0x57a047), p::kLeafDark};
    // Flattened balls of shrinking radius are set round a small circle. The largest reaches 0.11
    // below the ground, so the shrub does not seem to float.
    for (int k = 0; k < 4; ++k) {
        const float a = k * 1.7f;
        b.color = greens[k % 3];
        b.AddSphere(
            0.7f - 0.1f * k, 6, 4,
            Placement::At({std::cos(a) * 0.6f, 0.45f, std::sin(a) * 0.6f}, {}, {1.f, 0.8f, 1.f}));
    }
    b.color = Color::Hex(0xc9b27a);
    for (int k = 0; k < 7; ++k) {
        const float a = k * 0.9f;
        const Vector3 root{std::cos(a) * 1.2f, 0.f, std::sin(a) * 1.2f};
        // The reference direction is z, not up as for the palm fronds, because these blades
        // themselves run mostly upward and up would say little about how to turn them.
        b.AddBox({0.08f, 0.9f, 0.02f},
                 Along(root,
                       glm::vec3(root) + glm::vec3(std::cos(a) * 0.3f, 0.9f, std::sin(a) * 0.3f),
                       {0, 0, 1}));
    }
    return p.Build();
}

SceneryPiece RoadSign() {
    // Faces the oncoming rider (-z) whichever side of the road it stands on.
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kSteel;
    for (float s : {-1.f, 1.f})
        b.AddCylinder(0.08f, 0.08f, 4.6f, 6, Placement::At({s * 1.4f, 2.3f, 0.f}));
    b.color = Color::Hex(0x1d5fb0);
    b.AddBox({4.f, 2.2f, 0.12f}, Placement::At({0.f, 4.f, 0.f}));
    b.color = p::kSnow;
    // Depth does the layering here: the board is 0.12 thick, the stripes 0.14 and the lettering
    // 0.15, all on one centre, so the markings stand out on both faces.
    b.AddBox({3.8f, 0.1f, 0.14f}, Placement::At({0.f, 5.f, 0.f}));
    b.AddBox({3.8f, 0.1f, 0.14f}, Placement::At({0.f, 3.f, 0.f}));
    // An arrow pointing up the road and two bars of lettering.
    b.AddExtrusion(
        std::array<Vector2, 3>{Vector2(1.1f, 4.55f), Vector2(1.7f, 4.55f), Vector2(1.4f, 4.85f)},
        0.15f);
    b.AddBox({0.14f, 0.6f, 0.15f}, Placement::At({1.4f, 4.25f, 0.f}));
    // Both lettering bars start at x = -1.45, and the arrow keeps to the other end of the board.
    b.AddBox({1.9f, 0.22f, 0.15f}, Placement::At({-0.5f, 4.4f, 0.f}));
    b.AddBox({1.4f, 0.22f, 0.15f}, Placement::At({-0.75f, 3.65f, 0.f}));
    return p.Build();
}

} // namespace

// The three houses differ only in colour and the two palms in height, lean and seed. The theme
// supplies just the lamp state and the haze.
void BuildCoast(const Theme& theme, Scenery& out) {
    out.pieces[role::kTree] = Palm(6.5f, 0.9f, 1);
    out.pieces[role::kTallTree] = Palm(9.5f, 1.8f, 2);
    out.pieces[role::kBush] = Shrub();
    {
        PieceBuilders lamp;
        AddStreetLamp(lamp, Color::Hex(0xd7dbe0), theme.lampsLit, false);
        out.pieces[role::kLamp] = lamp.Build();
    }
    out.pieces[role::kBuilding] = BeachHouse(p::kSnow, Color::Hex(0x2f6fb5), p::kSky, 1);
    out.pieces[role::kBuildingB] =
        BeachHouse(Color::Hex(0xf6e7b0), Color::Hex(0xc4573a), p::kSnow, 2);
    out.pieces[role::kBuildingC] =
        BeachHouse(Color::Hex(0xf5c6c0), Color::Hex(0x3a8a7a), p::kSnow, 3);
    out.pieces[role::kTallBuilding] = Lighthouse();
    out.pieces[role::kHill] = Dune();
    out.pieces[role::kSign] = RoadSign();

    // Near: the sea out to the left, grass fields to the right (both fogged into the sky).
    MeshBuilder near;
    near.color = p::kSea;
    near.AddPlane(1400.f, 2400.f, 12, 24, Placement::At({-70.f - 700.f, -0.4f, 500.f}));
    near.color = Color::Hex(0xf0e0b0);
    // The sand spans -73 to -59 and lies 0.3 above the sea, whose edge is at -70. That overlap of
    // 3 hides the seam between water and shore.
    near.AddPlane(14.f, 2400.f, 1, 24, Placement::At({-66.f, -0.1f, 500.f}));
    near.color = Color::Hex(0x8fbf66);
    near.AddPlane(900.f, 2400.f, 8, 24, Placement::At({70.f + 450.f, -0.05f, 500.f}));
    out.backdropNear = near.Build(true);
    // Far: islands in the sea, green hills inland, tinted by the haze.
    MeshBuilder far;
    for (int k = 0; k < 7; ++k) {
        // Islands are 160 apart and move by at most 60, so they stay in order along the road and
        // cannot bunch up.
        const float z = -100.f + 160.f * k + 60.f * Hash01(k, 1);
        far.color = Color::Lerp(Color::Hex(0x4e8a55), theme.haze, 0.55f + 0.2f * Hash01(k, 2));
        AddMound(far, {-420.f - 200.f * Hash01(k, 3), -2.f, z},
                 {90.f + 60.f * Hash01(k, 4), 26.f + 30.f * Hash01(k, 5), 80.f}, k);
    }
    for (int k = 0; k < 9; ++k) {
        const float z = -150.f + 130.f * k;
        far.color = Color::Lerp(Color::Hex(0x6a9a4e), theme.haze, 0.45f + 0.25f * Hash01(k, 6));
        // The hills are 170 deep but only 130 apart, so they merge into one ridge. Their bases are
        // sunk to -4 to bury the lower rim, and the added 20 keeps their seeds apart from those of
        // the islands.
        AddMound(far, {260.f + 160.f * Hash01(k, 7), -4.f, z},
                 {200.f, 40.f + 40.f * Hash01(k, 8), 170.f}, k + 20);
    }
    out.backdropFar = far.Build(true);
}

} // namespace content::themes
