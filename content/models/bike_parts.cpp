/*
 * Builds the mechanical half of a motorcycle as coloured primitives, plus its wheels as separate
 * meshes. The Add functions taking a BikeBuild read the design `d` and the anchor points in `f`,
 * pick a layout from the design's style enums and append to the shared builders, so `f` must be
 * filled in before they run. None of them reads what another has added; their parts meet because
 * they use the same anchors and the same engineCentre(). The builder's `color` is running state
 * that colours whatever is added next, so each of them sets it before its first shape. BuildWheel
 * stands apart, with its own builder and a finished mesh as its result. Here +z is forwards, +y up
 * and +x the bike's right.
 */
#include "content/models/bike_parts.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/models/model_kit.h"
#include "content/models/palette.h"

namespace content::models {

namespace p = palette;
using engine::Color;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;

namespace {

// Unclamped, so a `t` outside 0 to 1 would run past the end points.
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
// Scales x only, so s = -1 mirrors a right-hand anchor to the left and s = 1 returns it unchanged.
Vector3 Side(const Vector3& v, float s) {
    return {v.x * s, v.y, v.z};
}

/// A box strung between two points: `width` across x, `height` across the other side.
void AddBeam(MeshBuilder& b, const Vector3& from, const Vector3& to, float width, float height) {
    const float length = Vector3::Distance(from, to);
    // Coincident points give no direction to turn the box along, so nothing is added.
    if (length < 1e-5f) return;
    // The length goes on the box's own y axis, because Between lays y along the segment, centred
    // on its middle.
    b.AddBox({width, length, height}, Between(from, to));
}

/// A finned cylinder barrel standing on `base` along `axis` (air-cooled engines).
void AddBarrel(MeshBuilder& b, const Vector3& base, const Vector3& axis, float height, float radius,
               const Color& metal, const Color& head) {
    // `axis` must have unit length, or `height` and the fin thickness below would be scaled with
    // it.
    const Vector3 top = glm::vec3(base) + glm::vec3(axis) * height;
    b.color = p::kGraphite;
    AddTube(b, base, top, radius * 0.7f, 10);
    b.color = metal;
    const int fins = 6;
    for (int k = 0; k < fins; ++k) {
        // The half step centres each fin in its sixth of the barrel, so none sits on an end. With
        // height 0.26 the centres are about 0.043 apart and each fin is 0.016 thick, leaving gaps
        // where the core, at 0.7 of the radius, shows through.
        const Vector3 c = Mix(base, top, (static_cast<float>(k) + 0.5f) / fins);
        const Vector3 a = glm::vec3(c) - glm::vec3(axis) * 0.008f,
                      z = glm::vec3(c) + glm::vec3(axis) * 0.008f;
        AddTube(b, a, z, radius, 10);
    }
    b.color = head;
    // The head is added beyond `height`: a barrel of 0.26 ends 0.32 from its base. This also
    // leaves `b.color` set to the head colour for the caller.
    AddTube(b, top, glm::vec3(top) + glm::vec3(axis) * 0.06f, radius * 0.95f, 10);
}

/// An exhaust silencer from `mouth - dir * length` to `mouth`, radius `r0` at the inlet
/// widening to `r1`.
void AddCan(MeshBuilder& b, const Vector3& mouth, const Vector3& dir, float length, float r0,
            float r1, const Color& body) {
    const Vector3 start = glm::vec3(mouth) - glm::vec3(dir) * length;
    const float h = length * 0.5f;
    // Points are (radius, position along the axis) from inlet to mouth, starting and ending at
    // radius 0 to close both ends. For length 0.5 the can widens until -0.125, stays at `r1` to
    // 0.22 and narrows to 0.85 of `r1` at 0.25. The length must be over 0.04, or the third and
    // fourth points would swap order.
    const std::array<Vector2, 6> profile = {
        Vector2(0.f, -h),       Vector2(r0, -h),        Vector2(r1, -h + length * 0.25f),
        Vector2(r1, h - 0.03f), Vector2(r1 * 0.85f, h), Vector2(0.f, h)};
    b.color = body;
    b.AddLathe(profile, 12, Between(start, mouth));
    b.color = p::kInk;
    // The two points only give the direction and a centre 0.006 outside the mouth; the cylinder's
    // own height of 0.02 sets its thickness. It therefore stands 0.016 proud of the can's end face
    // rather than lying level with it, and reads as the dark opening.
    b.AddCylinder(r1 * 0.88f, r1 * 0.88f, 0.02f, 12,
                  Between(mouth, glm::vec3(mouth) + glm::vec3(dir) * 0.012f));
}

} // namespace

// Worked out afresh from `d` and `f` on each call, so parts that call it separately still line up.
// A scooter's engine sits left of centre, just ahead of the rear axle and at a height that follows
// the wheel. Other engines sit on the centre line at a fixed height, 0.03 behind the midpoint of
// head and pivot: head z 0.5 and pivot z -0.2 give 0.12.
Vector3 BikeBuild::engineCentre() const {
    if (d.engine == EngineStyle::Scooter)
        return {-0.06f, d.rearRadius + 0.06f, f.rearAxle.z + 0.28f};
    return {0.f, 0.38f, (f.head.z + f.pivot.z) * 0.5f - 0.03f};
}

// Splits the sweep into equal angles and lays one straight box along each chord, in whatever
// colour the builder already has. From 0 to 80 degrees in 8 segments is 10 degrees per box. A
// segment count of zero or less adds nothing, and the sweep may run backwards.
void AddArc(MeshBuilder& b, const Vector3& centre, float radius, float fromDeg, float toDeg,
            float width, float thickness, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / segments) *
                         engine::Mathf::Deg2Rad;
        const float a1 = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i + 1) / segments) *
                         engine::Mathf::Deg2Rad;
        const Vector3 p0 = glm::vec3(centre) + glm::vec3(0.f, std::sin(a0), std::cos(a0)) * radius;
        const Vector3 p1 = glm::vec3(centre) + glm::vec3(0.f, std::sin(a1), std::cos(a1)) * radius;
        // Each box is 8% longer than its chord so that neighbours overlap; at the exact length,
        // wedge-shaped gaps would open on the outside of the bend.
        const float len = Vector3::Distance(p0, p1) * 1.08f;
        b.AddBox({width, len, thickness}, Between(p0, p1));
    }
}

