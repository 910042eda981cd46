// The desert: saguaros, joshua trees, adobe houses, a water tower, striped mesas.
#include <array>
#include <cmath>
#include <vector>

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

namespace {

// A trunk and two arms, each arm made of a level capsule and an upright one that meet at an elbow.
SceneryPiece Saguaro() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kCactus;
    b.AddCapsule(0.38f, 5.4f, 8, Placement::At({0.f, 2.7f, 0.f}));
    struct Arm {
        float side, y, reach, up;
    };
    for (const Arm& a : {Arm{1.f, 2.2f, 0.9f, 1.6f}, Arm{-1.f, 3.f, 0.75f, 1.2f}}) {
        b.color = Color::Hex(0x5a9656);
        // Centred halfway along the reach and 0.5 longer than it, so one end is buried in the
        // trunk and the other in the upright part. The turn about z lays it along x.
        b.AddCapsule(0.26f, a.reach + 0.5f, 8,
                     Placement::At({a.side * a.reach * 0.5f, a.y, 0.f}, {0.f, 0.f, 90.f}));
        // The upright begins 0.25 below the level part for the same reason. The first arm is
        // centred at 2.2 + 0.8 = 3.0 and has a length of 2.1.
        b.AddCapsule(0.26f, a.up + 0.5f, 8,
                     Placement::At({a.side * a.reach, a.y + a.up * 0.5f, 0.f}));
    }
    return p.Build();
}

SceneryPiece JoshuaTree() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color bark = Color::Hex(0x6f5a44);
    b.color = bark;
    const Vector3 fork{0.2f, 2.6f, 0.f};
    AddTube(b, {0.f, 0.f, 0.f}, fork, 0.22f, 6);
    const Vector3 tips[4] = {
        {1.6f, 4.2f, 0.3f}, {-1.2f, 4.6f, -0.4f}, {0.4f, 5.2f, 0.9f}, {0.6f, 3.6f, -1.3f}};
    for (int k = 0; k < 4; ++k) {
        b.color = bark;
        // The middle point is lowered by 0.3 so that a branch sags before it turns up. For the
        // first tip the midpoint (0.9, 3.4, 0.15) becomes (0.9, 3.1, 0.15).
        const Vector3 mid =
            glm::mix(glm::vec3(fork), glm::vec3(tips[k]), 0.5f) + glm::vec3(0.f, -0.3f, 0.f);
        const std::array<Vector3, 3> branch = {fork, mid, tips[k]};
        models::AddTubePath(b, branch, 0.13f, 5);
        b.color = k % 2 ? Color::Hex(0x5f7a3a) : Color::Hex(0x6d8a40);
        // Six spikes at about 60 degrees circle each tip. Their upward part stays between 0.1 and
        // 0.6, so none of them points down; a top radius of 0 makes each one a point.
        for (int j = 0; j < 6; ++j) {
            const float a = j * 1.05f;
            const Vector3 out(std::cos(a) * 0.55f, 0.35f + 0.25f * std::sin(a * 2.f),
                              std::sin(a) * 0.55f);
            b.AddCylinder(0.12f, 0.f, 0.8f, 4,
                          models::Between(tips[k], glm::vec3(tips[k]) + glm::vec3(out)));
        }
    }
    return p.Build();
}

SceneryPiece DryBrush() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color tones[3] = {Color::Hex(0x8f8a4e), Color::Hex(0xa39562), Color::Hex(0x7b7443)};
    // The balls sit 1.9 radians apart, which is not an even division of the circle, so the clump
    // looks irregular. The fourth reuses the first tone.
    for (int k = 0; k < 4; ++k) {
        const float a = k * 1.9f;
        b.color = tones[k % 3];
        b.AddSphere(
            0.55f - 0.08f * k, 6, 4,
            Placement::At({std::cos(a) * 0.5f, 0.35f, std::sin(a) * 0.5f}, {}, {1.f, 0.7f, 1.f}));
    }
    b.color = p::kRock;
    AddMound(b, {1.6f, 0.f, -0.8f}, {1.6f, 1.1f, 1.3f}, 2);
    b.color = Color::Hex(0xc98a5e);
    AddMound(b, {-1.3f, 0.f, 1.1f}, {1.0f, 0.7f, 0.9f}, 4);
    return p.Build();
}

