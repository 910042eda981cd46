/*
 * Generates the road surface and roadside props as coloured meshes and hangs them as parts under a
 * root object. A road piece takes two steps: BuildRoadMeshes makes the meshes for one look and
 * length, then AddRoadSurface attaches them to a root and can be repeated with the same meshes.
 * Props go through RegisterRoadProps, whose builders share one lazily made PropMeshes set. A
 * MeshBuilder's color applies to the shapes added after it, so the order of colour and shape calls
 * matters. Glowing parts are collected in a builder of their own because they are drawn with a
 * different surface.
 */
#include "content/models/road_models.h"

#include <array>
#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::models {

namespace p = palette;
namespace road = paths::road;
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kAsphaltHalf = 6.6f; ///< asphalt out to the kerbs
// The kerb fills 6.6 to 7.3, so it is 0.7 wide and centred at 6.95.
constexpr float kKerbOut = 7.3f;
constexpr float kWallOut = 8.2f; ///< outer foot of the side walls
constexpr float kVergeOut = 70.f;

/// The concrete side wall's cross-section for the right-hand wall (x > 0).
std::array<Vector2, 8> WallProfile(float side) {
    const float x0 = road::kWallX;
    // Points run from the foot facing the road, over the flat top at 0.85, to the outer foot 0.6
    // further out. The stripe, rail and reflector offsets in BuildRoadMeshes are measured against
    // these numbers, so a change here has to be carried over there.
    std::array<Vector2, 8> w = {Vector2(x0, 0.f),           Vector2(x0 + 0.02f, 0.08f),
                                Vector2(x0 + 0.18f, 0.3f),  Vector2(x0 + 0.22f, 0.85f),
                                Vector2(x0 + 0.38f, 0.85f), Vector2(x0 + 0.42f, 0.3f),
                                Vector2(x0 + 0.58f, 0.08f), Vector2(x0 + 0.6f, 0.f)};
    // The points are laid out for x > 0; a side of -1 mirrors them to the left.
    for (Vector2& v : w)
        v.x *= side;
    return w;
}

} // namespace