// One frame colour serves all styles. The tubes are tied to the head, the swing arm pivot and the
// seat, so a change to those anchors reshapes the frame, apart from the heights written as plain
// numbers in the Cradle and Backbone cases.
void AddFrame(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    const Vector3 c = bb.engineCentre();
    b.color = d.frameColor;
    switch (d.frame) {
    case FrameStyle::Trellis:
        for (float s : {-1.f, 1.f}) {
            const float x = s * 0.115f;
            // The rails stand 0.115 from the centre line but start at 0.6 of that, 0.069, so the
            // frame narrows towards the steering head.
            const Vector3 a0 = glm::vec3(f.head) + glm::vec3(x * 0.6f, 0.f, -0.04f);
            const Vector3 a1{x, d.seatHeight - 0.14f, d.seatZ + 0.18f};
            const Vector3 b0 = glm::vec3(f.head) + glm::vec3(x * 0.6f, -0.15f, 0.f);
            const Vector3 b1{x, c.y + 0.1f, c.z - 0.04f};
            const Vector3 b2{x * 1.1f, f.pivot.y + 0.04f, f.pivot.z + 0.02f};
            const std::array<Vector3, 4> top = {a0, Mix(a0, a1, 0.33f), Mix(a0, a1, 0.66f), a1};
            const std::array<Vector3, 4> low = {b0, Mix(b0, b1, 0.55f), b1, b2};
            AddTubePath(b, top, 0.017f, 6);
            AddTubePath(b, low, 0.017f, 6);
            // Braces zigzag top 0, low 1, top 1, low 2, top 2, low 3, top 3. Both arrays need
            // exactly one more point than there are passes, since each pass reads index k + 1.
            for (int k = 0; k < 3; ++k) {
                AddTube(b, top[k], low[k + 1], 0.014f, 6);
                AddTube(b, low[k + 1], top[k + 1], 0.014f, 6);
            }
            const Vector3 tailEnd{x * 0.75f, d.seatHeight - 0.1f, d.seatZ - 0.42f};
            AddTube(b, a1, tailEnd, 0.014f, 6);
            AddTube(b, b2, tailEnd, 0.012f, 6);
        }
        break;
    case FrameStyle::TwinSpar: {
        for (float s : {-1.f, 1.f}) {
            // Profile points are (z, y) pairs, so the outline is the spar seen from the side. It
            // is then given its thickness across x and placed at 0.15 to either side.
            const std::array<Vector2, 5> beam = {Vector2(f.head.z + 0.02f, f.head.y + 0.02f),
                                                 Vector2(f.head.z - 0.2f, f.head.y - 0.02f),
                                                 Vector2(f.pivot.z - 0.03f, f.pivot.y + 0.2f),
                                                 Vector2(f.pivot.z - 0.05f, f.pivot.y - 0.08f),
                                                 Vector2(f.head.z - 0.08f, f.head.y - 0.18f)};
            AddProfile(b, beam, 0.05f, s * 0.15f, 0.014f);
            AddTube(b, {s * 0.13f, f.pivot.y + 0.17f, f.pivot.z - 0.02f},
                    {s * 0.08f, d.seatHeight - 0.09f, d.seatZ - 0.46f}, 0.013f, 6);
        }
        // Joins the two spars at the steering head: a width of 0.3 reaches x = 0.15 on each side,
        // which is where the spars stand. The wider box after it ties them together again above
        // the pivot.
        b.AddBox(
            {0.3f, 0.2f, 0.12f},
            Placement::At(glm::vec3(f.head) + glm::vec3(0.f, -0.08f, -0.04f), {-d.rake, 0.f, 0.f}));
        b.AddBox({0.34f, 0.06f, 0.08f}, Placement::At({0.f, f.pivot.y + 0.1f, f.pivot.z - 0.02f}));
        break;
    }
    case FrameStyle::Cradle: {
        AddTube(b, glm::vec3(f.head) + glm::vec3(0.f, 0.f, -0.03f),
                {0.f, d.seatHeight - 0.12f, d.seatZ + 0.15f}, 0.022f, 8);
        for (float s : {-1.f, 1.f}) {
            // One unbroken path per side: down in front of the engine, back beneath it at height
            // 0.17, up past the pivot to the seat and on to the tail.
            const std::array<Vector3, 7> rail = {
                glm::vec3(f.head) + glm::vec3(s * 0.03f, -0.1f, 0.f),
                Vector3{s * 0.11f, 0.3f, c.z + 0.22f},
                Vector3{s * 0.11f, 0.17f, c.z + 0.06f},
                Vector3{s * 0.11f, 0.17f, f.pivot.z + 0.05f},
                Vector3{s * 0.11f, f.pivot.y + 0.03f, f.pivot.z},
                Vector3{s * 0.1f, d.seatHeight - 0.12f, d.seatZ + 0.1f},
                Vector3{s * 0.09f, d.seatHeight - 0.1f, d.seatZ - 0.42f}};
            AddTubePath(b, rail, 0.018f, 6);
        }
        break;
    }
    case FrameStyle::Backbone: {
        // A single tube on the centre line that dips from the head and rises again behind the
        // pivot. The last three heights are fixed numbers and do not follow the seat height.
        const std::array<Vector3, 4> spine = {
            glm::vec3(f.head) + glm::vec3(0.f, -0.05f, 0.f), Vector3{0.f, 0.34f, f.head.z - 0.18f},
            Vector3{0.f, 0.3f, f.pivot.z + 0.25f}, Vector3{0.f, 0.46f, f.pivot.z - 0.05f}};
        AddTubePath(b, spine, 0.035f, 8);
        break;
    }
    }
}

