// The city at dusk: lit office blocks and towers, street trees, glowing billboards, and a
// skyline against the sunset.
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

namespace {

SceneryPiece StreetTree() {
    // This local hides the palette alias of the same name for uses such as p.solid, but a name
    // before :: is looked up only among namespaces, types and templates, so p::kGraphite still
    // reaches the palette.
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    // The builder's colour is state: it has to be set before the shapes it should tint, and it
    // stays until the next assignment.
    b.color = p::kGraphite;
    b.AddBox({1.6f, 0.5f, 1.6f}, Placement::At({0.f, 0.25f, 0.f}));
    b.color = p::kBark;
    // Shapes are placed by their centre, so a 3.2 tall trunk at 1.9 runs from 0.3 to 3.5 and its
    // foot is sunk in the planter, whose top is at 0.5.
    b.AddCylinder(0.16f, 0.12f, 3.2f, 6, Placement::At({0.f, 1.9f, 0.f}));
    const Color greens[3] = {Color::Hex(0x2f6b3a), Color::Hex(0x3b7d43), Color::Hex(0x275a33)};
    const Vector3 blobs[4] = {
        {0.f, 4.2f, 0.f}, {0.8f, 3.6f, 0.4f}, {-0.7f, 3.7f, -0.3f}, {0.1f, 5.0f, -0.2f}};
    // Radii shrink from 1.3 to 0.85, and the fourth blob wraps round to the first green. The first
    // blob reaches down to 2.9, below the trunk's top at 3.5, so no gap shows between them.
    for (int k = 0; k < 4; ++k) {
        b.color = greens[k % 3];
        b.AddSphere(1.3f - 0.15f * k, 7, 5, Placement::At(blobs[k]));
    }
    return p.Build();
}

SceneryPiece Conifer() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kBark;
    b.AddCylinder(0.2f, 0.15f, 1.6f, 6, Placement::At({0.f, 0.8f, 0.f}));
    // Each tier is 3 tall but only 1.7 above the last (1.1 to 4.1, 2.8 to 5.8, 4.5 to 7.5), so the
    // tiers overlap and hide the flat ends.
    for (int k = 0; k < 3; ++k) {
        b.color = k % 2 ? Color::Hex(0x24553a) : Color::Hex(0x2d6644);
        b.AddCylinder(2.2f - 0.5f * k, 0.2f, 3.f, 8, Placement::At({0.f, 2.6f + 1.7f * k, 0.f}));
    }
    return p.Build();
}

SceneryPiece Hedge() {
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kGraphite;
    b.AddBox({1.4f, 0.5f, 4.2f}, Placement::At({0.f, 0.25f, 0.f}));
    b.color = Color::Hex(0x2f6a3b);
    // The turn of 90 degrees about x lays the capsule along z, the planter's long side.
    b.AddCapsule(0.6f, 4.f, 8, Placement::At({0.f, 0.9f, 0.f}, {90.f, 0.f, 0.f}, {1.f, 1.f, 0.9f}));
    return p.Build();
}

SceneryPiece Block(const Vector3& size, const Color& wall, const Color& frame, const Color& sign,
                   int seed) {
    PieceBuilders p;
    AddWindowedBlock(p, size, wall, frame, 0.55f, seed, 3.2f);
    // Shop fronts at street level: a lit band and an awning on the road side.
    p.glow.color = sign;
    // Offsets from the wall keep the lit parts from sharing its plane: at a width of 12 the wall
    // is at -6 and this band fills -6.12 to -6.04.
    p.glow.AddBox({0.08f, 0.6f, size.z * 0.7f}, Placement::At({-size.x * 0.5f - 0.08f, 3.1f, 0.f}));
    p.glow.color = Color::Hex(0xffe6b0);
    p.glow.AddBox({0.06f, 1.8f, size.z * 0.8f}, Placement::At({-size.x * 0.5f - 0.05f, 1.3f, 0.f}));
    p.solid.color = frame;
    // The awning is 1.4 wide with its centre 0.7 out, so before the tilt its inner edge meets the
    // wall.
    p.solid.AddBox({1.4f, 0.12f, size.z * 0.85f},
                   Placement::At({-size.x * 0.5f - 0.7f, 2.6f, 0.f}, {0.f, 0.f, -12.f}));
    return p.Build();
}