RoadMeshes BuildRoadMeshes(const RoadLook& look, float length, bool runOut) {
    RoadMeshes m;
    const float half = length * 0.5f;
    // One row per 5 units with a floor of 4: a length of 60 gives 12 rows, a length of 10 still
    // gives 4. The verge planes reuse this count.
    const int rows = std::max(4, static_cast<int>(length / 5.f));
    // The asphalt is 13.2 wide and repeats its texture 3 times across, which is 4.4 units a tile;
    // dividing the length by the same 4.4 keeps the tiles square.
    m.asphalt =
        engine::meshes::Plane(kAsphaltHalf * 2.f, length, 2, rows, Vector2(3.f, length / 4.4f));
    // White leaves the colour to the noise texture, which already carries look.asphalt.
    m.asphaltMaterial = engine::Material::Create(Color::White());
    m.asphaltMaterial->texture = engine::textures::Noise(128, look.asphalt, look.asphaltNoise, 11);

    MeshBuilder b;
    // Lane marks: dashed between the lanes, solid along the edges.
    b.color = look.edgeLine;
    for (float s : {-1.f, 1.f})
        b.AddBox({0.18f, 0.02f, length},
                 Placement::At({s * (road::kHalfWidth - 0.15f), 0.012f, 0.f}));
    b.color = look.laneMark;
    // The run-out swaps the dashes for chevrons, each made of two boxes turned 40 degrees in
    // opposite directions. They stand in four columns at x -4.5, -1.5, 1.5 and 4.5; the 4.6 limit
    // leaves room for float rounding in the last step.
    if (!runOut) {
        // Rounding to a whole number of dashes lets the pattern continue across pieces laid end to
        // end. A length of 60 gives 8 dashes with a period of 7.5; each sits mid-period, so the
        // spacing over a seam is also 7.5.
        const int dashes = std::max(1, static_cast<int>(std::round(length / 7.25f)));
        const float period = length / static_cast<float>(dashes);
        // Starts at 1 because only the boundaries between lanes are dashed; the outer edges
        // already have solid lines.
        for (int lane = 1; lane < road::kLanes; ++lane) {
            const float x = -road::kHalfWidth + road::kLaneWidth * static_cast<float>(lane);
            for (int k = 0; k < dashes; ++k)
                b.AddBox(
                    {0.16f, 0.02f, 3.f},
                    Placement::At({x, 0.012f, -half + period * (static_cast<float>(k) + 0.5f)}));
        }
    } else {
        // Chevrons pointing along the road: the finish straight.
        for (float z = -half + 2.5f; z < half; z += 5.f)
            for (float s : {-1.f, 1.f})
                for (float x = -4.5f; x <= 4.6f; x += 3.f)
                    b.AddBox({0.25f, 0.02f, 1.4f},
                             Placement::At({x + s * 0.42f, 0.012f, z}, {0.f, s * -40.f, 0.f}));
    }
    // Kerbs: alternating blocks.
    const int blocks = static_cast<int>(length);
    // There is one block per whole unit of length, stretched to use up the remainder: 10.5 gives
    // 10 blocks of 1.05, each drawn 0.02 short to leave a joint. A length under 1 gives no blocks,
    // so the divisions by the count are not reached.
    for (float s : {-1.f, 1.f})
        for (int k = 0; k < blocks; ++k) {
            // Every piece starts with kerbA, so only an even block count keeps the colours
            // alternating where two pieces meet.
            b.color = (k % 2 == 0) ? look.kerbA : look.kerbB;
            const float z =
                -half + (static_cast<float>(k) + 0.5f) * length / static_cast<float>(blocks);
            b.AddBox({kKerbOut - kAsphaltHalf, 0.1f, length / static_cast<float>(blocks) - 0.02f},
                     Placement::At({s * (kAsphaltHalf + kKerbOut) * 0.5f, 0.05f, z}));
        }
    // A darker wall colour for the strip between kerb and wall. Alpha is set to 1 afterwards so
    // that scaling the colour cannot leave it translucent.
    b.color = look.wall * 0.8f;
    b.color.a = 1.f;
    // The extra 0.02 of width tucks the strip 0.01 under the kerb and the wall on either side, so
    // no gap shows along the seams.
    for (float s : {-1.f, 1.f})
        b.AddBox({road::kWallX - kKerbOut + 0.02f, 0.04f, length},
                 Placement::At({s * (kKerbOut + road::kWallX) * 0.5f, 0.005f, 0.f}));
    // Side walls with a painted band, a guard rail on posts along their tops.
    for (float s : {-1.f, 1.f}) {
        const auto profile = WallProfile(s);
        b.color = look.wall;
        b.AddExtrusion(profile, length);
        b.color = look.wallStripe;
        // The wall face here moves out 0.04 over a rise of 0.55, about 4 degrees, hence the tilt.
        // At y 0.6 the face is roughly 0.202 beyond kWallX, so a band 0.02 thick centred at 0.205
        // is partly sunk and still shows.
        b.AddBox({0.02f, 0.14f, length},
                 Placement::At({s * (road::kWallX + 0.205f), 0.6f, 0.f}, {0.f, 0.f, s * 4.f}));
        b.color = look.rail;
        // The middle of the wall's flat top, which runs from 0.22 to 0.38 beyond kWallX.
        const float railX = s * (road::kWallX + 0.3f);
        // Posts span y 0.85 to 1.19, so they start exactly on the wall top. Beginning 2 in and
        // stepping by 4 keeps the spacing even across seams when the length is a multiple of 4.
        for (float z = -half + 2.f; z < half; z += 4.f)
            b.AddBox({0.08f, 0.34f, 0.08f}, Placement::At({railX, 1.02f, z}));
        // Shifted 0.06 towards the road, the rail sits on the front of the posts and overlaps them
        // by 0.01.
        b.AddBox({0.06f, 0.22f, length}, Placement::At({railX - s * 0.06f, 1.08f, 0.f}));
        b.color = look.rail * 0.7f;
        b.color.a = 1.f;
        // A dark line along the rail's middle. It is 0.005 wider than the rail, so it stands out
        // on both faces instead of sharing a plane with them.
        b.AddBox({0.065f, 0.05f, length}, Placement::At({railX - s * 0.06f, 1.08f, 0.f}));
    }
    // Verge, shading out to the far ground.
    for (float s : {-1.f, 1.f}) {
        // Three bands per side, 7.8, 16 and 38 wide, starting where the wall ends. They get 1, 2
        // and 4 columns; the floor of 1 is needed because 7.8 / 8 truncates to 0.
        const std::array<float, 4> edges = {kWallOut, 16.f, 32.f, kVergeOut};
        for (int i = 0; i < 3; ++i) {
            // The blend factor is 0, 0.5 and 1 for the three bands, so the innermost is pure verge
            // and the outermost pure vergeFar.
            b.color = Color::Lerp(look.verge, look.vergeFar, static_cast<float>(i) / 2.f);
            const float w = edges[i + 1] - edges[i];
            b.AddPlane(w, length, std::max(1, static_cast<int>(w / 8.f)), rows,
                       Placement::At({s * (edges[i] + w * 0.5f), -0.02f, 0.f}));
        }
    }
    m.details = b.Build(true);

    MeshBuilder lights;
    for (float s : {-1.f, 1.f})
        for (float z = -half + 4.f; z < half; z += 8.f) {
            // The colour tells the sides apart: indicator colour at positive x, snow at negative
            // x. At y 0.72 the reflectors sit just above the painted band, which ends near 0.67.
            lights.color = s > 0.f ? p::kIndicator : p::kSnow;
            lights.AddBox({0.03f, 0.08f, 0.16f},
                          Placement::At({s * (road::kWallX + 0.19f), 0.72f, z}));
        }
    m.lights = lights.Build(true);
    return m;
}