void AddEngine(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    MeshBuilder& b = bb.solid;
    const Vector3 c = bb.engineCentre();
    // Used by the Inline4 case alone: with no fairing or just a cowl the cover on top of the block
    // takes the accent colour, otherwise it is charcoal.
    const bool exposed = d.fairing == FairingStyle::None || d.fairing == FairingStyle::Cowl;
    switch (d.engine) {
    case EngineStyle::Inline4: {
        b.color = d.engineColor;
        b.AddBox({0.34f, 0.2f, 0.34f}, Placement::At(glm::vec3(c) + glm::vec3(0.f, -0.04f, 0.f)));
        b.color = p::kInk;
        b.AddBox({0.26f, 0.06f, 0.26f},
                 Placement::At(glm::vec3(c) + glm::vec3(0.f, -0.16f, 0.02f)));
        const Vector3 block = glm::vec3(c) + glm::vec3(0.f, 0.15f, 0.06f);
        b.color = d.engineColor;
        b.AddBox({0.3f, 0.2f, 0.2f}, Placement::At(block, {22.f, 0.f, 0.f}));
        b.color = p::kSteel;
        for (int k = 0; k < 4; ++k)
            b.AddBox({0.33f, 0.012f, 0.22f},
                     Placement::At(glm::vec3(block) +
                                       glm::vec3(0.f, -0.06f + 0.04f * k, 0.02f - 0.015f * k),
                                   {22.f, 0.f, 0.f}));
        b.color = exposed ? d.accent : p::kCharcoal;
        b.AddBox({0.3f, 0.07f, 0.19f},
                 Placement::At(glm::vec3(block) + glm::vec3(0.f, 0.13f, 0.05f), {22.f, 0.f, 0.f}));
        b.color = p::kSteel;
        // The 90 degree turn about z points a cylinder's axis along x, as for the other side
        // covers here. The case's side is at 0.17 and this cover spans 0.165 to 0.195, so it is
        // sunk slightly in and leaves no gap.
        b.AddCylinder(
            0.09f, 0.09f, 0.03f, 12,
            Placement::At(glm::vec3(c) + glm::vec3(-0.18f, -0.02f, -0.02f), {0.f, 0.f, 90.f}));
        b.AddCylinder(
            0.07f, 0.07f, 0.03f, 12,
            Placement::At(glm::vec3(c) + glm::vec3(0.18f, -0.04f, 0.06f), {0.f, 0.f, 90.f}));
        break;
    }
    case EngineStyle::VTwin: {
        b.color = d.engineColor;
        b.AddCylinder(0.15f, 0.15f, 0.28f, 14, Placement::At(c, {0.f, 0.f, 90.f}));
        // The barrels lean 32 degrees forwards and backwards, a V of 64 degrees. AddExhaust
        // repeats this angle to find the ports, so the two values must change together.
        const float tilt = 32.f * engine::Mathf::Deg2Rad;
        const Vector3 front(0.f, std::cos(tilt), std::sin(tilt)),
            rear(0.f, std::cos(tilt), -std::sin(tilt));
        // The barrel starts 0.1 from the engine centre, inside the crankcase cylinder of radius
        // 0.15, so its foot is buried and no gap shows.
        AddBarrel(b, glm::vec3(c) + glm::vec3(front) * 0.1f, front, 0.26f, 0.1f, d.engineColor,
                  p::kChrome);
        AddBarrel(b, glm::vec3(c) + glm::vec3(rear) * 0.1f, rear, 0.26f, 0.1f, d.engineColor,
                  p::kChrome);
        b.color = p::kChrome;
        b.AddCylinder(0.11f, 0.11f, 0.05f, 16,
                      Placement::At(glm::vec3(c) + glm::vec3(0.17f, 0.24f, 0.f), {0.f, 0.f, 90.f}));
        b.color = d.accent;
        // Slightly thicker and further out than the chrome cylinder: its outer face is at 0.199
        // against 0.195, so the accent disc shows in front. The inner faces coincide at 0.145.
        b.AddCylinder(
            0.05f, 0.05f, 0.054f, 12,
            Placement::At(glm::vec3(c) + glm::vec3(0.172f, 0.24f, 0.f), {0.f, 0.f, 90.f}));
        b.color = d.engineColor;
        const auto primary = Oval(0.f, 0.f, 0.24f, 0.1f, 14);
        std::vector<Vector2> moved;
        // The outline is made round the origin, and AddProfile reads points as (z, y). Hence the
        // first coordinate is shifted by the engine's z and the second by its y.
        for (const Vector2& q : primary)
            moved.emplace_back(q.x + c.z - 0.2f, q.y + c.y - 0.04f);
        AddProfile(b, moved, 0.06f, -0.17f, 0.02f);
        break;
    }
    case EngineStyle::Single: {
        b.color = d.engineColor;
        b.AddBox({0.22f, 0.22f, 0.3f}, Placement::At(glm::vec3(c) + glm::vec3(0.f, -0.03f, 0.f)));
        const float tilt = 14.f * engine::Mathf::Deg2Rad;
        const Vector3 axis(0.f, std::cos(tilt), std::sin(tilt));
        // The case top is 0.08 above the engine centre and the barrel starts at 0.06, so its foot
        // is hidden. The colours are the reverse of the V-twin's idea: steel fins under a head in
        // the engine colour.
        AddBarrel(b, glm::vec3(c) + glm::vec3(0.f, 0.06f, 0.04f), axis, 0.24f, 0.1f, p::kSteel,
                  d.engineColor);
        b.color = p::kSteel;
        b.AddCylinder(
            0.08f, 0.08f, 0.03f, 12,
            Placement::At(glm::vec3(c) + glm::vec3(-0.125f, -0.02f, 0.f), {0.f, 0.f, 90.f}));
        break;
    }
    case EngineStyle::Scooter:
        b.color = d.engineColor;
        // The engine centre already lies at x = -0.06, so this box spans -0.14 to 0.02, and the
        // round cover then closes its left side.
        b.AddBox({0.16f, 0.2f, 0.46f}, Placement::At(c));
        b.color = p::kSteel;
        b.AddCylinder(
            0.1f, 0.1f, 0.03f, 14,
            Placement::At(glm::vec3(c) + glm::vec3(-0.085f, 0.f, -0.12f), {0.f, 0.f, 90.f}));
        break;
    }
}