SceneryPiece TelegraphPole() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color wood = Color::Hex(0x7a5a3c);
    b.color = wood;
    b.AddCylinder(0.16f, 0.12f, 9.f, 6, Placement::At({0.f, 4.5f, 0.f}));
    b.AddBox({2.4f, 0.14f, 0.14f}, Placement::At({0.f, 8.3f, 0.f}));
    b.AddBox({1.6f, 0.12f, 0.12f}, Placement::At({0.f, 7.7f, 0.f}));
    b.color = Color::Hex(0xe8e2d0);
    for (float x : {-1.05f, -0.4f, 0.4f, 1.05f})
        b.AddCylinder(0.06f, 0.05f, 0.22f, 6, Placement::At({x, 8.5f, 0.f}));
    for (float x : {-0.7f, 0.7f})
        b.AddCylinder(0.05f, 0.04f, 0.2f, 6, Placement::At({x, 7.88f, 0.f}));
    return p.Build();
}

// The side facing -x is the front: it gets the door, the windows, the beam ends and the optional
// porch.
SceneryPiece Adobe(const Vector3& size, bool upper, bool porch) {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color wall = Color::Hex(0xd59a68), trim = Color::Hex(0x6b4a30);
    // Adds one storey with its beam ends; the second argument is the middle of its floor. It
    // leaves the builder's colour at trim, so code after a call must set its own colour.
    auto block = [&](const Vector3& s, const Vector3& at) {
        // The outline is a side view: its first coordinate is z and its second is height, and the
        // width is applied along x.
        const std::array<Vector2, 4> side = {Vector2(-s.z * 0.5f, 0.f), Vector2(s.z * 0.5f, 0.f),
                                             Vector2(s.z * 0.5f, s.y), Vector2(-s.z * 0.5f, s.y)};
        std::vector<Vector2> moved;
        for (const Vector2& q : side)
            moved.emplace_back(q.x + at.z, q.y + at.y);
        b.color = wall;
        AddProfile(b, moved, s.x, at.x, 0.35f);
        b.color = trim;
        // Beams are 0.9 long and centred 0.15 outside the wall, so 0.6 shows and 0.3 stays inside.
        // The five are spread from -0.4 to 0.4 of the depth.
        for (int k = 0; k < 5; ++k)
            b.AddCylinder(0.12f, 0.12f, 0.9f, 6,
                          Placement::At({at.x - s.x * 0.5f - 0.15f, at.y + s.y - 0.45f,
                                         at.z - s.z * 0.4f + s.z * 0.2f * k},
                                        {0.f, 0.f, 90.f}));
    };
    block(size, {0.f, 0.f, 0.f});
    // The upper storey rests on the lower one's roof and stays within its outline: in x it covers
    // -0.15 to 0.45 of the width, which leaves a terrace at the front.
    if (upper)
        block({size.x * 0.6f, size.y * 0.8f, size.z * 0.5f},
              {size.x * 0.15f, size.y, -size.z * 0.2f});
    b.color = trim;
    // Door and windows are 0.1 thick and mostly outside the wall, so they show without an opening
    // being cut.
    b.AddBox({0.1f, 2.1f, 1.1f}, Placement::At({-size.x * 0.5f - 0.02f, 1.05f, size.z * 0.15f}));
    b.color = Color::Hex(0x2a2420);
    // These fractions keep the windows clear of the door at 0.15. At a depth of 9 the door covers
    // 0.8 to 1.9 and the nearer window starts at 3.02.
    for (float z : {-size.z * 0.3f, size.z * 0.38f})
        b.AddBox({0.1f, 0.9f, 0.8f}, Placement::At({-size.x * 0.5f - 0.02f, 2.f, z}));
    if (porch) {
        b.color = trim;
        for (float z : {-size.z * 0.4f, 0.f, size.z * 0.4f})
            b.AddBox({0.18f, 2.6f, 0.18f}, Placement::At({-size.x * 0.5f - 2.f, 1.3f, z}));
        b.color = Color::Hex(0xa57a4e);
        // The roof reaches 2.25 from the wall before its tilt, just past the posts at 2.
        b.AddBox({2.3f, 0.15f, size.z * 0.95f},
                 Placement::At({-size.x * 0.5f - 1.1f, 2.65f, 0.f}, {0.f, 0.f, -6.f}));
    }
    return p.Build();
}