SceneryPiece Tower() {
    PieceBuilders p;
    const Vector3 size{14.f, 46.f, 14.f};
    AddWindowedBlock(p, size, Color::Hex(0x3a4258), Color::Hex(0x262b3a), 0.45f, 41, 3.4f);
    MeshBuilder& b = p.solid;
    b.color = Color::Hex(0x2b3142);
    b.AddBox({10.f, 6.f, 10.f}, Placement::At({0.f, size.y + 3.3f, 0.f}));
    b.color = p::kSteel;
    // The mast runs from 52 to 60 for a height of 46: it starts inside the box below, which ends
    // at 52.3, and the red light sits on its tip.
    b.AddCylinder(0.15f, 0.08f, 8.f, 6, Placement::At({0.f, size.y + 10.f, 0.f}));
    p.glow.color = p::kTailLight;
    p.glow.AddSphere(0.35f, 6, 4, Placement::At({0.f, size.y + 14.f, 0.f}));
    p.glow.color = Color::Hex(0x6fd6ff);
    for (float y : {size.y + 1.f, size.y + 6.1f})
        for (int f = 0; f < 4; ++f) {
            const float a = engine::Mathf::PI * 0.5f * f;
            p.glow.AddBox({f % 2 ? 0.1f : 10.2f, 0.25f, f % 2 ? 10.2f : 0.1f},
                          Placement::At({std::cos(a) * 5.05f, y, std::sin(a) * 5.05f}));
        }
    return p.Build();
}

SceneryPiece Billboard() {
    // Faces the oncoming rider (-z).
    PieceBuilders p;
    MeshBuilder& b = p.solid;
    b.color = p::kGraphite;
    b.AddCylinder(0.25f, 0.25f, 6.f, 8, Placement::At({0.f, 3.f, 0.3f}));
    b.color = p::kCharcoal;
    b.AddBox({8.4f, 4.4f, 0.4f}, Placement::At({0.f, 8.f, 0.3f}));
    p.glow.color = Color::Hex(0x3a1c6e);
    // Depth is layered toward -z: the dark board's front is at 0.1, this panel's at 0.055 and the
    // shapes' at 0.01. Moving one layer without the others can bury it or make surfaces flicker.
    p.glow.AddBox({8.f, 4.f, 0.05f}, Placement::At({0.f, 8.f, 0.08f}));
    p.glow.color = Color::Hex(0xff4f9a);
    // Turned about x so that the disc's flat face, not its rim, looks along z.
    p.glow.AddCylinder(1.3f, 1.3f, 0.06f, 16, Placement::At({-2.2f, 8.f, 0.04f}, {90.f, 0.f, 0.f}));
    p.glow.color = Color::Hex(0x62e6ff);
    // This bar and the next have different widths but share the edge x = -0.2, like lines of text.
    p.glow.AddBox({3.6f, 0.5f, 0.06f}, Placement::At({1.6f, 8.7f, 0.04f}));
    p.glow.AddBox({2.6f, 0.35f, 0.06f}, Placement::At({1.1f, 7.8f, 0.04f}));
    p.glow.color = Color::Hex(0xffd36a);
    p.glow.AddBox({1.2f, 0.6f, 0.06f}, Placement::At({2.8f, 6.8f, 0.04f}));
    return p.Build();
}

SceneryPiece Park() {
    PieceBuilders p;
    p.solid.color = Color::Hex(0x3f6e44);
    AddMound(p.solid, {0.f, 0.f, 0.f}, {30.f, 7.f, 40.f}, 11);
    p.solid.color = Color::Hex(0x4a7d4c);
    AddMound(p.solid, {8.f, 0.f, 10.f}, {14.f, 5.f, 16.f}, 12);
    return p.Build();
}

} // namespace