// `forkDir` is used as running from the steering head down towards the axle. Yokes and axle lugs
// are turned by minus the rake to lie square to the legs.
void AddFork(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    for (float s : {-1.f, 1.f}) {
        // Starting 0.04 up the fork from the head lets each leg pass through the upper yoke
        // instead of ending inside it.
        const Vector3 top =
            glm::vec3(f.head) + glm::vec3(s * 0.1f, 0.f, 0.f) - glm::vec3(f.forkDir) * 0.04f;
        const Vector3 axle = glm::vec3(f.frontAxle) + glm::vec3(s * 0.1f, 0.f, 0.f);
        // The leg changes from the thick coloured tube to the thinner chrome one 55% of the way
        // down; both share this point, so they stay joined.
        const Vector3 mid = Mix(top, axle, 0.55f);
        b.color = d.forkColor;
        AddTube(b, top, mid, 0.034f, 10);
        b.color = p::kChrome;
        AddTube(b, mid, axle, 0.025f, 10);
        b.color = p::kCharcoal;
        b.AddBox({0.05f, 0.08f, 0.07f}, Placement::At(axle, {-d.rake, 0.f, 0.f}));
    }
    b.color = p::kCharcoal;
    b.AddBox({0.28f, 0.04f, 0.12f}, Placement::At(f.head, {-d.rake, 0.f, 0.f}));
    b.AddBox({0.28f, 0.05f, 0.1f},
             Placement::At(glm::vec3(f.head) + glm::vec3(f.forkDir) * 0.17f, {-d.rake, 0.f, 0.f}));
    b.color = p::kGraphite;
    // Ends 0.2 down the fork, past the lower yoke at 0.17, so it visibly links both yokes.
    AddTube(b, glm::vec3(f.head) + glm::vec3(0.f, 0.02f, 0.f),
            glm::vec3(f.head) + glm::vec3(f.forkDir) * 0.2f, 0.04f, 8);
    // Brake callipers, behind the fork legs on the discs.
    b.color = Color::Hex(0xb3202f);
    // The offsets of 0.7 `r` up and back put a calliper about `r` from the axle at 45 degrees.
    // With radius 0.3 and tyre 0.12, `r` is 0.099, just inside the disc radius of 0.103 that
    // BuildWheel gives. In x it spans 0.07 to 0.10 and so takes in the disc at 0.075. Being part
    // of the body mesh, it stays still while the wheel turns.
    const float r = (d.frontRadius - d.frontTyre) * 0.55f;
    for (float s : {-1.f, 1.f})
        b.AddBox({0.03f, 0.1f, 0.05f},
                 Placement::At(glm::vec3(f.frontAxle) + glm::vec3(s * 0.085f, r * 0.7f, -r * 0.7f),
                               {-45.f, 0.f, 0.f}));
}

// The arm and springs are chosen from the frame, engine and seat styles together: a twin-spar
// frame brings deeper arms in its own colour, and the seat decides between side springs and a
// central one.
void AddSwingArm(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    const bool spar = d.frame == FrameStyle::TwinSpar;
    if (d.engine == EngineStyle::Scooter) {
        // The scooter's engine case is its swing arm; a short strut on the other side.
        b.color = p::kCharcoal;
        // Placed at x = 0.1, on the right, because the scooter's engine lies to the left.
        AddBeam(b, {0.1f, f.rearAxle.y + 0.04f, f.rearAxle.z + 0.3f},
                {0.1f, f.rearAxle.y, f.rearAxle.z}, 0.03f, 0.05f);
    } else {
        for (float s : {-1.f, 1.f}) {
            b.color = spar ? d.frameColor : p::kCharcoal;
            AddBeam(b, {s * 0.12f, f.pivot.y, f.pivot.z}, {s * 0.13f, f.rearAxle.y, f.rearAxle.z},
                    0.045f, spar ? 0.09f : 0.06f);
        }
        b.color = p::kSteel;
        // A cross tube through the pivot, 0.15 to each side, just far enough to show beyond the
        // arms' outer faces at 0.1425.
        b.AddCylinder(0.03f, 0.03f, 0.3f, 8, Placement::At(f.pivot, {0.f, 0.f, 90.f}));
    }
    const bool twin = d.seat == SeatStyle::Hump || d.seat == SeatStyle::Stepped ||
                      d.engine == EngineStyle::Scooter;
    // Draws one spring unit from its lower to its upper mount. The six coils sit at 0.2 to 0.75 of
    // the way along (0.2 + 0.11 * 5), leaving bare rod at both ends. `axis` is not normalised, as
    // only its direction matters to Between. The colour is left on the spring's, so later shapes
    // must set their own.
    auto shock = [&](const Vector3& lo, const Vector3& hi) {
        b.color = p::kChrome;
        AddTube(b, lo, hi, 0.018f, 8);
        b.color = d.accent == p::kSnow || d.accent == p::kBone ? p::kAmber : d.accent;
        const Vector3 axis = (glm::vec3(hi) - glm::vec3(lo));
        for (int k = 0; k < 6; ++k) {
            const Vector3 c = Mix(lo, hi, 0.2f + 0.11f * k);
            b.AddTorus(0.032f, 0.007f, 10, 4, Between(c, glm::vec3(c) + glm::vec3(axis) * 0.01f));
        }
    };
    if (d.sissyBar) return; // a rigid rear end: no springs
    if (twin) {
        // Two springs, one per side, except that a scooter keeps only the right-hand one.
        for (float s : {-1.f, 1.f})
            if (d.engine != EngineStyle::Scooter || s > 0.f)
                shock({s * 0.14f, f.rearAxle.y + 0.04f, f.rearAxle.z + 0.06f},
                      {s * 0.13f, d.seatHeight - 0.1f, d.seatZ - 0.3f});
    } else {
        shock({0.f, f.pivot.y + 0.02f, f.pivot.z - 0.14f},
              {0.f, d.seatHeight - 0.2f, f.pivot.z + 0.02f});
    }
    // Drive chain on the left.
    if (d.engine != EngineStyle::Scooter) {
        b.color = p::kInk;
        // The upper and lower runs close up towards the engine: 0.2 apart at the rear axle but
        // 0.07 apart at the front.
        AddTube(b, {-0.11f, f.pivot.y + 0.04f, f.pivot.z + 0.08f},
                {-0.11f, f.rearAxle.y + 0.1f, f.rearAxle.z}, 0.01f, 5);
        AddTube(b, {-0.11f, f.pivot.y - 0.03f, f.pivot.z + 0.08f},
                {-0.11f, f.rearAxle.y - 0.1f, f.rearAxle.z}, 0.01f, 5);
    }
}