SceneryPiece WaterTower() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    const Color steel = Color::Hex(0x9a7f66);
    b.color = steel;
    const float legs = 9.f;
    for (int k = 0; k < 4; ++k) {
        // The added quarter of pi puts the legs on the diagonals. They lean inward, from radius 3
        // at the ground to 2.2 under the tank.
        const float a = engine::Mathf::PI * 0.5f * k + engine::Mathf::PI * 0.25f;
        const Vector3 foot(std::cos(a) * 3.f, 0.f, std::sin(a) * 3.f),
            top(std::cos(a) * 2.2f, legs, std::sin(a) * 2.2f);
        AddTube(b, foot, top, 0.16f, 6);
        // The next leg's angle needs no wrapping: after the last leg it is a full turn on from the
        // first, and sine and cosine give the same point.
        const float a2 = a + engine::Mathf::PI * 0.5f;
        const Vector3 foot2(std::cos(a2) * 3.f, 0.f, std::sin(a2) * 3.f),
            top2(std::cos(a2) * 2.2f, legs, std::sin(a2) * 2.2f);
        // Each brace climbs from a fifth of the way up one leg to three fifths up the next, or
        // from 1.8 to 5.4, so each side gets one diagonal.
        AddTube(b, glm::mix(glm::vec3(foot), glm::vec3(top), 0.2f),
                glm::mix(glm::vec3(foot2), glm::vec3(top2), 0.6f), 0.06f, 4);
    }
    b.color = Color::Hex(0xb9a48c);
    b.AddCylinder(3.2f, 3.2f, 4.5f, 14, Placement::At({0.f, legs + 2.25f, 0.f}));
    b.color = Color::Hex(0x8a5a3a);
    b.AddCylinder(3.4f, 0.3f, 1.8f, 14, Placement::At({0.f, legs + 5.4f, 0.f}));
    b.color = p::kRock;
    // The band is 0.05 wider than the tank, which keeps it visible instead of sharing the tank's
    // surface.
    b.AddCylinder(3.25f, 3.25f, 0.8f, 14, Placement::At({0.f, legs + 2.4f, 0.f}));
    return p.Build();
}

/// A butte: stacked, slightly shrinking rock bands with a flat top.
void AddMesa(MeshBuilder& b, const Vector3& at, float radius, float height, int seed,
             const Color& haze, float hazeShare) {
    const Color bands[3] = {Color::Hex(0xb8643f), Color::Hex(0xd38a5a), Color::Hex(0xa8553a)};
    const int layers = 4;
    for (int k = 0; k < layers; ++k) {
        const float y0 = height * k / layers, y1 = height * (k + 1) / layers;
        // A band narrows by 5 percent of the radius, but the next starts 8 percent in, which
        // leaves a ledge. With radius 14 the lowest band ends at 13.3 and the next starts at
        // 12.88.
        const float r0 = radius * (1.f - 0.08f * k), r1 = radius * (1.f - 0.08f * k - 0.05f);
        // The seed shifts the order of the colours and must not be negative, or the remainder
        // could index before the array. With four layers and three colours, top and bottom match.
        b.color = Color::Lerp(bands[(k + seed) % 3], haze, hazeShare);
        // All layers get the same turn, so their corners line up, while another seed turns the
        // whole butte. The z scale of 0.7 makes it oval.
        b.AddCylinder(r0, r1, y1 - y0, 7,
                      Placement::At({at.x, at.y + (y0 + y1) * 0.5f, at.z}, {0.f, seed * 23.f, 0.f},
                                    {1.f, 1.f, 0.7f}));
    }
}

SceneryPiece Butte() {
    PieceBuilders p;
    // A haze share of 0 keeps the pure rock colours, so the white passed here has no effect.
    AddMesa(p.solid, {0.f, 0.f, 0.f}, 14.f, 22.f, 1, Color::White(), 0.f);
    // Needed after AddMesa, which leaves the builder on its last band colour.
    p.solid.color = Color::Hex(0xd9a86a);
    AddMound(p.solid, {-6.f, 0.f, 10.f}, {22.f, 7.f, 18.f}, 3);
    return p.Build();
}