// The details mesh is the parent and the asphalt and reflectors are its children, so the returned
// object carries the whole surface. The asphalt uses the look's own material, while the other two
// take the shared surfaces.
GameObject& AddRoadSurface(GameObject& root, const RoadMeshes& meshes, const Surfaces& surfaces) {
    GameObject& surface =
        AddPart(root, std::string(road::kSurface), meshes.details, surfaces.solid);
    AddPart(surface, "Asphalt", meshes.asphalt, meshes.asphaltMaterial);
    AddPart(surface, "Reflectors", meshes.lights, surfaces.glow);
    return surface;
}

namespace {

struct PropMeshes {
    std::shared_ptr<Mesh> ramp, archSolid, archLights, boardSolid, cone, barrierSolid,
        barrierLights, waterBarrier, fuelCan, fuelHalo;
};

std::shared_ptr<Mesh> BuildRamp() {
    MeshBuilder b;
    b.color = p::kHazardYellow;
    // The ramp climbs towards +z, from y 0 at z -2.5 to 0.9 at z 2.5.
    b.AddWedge(kRampWidth, kRampHeight, kRampLength, Placement::At({0.f, kRampHeight * 0.5f, 0.f}));
    // atan2(0.9, 5) is about 10.2 degrees; the stripes are tilted by it to lie flat on the slope.
    const float angle = std::atan2(kRampHeight, kRampLength) * engine::Mathf::Rad2Deg;
    const glm::vec2 n =
        glm::normalize(glm::vec2(-kRampHeight, kRampLength)); // (z, y) of the slope normal
    b.color = p::kInk;
    // Six stripes, with t going from about 0.09 to 0.875, so the first is centred near z -2.03, y
    // 0.08 and the last near z 1.875, y 0.79. Each is lifted 0.008 along the normal; at half a
    // thickness of 0.005, its underside clears the slope by 0.003.
    for (int k = 0; k < 6; ++k) {
        const float t = (static_cast<float>(k) + 0.6f) / 6.4f;
        const float z = -kRampLength * 0.5f + kRampLength * t, y = kRampHeight * t;
        b.AddBox({kRampWidth - 0.3f, 0.01f, 0.32f},
                 Placement::At({0.f, y + n.y * 0.008f, z + n.x * 0.008f}, {-angle, 0.f, 0.f}));
    }
    b.color = p::kCharcoal;
    for (float s : {-1.f, 1.f}) {
        // Side cheeks as (z, y) triangles, rising to 0.96 so that they stand slightly proud of the
        // slope at the high end. They fill x 1.6 to 1.7, flush against the wedge.
        const std::array<Vector2, 3> side = {Vector2(-kRampLength * 0.5f, 0.f),
                                             Vector2(kRampLength * 0.5f, 0.f),
                                             Vector2(kRampLength * 0.5f, kRampHeight + 0.06f)};
        AddProfile(b, side, 0.1f, s * (kRampWidth * 0.5f + 0.05f));
    }
    b.color = p::kSnow;
    // The bar is 3.4 wide to cover both cheeks, and its top at 0.96 meets theirs.
    b.AddBox({kRampWidth + 0.2f, 0.08f, 0.1f},
             Placement::At({0.f, kRampHeight + 0.02f, kRampLength * 0.5f - 0.05f}));
    return b.Build(true);
}

void BuildArch(MeshBuilder& b, MeshBuilder& lights) {
    // With pillars 0.9 wide, the inner face is 0.75 beyond kWallX, clear of the side wall's outer
    // foot at 0.6.
    const float x = road::kWallX + 1.2f;
    const float top = 6.4f;
    for (float s : {-1.f, 1.f}) {
        b.color = p::kCharcoal;
        b.AddBox({0.9f, top, 0.9f}, Placement::At({s * x, top * 0.5f, 0.f}));
        b.color = p::kRacingRed;
        // Bands are 0.02 wider than the pillar, and the light rings further down 0.02 wider again,
        // so the ring at y 4.8 still shows over the upper band.
        b.AddBox({0.92f, 0.5f, 0.92f}, Placement::At({s * x, top - 1.6f, 0.f}));
        b.AddBox({0.92f, 0.5f, 0.92f}, Placement::At({s * x, 1.2f, 0.f}));
        b.color = p::kSteel;
        b.AddBox({1.4f, 0.3f, 1.4f}, Placement::At({s * x, 0.15f, 0.f}));
    }
    // The banner: a chequered beam across the road, two rows on each face.
    const float span = x * 2.f + 0.9f;
    const int cells = 28;
    const float cell = span / cells;
    b.color = p::kCharcoal;
    b.AddBox({span, 1.5f, 0.5f}, Placement::At({0.f, top + 0.5f, 0.f}));
    for (int i = 0; i < cells; ++i)
        for (int row = 0; row < 2; ++row)
            for (float face : {-1.f, 1.f}) {
                b.color = ((i + row) % 2 == 0) ? p::kSnow : p::kInk;
                // Tiles are centred 0.26 from the middle of a beam whose faces are at 0.25, so
                // they rest on its surface. The two rows cover y 6.3 to 7.5 of a beam reaching
                // from 6.15 to 7.65.
                b.AddBox({cell, 0.6f, 0.02f},
                         Placement::At({-span * 0.5f + cell * (i + 0.5f), top + 0.2f + 0.6f * row,
                                        face * 0.26f}));
            }
    b.color = p::kRacingRed;
    for (float face : {-1.f, 1.f})
        b.AddBox({span, 0.14f, 0.04f}, Placement::At({0.f, top + 1.32f, face * 0.26f}));
    lights.color = p::kHeadlight;
    // Nine lamps spread from -0.4 to 0.4 of the span. Their tops reach 6.17, sinking 0.02 into the
    // beam's underside.
    for (int i = 0; i < 9; ++i)
        lights.AddBox({0.5f, 0.08f, 0.3f},
                      Placement::At({-span * 0.4f + span * 0.1f * i, top - 0.27f, 0.f}));
    lights.color = p::kTailLight;
    for (float s : {-1.f, 1.f})
        for (int k = 0; k < 5; ++k)
            lights.AddBox({0.94f, 0.06f, 0.94f}, Placement::At({s * x, 2.f + k * 0.7f, 0.f}));
    // The chequered line on the road under it.
    const int across = 16;
    // The cell size comes from the road width and is used for the depth too, so the cells are
    // square and the two rows meet at z 0. Their height of 0.014 puts them just over the lane
    // marks at 0.012.
    const float w = road::kHalfWidth * 2.f / across;
    for (int i = 0; i < across; ++i)
        for (int row = 0; row < 2; ++row) {
            b.color = ((i + row) % 2 == 0) ? p::kSnow : p::kInk;
            b.AddBox({w, 0.02f, w},
                     Placement::At({-road::kHalfWidth + w * (i + 0.5f), 0.014f, (row - 0.5f) * w}));
        }
}

std::shared_ptr<Mesh> BuildBoard() {
    MeshBuilder b;
    b.color = p::kSteel;
    // The posts are set back to z 0.05, leaving the panel's face at z -0.05 unobstructed for the
    // label.
    for (float s : {-1.f, 1.f})
        b.AddBox({0.12f, 3.2f, 0.12f}, Placement::At({s * 1.f, 1.6f, 0.05f}));
    b.color = p::kSnow;
    b.AddBox({2.6f, 1.3f, 0.1f}, Placement::At({0.f, 2.7f, 0.f}));
    b.color = p::kRacingRed;
    b.AddBox({2.7f, 0.12f, 0.12f}, Placement::At({0.f, 3.38f, 0.f}));
    b.AddBox({2.7f, 0.12f, 0.12f}, Placement::At({0.f, 2.02f, 0.f}));
    for (float s : {-1.f, 1.f})
        b.AddBox({0.12f, 1.4f, 0.12f}, Placement::At({s * 1.3f, 2.7f, 0.f}));
    b.color = p::kCharcoal;
    b.AddBox({0.5f, 0.1f, 0.3f}, Placement::At({0.f, 3.47f, 0.f}));
    return b.Build(true);
}

std::shared_ptr<Mesh> BuildCone() {
    MeshBuilder b;
    b.color = p::kCharcoal;
    b.AddBox({0.42f, 0.04f, 0.42f}, Placement::At({0.f, 0.02f, 0.f}));
    b.color = p::kSunsetOrange;
    b.AddCylinder(0.17f, 0.03f, 0.68f, 12, Placement::At({0.f, 0.38f, 0.f}));
    b.color = p::kSnow;
    // The band covers y 0.31 to 0.45, where the cone's radius falls from about 0.114 to 0.086. Its
    // own 0.125 and 0.09 are slightly larger, so it wraps the cone rather than vanishing inside
    // it.
    b.AddCylinder(0.125f, 0.09f, 0.14f, 12, Placement::At({0.f, 0.38f, 0.f}));
    return b.Build(true);
}

void BuildBarrier(MeshBuilder& b, MeshBuilder& lights) {
    b.color = p::kCharcoal;
    for (float s : {-1.f, 1.f}) {
        // Each end is an A-frame: two tubes from feet at z -0.3 and 0.3 that meet at y 1.
        AddTube(b, {s * 0.8f, 0.f, -0.3f}, {s * 0.8f, 1.f, 0.f}, 0.03f, 6);
        AddTube(b, {s * 0.8f, 0.f, 0.3f}, {s * 0.8f, 1.f, 0.f}, 0.03f, 6);
    }
    const int stripes = 8;
    // Eight stripes of 0.25 fill x -1 to 1, the first centred at -0.875. The lower plank swaps the
    // two colours so the stripes are staggered.
    for (int k = 0; k < stripes; ++k) {
        b.color = k % 2 == 0 ? p::kRacingRed : p::kSnow;
        b.AddBox({2.f / stripes, 0.28f, 0.05f},
                 Placement::At({-1.f + (k + 0.5f) * 2.f / stripes, 0.82f, 0.f}));
        b.color = k % 2 == 0 ? p::kSnow : p::kRacingRed;
        b.AddBox({2.f / stripes, 0.18f, 0.05f},
                 Placement::At({-1.f + (k + 0.5f) * 2.f / stripes, 0.42f, 0.f}));
    }
    b.color = p::kCharcoal;
    b.AddBox({0.1f, 0.12f, 0.1f}, Placement::At({0.75f, 1.02f, 0.f}));
    lights.color = p::kIndicator;
    lights.AddSphere(0.07f, 8, 5, Placement::At({0.75f, 1.13f, 0.f}));
}

std::shared_ptr<Mesh> BuildWaterBarrier() {
    MeshBuilder b;
    const std::array<Vector2, 8> section = {
        Vector2(-0.3f, 0.f), Vector2(-0.3f, 0.12f), Vector2(-0.14f, 0.34f), Vector2(-0.1f, 0.8f),
        Vector2(0.1f, 0.8f), Vector2(0.14f, 0.34f), Vector2(0.3f, 0.12f),   Vector2(0.3f, 0.f)};
    // Sections along x, so the barrier stands across the road.
    for (int k = 0; k < 2; ++k) {
        b.color = k == 0 ? p::kRacingRed : p::kSnow;
        // Two sections of 0.96 centred 1 apart leave a gap of 0.04 between the red and the white
        // half.
        b.AddExtrusion(section, 0.96f,
                       Placement::At({-0.5f + k * 1.0f, 0.f, 0.f}, {0.f, 90.f, 0.f}));
    }
    b.color = p::kCharcoal;
    b.AddCylinder(0.07f, 0.07f, 0.04f, 10, Placement::At({-0.5f, 0.82f, 0.f}));
    b.AddCylinder(0.07f, 0.07f, 0.04f, 10, Placement::At({0.5f, 0.82f, 0.f}));
    return b.Build(true);
}

std::shared_ptr<Mesh> BuildFuelCan() {
    MeshBuilder b;
    // A jerry can, twice life size so it reads from the chase camera; centred on its origin.
    const float w = 0.62f, h = 0.82f, t = 0.3f;
    b.color = p::kRacingRed;
    // The outline is in (z, y), with the upper corner at +z cut off to make room for the spout.
    const std::array<Vector2, 5> side = {Vector2(-w * 0.5f, -h * 0.5f),
                                         Vector2(w * 0.5f, -h * 0.5f), Vector2(w * 0.5f, h * 0.32f),
                                         Vector2(w * 0.3f, h * 0.5f), Vector2(-w * 0.5f, h * 0.5f)};
    AddProfile(b, side, t, 0.f, 0.06f);
    b.color = Color::Hex(0xe8434f);
    // Two strips crossed at 35 degrees either way form an X on each broad side, half sunk so that
    // they stand out from the face by 0.015.
    for (float s : {-1.f, 1.f}) {
        b.AddBox({0.02f, 0.62f, 0.07f},
                 Placement::At({s * (t * 0.5f + 0.005f), -0.03f, 0.f}, {35.f, 0.f, 0.f}));
        b.AddBox({0.02f, 0.62f, 0.07f},
                 Placement::At({s * (t * 0.5f + 0.005f), -0.03f, 0.f}, {-35.f, 0.f, 0.f}));
    }
    b.color = p::kCharcoal;
    for (int k = 0; k < 3; ++k) {
        const float z = -w * 0.36f + k * 0.1f;
        AddTube(b, {0.f, h * 0.5f - 0.02f, z - 0.03f}, {0.f, h * 0.5f + 0.1f, z}, 0.025f, 6);
    }
    AddTube(b, {0.f, h * 0.5f + 0.1f, -w * 0.4f}, {0.f, h * 0.5f + 0.1f, -w * 0.1f}, 0.03f, 6);
    b.color = p::kHazardYellow;
    b.AddCylinder(0.07f, 0.07f, 0.12f, 10,
                  Placement::At({0.f, h * 0.5f + 0.02f, w * 0.36f}, {-30.f, 0.f, 0.f}));
    b.AddBox({t + 0.012f, 0.08f, w * 0.8f}, Placement::At({0.f, -h * 0.28f, 0.f}));
    return b.Build(true);
}

// Makes the whole set in one go, so the first prop to need a mesh pays for the others too.
PropMeshes BuildProps() {
    PropMeshes m;
    m.ramp = BuildRamp();
    {
        MeshBuilder b, l;
        BuildArch(b, l);
        m.archSolid = b.Build(true);
        m.archLights = l.Build(true);
    }
    m.boardSolid = BuildBoard();
    m.cone = BuildCone();
    {
        MeshBuilder b, l;
        BuildBarrier(b, l);
        m.barrierSolid = b.Build(true);
        m.barrierLights = l.Build(true);
    }
    m.waterBarrier = BuildWaterBarrier();
    m.fuelCan = BuildFuelCan();
    MeshBuilder halo;
    halo.color = Color(1.f, 0.55f, 0.15f, 1.f) * 0.8f;
    // A unit plane; the fuel can's builder scales it to its final size.
    halo.AddPlane(1.f, 1.f);
    m.fuelHalo = halo.Build();
    return m;
}

/// The board's face is 2.6 by 1.3 metres; its number fills most of it.
constexpr float kBoardLabelWidth = 240.f;
constexpr float kBoardLabelHeight = 110.f;
// At a scale of 0.01, the 240 by 110 label is 2.4 by 1.1 metres, inside the 2.6 by 1.3 face, and
// the font size comes to 0.9 metres.
constexpr int kBoardLabelFontSize = 90;

/// The board's number: a label on a canvas of its own standing just before the board's face,
/// read by a camera coming up the road, 100 canvas units to the metre.
void AddBoardLabel(GameObject& board) {
    GameObject& label = board.engine().CreateGameObject<engine::RectTransform>(
        std::string(paths::kDistanceBoardText), &board.transform());
    // The cast holds because the object was created with a RectTransform just above.
    auto& rect = static_cast<engine::RectTransform&>(label.transform());
    rect.setSizeDelta({kBoardLabelWidth, kBoardLabelHeight});
    // The height matches the panel's centre, and z -0.06 is 0.01 in front of its face, so the text
    // does not fight with the panel for depth.
    rect.setLocalPosition({0.f, 2.7f, -0.06f});
    rect.setLocalScale(engine::Vector3(0.01f));
    label.AddComponent<engine::Canvas>().setRenderMode(engine::RenderMode::WorldSpace);
    auto& text = label.AddComponent<engine::Text>();
    text.setFontSize(kBoardLabelFontSize);
    text.setAlignment(engine::TextAnchor::MiddleCenter);
    text.setColor(engine::Color(0.12f, 0.12f, 0.14f, 1.f));
}

} // namespace