// The grip anchor is the fixed point: each style shapes the bar between the head and the grip,
// then the rubber, lever and mirror are placed along the bar's final direction. Changing a style
// therefore leaves the grips where they are.
void AddBars(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    // These four fairing styles leave the handlebar without mirrors.
    const bool fairedMirrors =
        d.fairing == FairingStyle::Full || d.fairing == FairingStyle::Hyper ||
        d.fairing == FairingStyle::Tourer || d.fairing == FairingStyle::Shield;
    for (float s : {-1.f, 1.f}) {
        const Vector3 grip = Side(f.rightGrip, s);
        // Each case must assign this, and to a point away from the grip, since the direction of
        // the grip and lever is worked out from it.
        Vector3 inner;
        b.color = p::kCharcoal;
        switch (d.bars) {
        case BarStyle::ClipOn:
            inner = glm::vec3(f.head) + glm::vec3(s * 0.1f, -0.04f, -0.02f);
            AddTube(b, inner, grip, 0.016f, 6);
            break;
        case BarStyle::Flat:
        case BarStyle::Touring:
        case BarStyle::Wide: {
            inner = glm::vec3(f.head) + glm::vec3(s * 0.05f, 0.07f, -0.03f);
            b.AddBox({0.03f, 0.07f, 0.03f},
                     Placement::At(glm::vec3(f.head) + glm::vec3(s * 0.05f, 0.03f, -0.02f)));
            const Vector3 bend = {s * 0.17f, grip.y - 0.005f, Mix(inner, grip, 0.45f).z};
            b.color = d.bars == BarStyle::Wide ? p::kChrome : p::kCharcoal;
            // Each half starts at x = 0, so the left and right passes meet in the middle as one
            // bar.
            const std::array<Vector3, 3> bar = {Vector3{0.f, inner.y, inner.z}, bend, grip};
            AddTubePath(b, bar, 0.014f, 6);
            break;
        }
        case BarStyle::Ape: {
            inner = glm::vec3(f.head) + glm::vec3(s * 0.06f, 0.05f, -0.02f);
            b.color = p::kChrome;
            // Unlike the flat bars, the two sides stay separate at the clamp, 0.06 from the
            // centre, and climb almost to grip height by x = 0.12.
            const std::array<Vector3, 4> bar = {
                inner, Vector3{s * 0.12f, grip.y - 0.04f, f.head.z - 0.06f},
                Vector3{s * 0.22f, grip.y, f.head.z - 0.12f}, grip};
            AddTubePath(b, bar, 0.014f, 6);
            break;
        }
        }
        // Rubber grip round the anchor, then the lever in front of it.
        const Vector3 along = (glm::vec3(grip) - glm::vec3(inner));
        const Vector3 dir = along.normalized();
        b.color = p::kInk;
        AddTube(b, glm::vec3(grip) - glm::vec3(dir) * 0.065f,
                glm::vec3(grip) + glm::vec3(dir) * 0.06f, 0.022f, 8);
        b.color = p::kSteel;
        // The lever is 0.03 ahead of the bar at its inner end and 0.07 at its outer end, so it
        // fans away from the grip.
        AddTube(b, glm::vec3(grip) - glm::vec3(dir) * 0.08f + glm::vec3(0.f, 0.f, 0.03f),
                glm::vec3(grip) + glm::vec3(dir) * 0.04f + glm::vec3(0.f, -0.01f, 0.07f), 0.006f,
                4);
        if (!fairedMirrors) {
            const Vector3 foot = glm::vec3(grip) - glm::vec3(dir) * 0.1f;
            const Vector3 head = glm::vec3(foot) + glm::vec3(s * 0.06f, 0.2f, 0.04f);
            b.color = p::kCharcoal;
            AddTube(b, foot, head, 0.006f, 4);
            b.color = p::kInk;
            b.AddBox({0.1f, 0.06f, 0.02f}, Placement::At(head, {0.f, s * 12.f, 0.f}));
            bb.glass.color = Color(0.55f, 0.62f, 0.7f, 0.9f);
            // The pane goes to the glass mesh for its own material. It sits 0.012 behind the
            // housing's centre, and the housing is only 0.01 deep on that side, so the pane shows
            // in front; being smaller, it leaves a dark border.
            bb.glass.AddBox({0.085f, 0.048f, 0.004f},
                            Placement::At(glm::vec3(head) + glm::vec3(0.f, 0.f, -0.012f),
                                          {0.f, s * 12.f, 0.f}));
        }
    }
    // Instruments: a dark pod with a lit screen facing the rider.
    const Vector3 dash = glm::vec3(f.head) + glm::vec3(0.f, 0.09f, 0.03f);
    b.color = p::kInk;
    b.AddBox({0.16f, 0.07f, 0.07f}, Placement::At(dash, {-30.f, 0.f, 0.f}));
    bb.lights.color = Color::Hex(0x7fe0ff);
    bb.lights.AddBox(
        {0.12f, 0.04f, 0.004f},
        Placement::At(glm::vec3(dash) + glm::vec3(0.f, 0.018f, -0.032f), {-30.f, 0.f, 0.f}));
}