// Fills one piece per role and the backdrops. The theme only decides whether the lamp is lit and
// which haze colour the skyline fades to; the other colours and sizes are fixed here.
void BuildCity(const Theme& theme, Scenery& out) {
    out.pieces[role::kTree] = StreetTree();
    out.pieces[role::kTallTree] = Conifer();
    out.pieces[role::kBush] = Hedge();
    {
        PieceBuilders lamp;
        AddStreetLamp(lamp, Color::Hex(0x3b3f48), theme.lampsLit, false);
        out.pieces[role::kLamp] = lamp.Build();
    }
    out.pieces[role::kBuilding] = Block({12.f, 14.f, 16.f}, Color::Hex(0x8a6f63),
                                        Color::Hex(0x4d3f3a), Color::Hex(0xff5fa0), 1);
    out.pieces[role::kBuildingB] = Block({10.f, 22.f, 12.f}, Color::Hex(0x5c6b7d),
                                         Color::Hex(0x343c48), Color::Hex(0x5fe0ff), 2);
    out.pieces[role::kBuildingC] = Block({14.f, 9.f, 18.f}, Color::Hex(0xb08a62),
                                         Color::Hex(0x5a4532), Color::Hex(0xffc85a), 3);
    out.pieces[role::kTallBuilding] = Tower();
    out.pieces[role::kHill] = Park();
    out.pieces[role::kSign] = Billboard();

    MeshBuilder near;
    near.color = Color::Hex(0x4a4850);
    // Each plane is 900 wide and centred 520 out, so it starts 70 from the middle of the road. It
    // lies slightly below zero to stay under ground drawn at zero height.
    for (float s : {-1.f, 1.f})
        near.AddPlane(900.f, 2400.f, 8, 24, Placement::At({s * (70.f + 450.f), -0.05f, 500.f}));
    out.backdropNear = near.Build(true);
    // Far: a skyline on both sides, towers with a few lit windows.
    MeshBuilder far, farGlow;
    // Every property takes its own second argument to Hash01, so a tower's place, size and tint
    // vary independently yet repeat on each build.
    for (int k = 0; k < 64; ++k) {
        const float side = k % 2 ? 1.f : -1.f;
        const float x = side * (130.f + 260.f * Hash01(k, 1));
        const float z = -150.f + 1050.f * Hash01(k, 2);
        // Multiplying two hashes favours low towers: two values of 0.5 give 57.5, and only two
        // high values together come near 140.
        const float w = 18.f + 26.f * Hash01(k, 3), h = 30.f + 110.f * Hash01(k, 4) * Hash01(k, 9);
        far.color = Color::Lerp(Color::Hex(0x2a2540), theme.haze, 0.25f + 0.45f * Hash01(k, 5));
        far.AddBox({w, h, w}, Placement::At({x, h * 0.5f, z}));
        for (int j = 0; j < 6; ++j) {
            farGlow.color = Color::Lerp(Color::Hex(0xffc870), theme.haze, 0.3f);
            // The window numbers use 20 to 25 and 40 to 45. More than 20 windows per tower would
            // make the two ranges overlap and tie height to sideways position.
            const float wy = h * (0.15f + 0.8f * Hash01(k, 20 + j));
            // The sideways shift is at most 0.3 of the width and half a window is 0.15, so a
            // window stays within 0.45 of the centre and never hangs over the tower's edge. It
            // floats just in front of the -z face.
            farGlow.AddBox({w * 0.3f, 1.2f, 0.4f},
                           Placement::At({x + w * (Hash01(k, 40 + j) - 0.5f) * 0.6f, wy,
                                          z - w * 0.5f - 0.25f}));
        }
    }
    out.backdropFar = far.Build(true);
    out.backdropFarGlow = farGlow.Build(true);
}

} // namespace content::themes