// The builders capture lazy and surfaces by value, so both outlive this call for as long as a
// builder is kept. The meshes are made on the first lazy->get() and shared afterwards; the bike
// shadow needs none and leaves lazy alone.
void RegisterRoadProps(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces) {
    auto lazy = MakeLazy<PropMeshes>(BuildProps);
    engine::Resources& r = engine.resources();
    r.Register(std::string(paths::kRamp), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        AddPart(root, "Model", m->ramp, surfaces->solid);
    });
    r.Register(std::string(paths::kFinishArch), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        GameObject& arch = AddPart(root, "Model", m->archSolid, surfaces->solid);
        AddPart(arch, "Lights", m->archLights, surfaces->glow);
    });
    r.Register(std::string(paths::kDistanceBoard), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        // The text child comes first: the run-out labels a board through its first child.
        AddBoardLabel(root);
        AddPart(root, "Board", m->boardSolid, surfaces->solid);
    });
    r.Register(std::string(paths::kCone), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        AddPart(root, "Model", m->cone, surfaces->solid);
        AddBlobShadow(root, *surfaces, 0.7f, 0.7f);
    });
    r.Register(std::string(paths::kBarrier), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        GameObject& model = AddPart(root, "Model", m->barrierSolid, surfaces->solid);
        AddPart(model, "Lights", m->barrierLights, surfaces->glow);
        AddBlobShadow(root, *surfaces, 2.4f, 0.9f);
    });
    r.Register(std::string(paths::kWaterBarrier), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        AddPart(root, "Model", m->waterBarrier, surfaces->solid);
        AddBlobShadow(root, *surfaces, 2.4f, 0.9f);
    });
    r.Register(std::string(paths::kBikeShadow),
               [surfaces](GameObject& root) { AddBlobShadow(root, *surfaces, 0.9f, 2.3f); });
    r.Register(std::string(paths::kFuelCan), [lazy, surfaces](GameObject& root) {
        const PropMeshes* m = &lazy->get();
        AddPart(root, "Model", m->fuelCan, surfaces->solid);
        engine::Engine& e = root.engine();
        // Both effects are optional: when Load gives null, that child is left out and the can is
        // still built.
        if (const engine::Prefab* glow = e.resources().Load(paths::effect::kFuelGlow)) {
            GameObject& g = e.Instantiate(*glow, &root.transform());
            g.setName("Glow");
        }
        // The can is centred on its origin with its bottom at -0.41, so the halo lies 0.55 below
        // it. Only x and z are scaled because the plane is flat.
        GameObject& halo = AddPart(root, "Halo", m->fuelHalo, surfaces->halo, {0.f, -0.96f, 0.f});
        halo.transform().setLocalScale({2.4f, 1.f, 2.4f});
        if (const engine::Prefab* burst = e.resources().Load(paths::effect::kPickupBurst)) {
            GameObject& b = e.Instantiate(*burst, &root.transform());
            b.setName(std::string(paths::kFuelCanBurst));
        }
    });
}

} // namespace content::models