void AddPegs(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    const Vector3 c = bb.engineCentre();
    for (float s : {-1.f, 1.f}) {
        const Vector3 peg = Side(f.rightPeg, s);
        b.color = p::kGraphite;
        // Only the peg anchor's y and z are used; the tube always runs from x = 0.15 to 0.27.
        AddTube(b, {s * 0.15f, peg.y, peg.z}, {s * 0.27f, peg.y, peg.z}, 0.016f, 6);
        b.color = p::kSteel;
        // Chooses the foot controls by how far forward the pegs are. Pegs further back get a
        // mounting plate and a lever, except on a scooter, which then has just the bare pegs.
        if (d.pegZ > 0.1f) {
            // Forward controls: a rod out from the frame's front.
            AddTube(b, {s * 0.11f, 0.24f, c.z + 0.15f}, {s * 0.16f, peg.y, peg.z}, 0.012f, 6);
            b.AddBox({0.04f, 0.02f, 0.18f}, Placement::At({s * 0.23f, peg.y + 0.02f, peg.z}));
        } else if (d.engine != EngineStyle::Scooter) {
            b.AddBox({0.02f, 0.16f, 0.07f},
                     Placement::At({s * 0.15f, peg.y + 0.07f, peg.z + 0.03f}, {-20.f, 0.f, 0.f}));
            AddTube(b, {s * 0.2f, peg.y, peg.z + 0.02f}, {s * 0.2f, peg.y - 0.03f, peg.z + 0.2f},
                    0.008f, 4);
        }
    }
}