SceneryPiece WarningSign() {
    // Faces the oncoming rider (-z).
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kSteel;
    b.AddCylinder(0.07f, 0.07f, 3.2f, 6, Placement::At({0.f, 1.6f, 0.05f}));
    b.color = p::kInk;
    // A square turned by 45 degrees gives the diamond. The yellow one is 0.14 smaller, which
    // leaves a dark border of 0.07 along each edge.
    b.AddBox({1.5f, 1.5f, 0.06f}, Placement::At({0.f, 3.1f, 0.f}, {0.f, 0.f, 45.f}));
    b.color = p::kHazardYellow;
    // Fronts step toward -z: the border is at -0.03, the yellow at -0.05 and the pictogram at
    // -0.08, so each shows over the one behind.
    b.AddBox({1.36f, 1.36f, 0.08f}, Placement::At({0.f, 3.1f, -0.01f}, {0.f, 0.f, 45.f}));
    // A cactus pictogram.
    b.color = p::kInk;
    b.AddBox({0.14f, 0.8f, 0.1f}, Placement::At({0.f, 3.05f, -0.03f}));
    b.AddBox({0.1f, 0.35f, 0.1f}, Placement::At({0.22f, 3.2f, -0.03f}));
    b.AddBox({0.3f, 0.08f, 0.1f}, Placement::At({0.12f, 3.0f, -0.03f}));
    return p.Build();
}

} // namespace

// Telegraph poles take the lamp role here, so the theme's lamp setting is not read; only its haze
// is used, for the distant shapes.
void BuildDesert(const Theme& theme, Scenery& out) {
    out.pieces[role::kTree] = Saguaro();
    out.pieces[role::kTallTree] = JoshuaTree();
    out.pieces[role::kBush] = DryBrush();
    out.pieces[role::kLamp] = TelegraphPole();
    out.pieces[role::kBuilding] = Adobe({7.f, 3.6f, 9.f}, false, true);
    out.pieces[role::kBuildingB] = Adobe({8.f, 3.4f, 10.f}, true, false);
    out.pieces[role::kBuildingC] = Adobe({6.f, 3.2f, 7.f}, false, false);
    out.pieces[role::kTallBuilding] = WaterTower();
    out.pieces[role::kHill] = Butte();
    out.pieces[role::kSign] = WarningSign();

    MeshBuilder near;
    near.color = Color::Hex(0xdcae72);
    for (float s : {-1.f, 1.f})
        near.AddPlane(900.f, 2400.f, 8, 24, Placement::At({s * (70.f + 450.f), -0.05f, 500.f}));
    out.backdropNear = near.Build(true);
    MeshBuilder far;
    // Mesas alternate between the two sides, with place, size and haze taken from separate hashes.
    // The index also serves as the seed, so neighbours differ in turn and band order.
    for (int k = 0; k < 14; ++k) {
        const float side = k % 2 ? 1.f : -1.f;
        const Vector3 at{side * (200.f + 250.f * Hash01(k, 1)), -2.f,
                         -100.f + 1000.f * Hash01(k, 2)};
        AddMesa(far, at, 30.f + 40.f * Hash01(k, 3), 30.f + 50.f * Hash01(k, 4), k, theme.haze,
                0.45f + 0.25f * Hash01(k, 5));
    }
    // Low mounds stand nearer than the mesas and use a haze share of 0.4, below the mesas' minimum
    // of 0.45, so the closer shapes look clearer.
    for (int k = 0; k < 10; ++k) {
        far.color = Color::Lerp(Color::Hex(0xd9a86a), theme.haze, 0.4f);
        const float side = k % 2 ? 1.f : -1.f;
        // Even steps of 110 along the road with alternating sides leave 220 between mounds on one
        // side. Their bases lie at -3, below the ground plane, so the rims stay hidden.
        AddMound(far, {side * (110.f + 90.f * Hash01(k, 7)), -3.f, -100.f + 110.f * k},
                 {120.f, 18.f + 14.f * Hash01(k, 8), 90.f}, k + 30);
    }
    out.backdropFar = far.Build(true);
}

} // namespace content::themes