// Works back from the mouth anchor `m`: the silencer ends there, and the pipes are led from the
// engine to its inlet. A silencer's length and the distance its pipe stops before the mouth must
// be changed together.
void AddExhaust(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    const Vector3 c = bb.engineCentre();
    const Vector3 m = f.exhaustMouth;
    const Vector3 dir = f.exhaustDir;
    const Color pipe = d.exhaustColor;
    b.color = pipe;
    switch (d.exhaust) {
    case ExhaustStyle::SideCan: {
        // The same 0.5 as the can's length below, so the link pipe ends exactly at the inlet.
        const Vector3 start = glm::vec3(m) - glm::vec3(dir) * 0.5f;
        if (d.engine == EngineStyle::Inline4) {
            for (int k = 0; k < 4; ++k) {
                // Gives x = -0.105, -0.035, 0.035 and 0.105, evenly spaced about the centre line.
                // All four headers end on the first point of `link`, so moving the collector means
                // editing both.
                const float x = -0.105f + 0.07f * k;
                const std::array<Vector3, 3> header = {Vector3{x, c.y + 0.2f, c.z + 0.17f},
                                                       Vector3{x * 0.6f, c.y - 0.04f, c.z + 0.26f},
                                                       Vector3{0.03f, c.y - 0.2f, c.z + 0.06f}};
                AddTubePath(b, header, 0.017f, 6);
            }
        }
        const std::array<Vector3, 3> link = {Vector3{0.03f, c.y - 0.2f, c.z + 0.06f},
                                             Vector3{0.1f, c.y - 0.19f, f.pivot.z + 0.05f}, start};
        AddTubePath(b, link, 0.026f, 8);
        AddCan(b, m, dir, 0.5f, 0.045f, 0.075f,
               d.engine == EngineStyle::Scooter ? p::kSteel : pipe);
        b.color = p::kInk;
        b.AddBox({0.02f, 0.03f, 0.2f},
                 Placement::At(glm::vec3(Mix(start, m, 0.5f)) + glm::vec3(-0.07f, 0.02f, 0.f)));
        break;
    }
    case ExhaustStyle::Underseat: {
        const std::array<Vector3, 4> pipePath = {
            Vector3{0.f, c.y - 0.2f, c.z + 0.08f}, Vector3{0.02f, c.y - 0.18f, f.pivot.z + 0.08f},
            Vector3{0.02f, f.pivot.y + 0.05f, f.pivot.z - 0.08f},
            Vector3{0.f, d.seatHeight - 0.18f, d.seatZ - 0.34f}};
        AddTubePath(b, pipePath, 0.028f, 8);
        // As with the side can, the headers gather at one point, here the first point of
        // `pipePath`.
        if (d.engine == EngineStyle::Inline4)
            for (int k = 0; k < 4; ++k) {
                const float x = -0.105f + 0.07f * k;
                const std::array<Vector3, 3> header = {Vector3{x, c.y + 0.2f, c.z + 0.17f},
                                                       Vector3{x * 0.6f, c.y - 0.04f, c.z + 0.26f},
                                                       Vector3{0.f, c.y - 0.2f, c.z + 0.08f}};
                AddTubePath(b, header, 0.017f, 6);
            }
        b.color = p::kCharcoal;
        // The box ends roughly 0.05 short of the mouth and the tips are 0.14 long, so they start
        // inside it and only their ends stick out.
        b.AddBox({0.2f, 0.12f, 0.3f},
                 Placement::At(glm::vec3(m) - glm::vec3(dir) * 0.2f + glm::vec3(0.f, -0.03f, 0.f),
                               {-8.f, 0.f, 0.f}));
        for (float s : {-1.f, 1.f})
            AddCan(b, glm::vec3(m) + glm::vec3(s * 0.055f, 0.f, 0.f), dir, 0.14f, 0.04f, 0.042f,
                   pipe);
        break;
    }
    case ExhaustStyle::TwinUpswept:
    case ExhaustStyle::TwinLow: {
        const bool up = d.exhaust == ExhaustStyle::TwinUpswept;
        const float tilt = 32.f * engine::Mathf::Deg2Rad;
        // The port is 0.3 from the engine centre along the leaning barrel, which spans 0.1 to
        // 0.36, and x = 0.09 puts it near the barrel's side, whose radius is 0.1.
        const Vector3 frontPort =
            glm::vec3(c) + glm::vec3(0.09f, std::cos(tilt) * 0.3f, std::sin(tilt) * 0.3f);
        const Vector3 rearPort =
            glm::vec3(c) + glm::vec3(0.09f, std::cos(tilt) * 0.3f, -std::sin(tilt) * 0.3f);
        // The second can lies above the first by 0.1 or 0.09. Their radius is 0.045, so at 0.09
        // they just touch; a smaller step would make them run into each other.
        const Vector3 lowMouth = glm::vec3(m) + glm::vec3(0.f, up ? 0.1f : 0.09f, 0.03f);
        const std::array<Vector3, 5> a = {frontPort, Vector3{0.17f, c.y, c.z + 0.2f},
                                          Vector3{0.2f, m.y - (up ? 0.12f : 0.f), c.z},
                                          Vector3{0.21f, m.y - (up ? 0.06f : 0.f), f.pivot.z},
                                          glm::vec3(m) - glm::vec3(dir) * 0.35f};
        const std::array<Vector3, 4> r = {
            rearPort, Vector3{0.19f, c.y + 0.12f, c.z - 0.2f},
            Vector3{0.21f, lowMouth.y - (up ? 0.06f : 0.f), f.pivot.z - 0.02f},
            glm::vec3(lowMouth) - glm::vec3(dir) * 0.35f};
        b.color = pipe;
        AddTubePath(b, a, 0.028f, 8);
        AddTubePath(b, r, 0.028f, 8);
        AddCan(b, m, dir, 0.36f, 0.03f, 0.045f, pipe);
        AddCan(b, lowMouth, dir, 0.36f, 0.03f, 0.045f, pipe);
        break;
    }
    case ExhaustStyle::HighPipe: {
        const std::array<Vector3, 5> path = {Vector3{0.04f, c.y + 0.2f, c.z + 0.14f},
                                             Vector3{0.12f, c.y - 0.04f, c.z + 0.14f},
                                             Vector3{0.16f, c.y, f.pivot.z + 0.05f},
                                             Vector3{0.17f, d.seatHeight - 0.2f, f.pivot.z - 0.2f},
                                             glm::vec3(m) - glm::vec3(dir) * 0.42f};
        AddTubePath(b, path, 0.024f, 8);
        AddCan(b, m, dir, 0.42f, 0.05f, 0.06f, p::kSteel);
        b.color = d.accent;
        // At x + 0.065 with a thickness of 0.01, the panel spans 0.06 to 0.07 and so rests on the
        // can's outer radius of 0.06.
        b.AddBox({0.01f, 0.07f, 0.22f},
                 Placement::At(glm::vec3(m) - glm::vec3(dir) * 0.22f + glm::vec3(0.065f, 0.f, 0.f),
                               {-8.f, 0.f, 0.f}));
        break;
    }
    case ExhaustStyle::Megaphone:
        for (float s : {-1.f, 1.f}) {
            // Only the mouth is mirrored; both cones point along the same `dir`.
            const Vector3 mouth = Side(m, s);
            const Vector3 start = glm::vec3(mouth) - glm::vec3(dir) * 0.5f;
            const std::array<Vector3, 4> path = {Vector3{s * 0.05f, c.y + 0.18f, c.z + 0.16f},
                                                 Vector3{s * 0.12f, c.y - 0.1f, c.z + 0.16f},
                                                 Vector3{s * 0.17f, c.y - 0.12f, f.pivot.z + 0.1f},
                                                 start};
            b.color = pipe;
            AddTubePath(b, path, 0.024f, 8);
            // The profile runs from -0.25 to 0.25 to match the 0.5 between `start` and `mouth`,
            // flaring from 0.028 to 0.075 before a slight turn-in at the lip.
            const std::array<Vector2, 5> cone = {Vector2(0.f, -0.25f), Vector2(0.028f, -0.25f),
                                                 Vector2(0.075f, 0.22f), Vector2(0.07f, 0.25f),
                                                 Vector2(0.f, 0.25f)};
            b.AddLathe(cone, 12, Between(start, mouth));
        }
        break;
    }
}

// Built round the origin with the axle along x, so turning the mesh about its own x axis spins the
// wheel. The radius and tyre size must be above zero, as the tyre's scale divides by a value taken
// from them.
std::shared_ptr<engine::Mesh> BuildWheel(const BikeDesign& d, bool front) {
    MeshBuilder b;
    const float radius = front ? d.frontRadius : d.rearRadius;
    const float tube = front ? d.frontTyre : d.rearTyre;
    // The cap of 0.3 of the radius keeps fat tyres from filling the wheel. Radius 0.3 and tyre
    // 0.12 give min(0.144, 0.09) = 0.09, and a rim of 0.3 - 0.18 + 0.012 = 0.132. The extra 0.012
    // sinks the rim into the tyre's inner edge.
    const float wall = std::min(tube * 1.2f, radius * 0.3f);
    const float rim = radius - wall * 2.f + 0.012f;
    // Tyre: a torus in the yz plane, squashed across x to the tyre's width.
    b.color = p::kInk;
    // The ring's centre is one `wall` inside the radius, so the tread ends exactly at `radius`.
    // The scale acts on the torus's own y axis, which the turn then lays along x, making the tyre
    // reach `tube` to each side whatever `wall` is.
    b.AddTorus(radius - wall, wall, 30, 8,
               Placement::At({}, {0.f, 0.f, 90.f}, {1.f, tube / wall, 1.f}));
    if (d.knobbly) {
        b.color = Color::Hex(0x15171c);
        for (int k = 0; k < 32; ++k) {
            const float a = 2.f * engine::Mathf::PI * static_cast<float>(k) / 32.f;
            // Alternate blocks are shifted left and right to stagger the tread.
            const float x = (k % 2 ? 0.35f : -0.35f) * tube;
            b.AddBox(
                {tube * 1.1f, 0.03f, 0.045f},
                Placement::At({x, std::sin(a) * (radius - 0.01f), std::cos(a) * (radius - 0.01f)},
                              {-a * engine::Mathf::Rad2Deg + 90.f, 0.f, 0.f}));
        }
    }
    b.color = d.wheelColor;
    b.AddTorus(rim, 0.016f, 28, 6, Placement::At({}, {0.f, 0.f, 90.f}, {1.f, 1.6f, 1.f}));
    b.color = p::kSteel;
    b.AddCylinder(0.05f, 0.05f, 0.15f, 10, Placement::At({}, {0.f, 0.f, 90.f}));
    // Lays a box outwards from the axle between two radii; `width` is measured round the wheel and
    // `thick` along the axle. The angle is in radians, from +z towards +y.
    auto spoke = [&](float angle, float from, float to, float width, float thick) {
        const Vector3 dir(0.f, std::sin(angle), std::cos(angle));
        b.AddBox({thick, to - from, width}, Between(glm::vec3(dir) * from, glm::vec3(dir) * to));
    };
    b.color = d.wheelColor;
    switch (d.wheels) {
    case WheelStyle::Cast5:
        for (int k = 0; k < 5; ++k)
            spoke(2.f * engine::Mathf::PI * k / 5.f, 0.04f, rim, 0.045f, 0.03f);
        break;
    case WheelStyle::Cast3:
        for (int k = 0; k < 3; ++k)
            for (float off : {-0.16f, 0.16f})
                spoke(2.f * engine::Mathf::PI * k / 3.f + off, 0.05f, rim, 0.032f, 0.026f);
        break;
    case WheelStyle::Wire: {
        // Gold wheels get chrome spokes so that only the rim and hub stay gold; other colours are
        // used for the spokes as well.
        b.color = d.wheelColor == p::kGold ? p::kChrome : d.wheelColor;
        const int n = 28;
        for (int k = 0; k < n; ++k) {
            const float a = 2.f * engine::Mathf::PI * k / n;
            const float side = k % 2 ? 1.f : -1.f;
            // Spokes alternate between the hub's two sides and lean 0.22 radians in opposite
            // directions, so they cross like laced wire. The hub end is 0.05 off centre and the
            // rim end only 0.01.
            const float twist = side * 0.22f;
            const Vector3 hub(side * 0.05f, std::sin(a) * 0.05f, std::cos(a) * 0.05f);
            const Vector3 out(side * 0.01f, std::sin(a + twist) * rim, std::cos(a + twist) * rim);
            AddTube(b, hub, out, 0.0045f, 3);
        }
        b.color = d.wheelColor;
        b.AddCylinder(0.06f, 0.06f, 0.1f, 12, Placement::At({}, {0.f, 0.f, 90.f}));
        break;
    }
    case WheelStyle::Disc:
        b.AddCylinder(rim, rim, 0.05f, 24, Placement::At({}, {0.f, 0.f, 90.f}));
        b.color = d.accent;
        // The stretch of 2.5 makes the ring reach 0.03 to each side, past the plate's faces at
        // 0.025, so the accent shows on both.
        b.AddTorus(rim * 0.62f, 0.012f, 24, 4,
                   Placement::At({}, {0.f, 0.f, 90.f}, {1.f, 2.5f, 1.f}));
        break;
    }
    // Brake discs (both sides at the front), the sprocket on the left at the back.
    b.color = p::kSteel;
    const float disc = rim * (front ? 0.78f : 0.62f);
    for (float s : {-1.f, 1.f}) {
        // Leaves a rear wheel with the right-hand disc alone, keeping the left free for the
        // sprocket. The next test leaves a scooter's front wheel with the left-hand disc alone.
        if (!front && s < 0.f) continue;
        if (front && s > 0.f && d.engine == EngineStyle::Scooter) continue;
        b.AddCylinder(disc, disc, 0.008f, 20,
                      Placement::At({s * 0.075f, 0.f, 0.f}, {0.f, 0.f, 90.f}));
    }
    if (!front && d.engine != EngineStyle::Scooter) {
        b.color = p::kCharcoal;
        b.AddCylinder(rim * 0.5f, rim * 0.5f, 0.012f, 18,
                      Placement::At({-0.085f, 0.f, 0.f}, {0.f, 0.f, 90.f}));
    }
    return b.Build(true);
}

} // namespace content::models
