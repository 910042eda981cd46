// Tank, seat, tail, fenders, fairings, lights and luggage of a bike. Most panels are side
// profiles made solid across the bike with bevelled edges (AddProfile).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/models/bike_parts.h"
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

using Outline = std::vector<Vector2>;

/// Rounded rectangle centred on (cz, cy), `lz` long and `hy` high, corner radius `r`.
Outline RoundedRect(float cz, float cy, float lz, float hy, float r, int perCorner = 3) {
    Outline out;
    // Half extents less the radius give the corner centres. `r` must stay at or below half the
    // shorter side, or the centres swap over and the outline crosses itself: the pannier seam,
    // 0.03 high with radius 0.012, leaves 0.003 here.
    const float hz = lz * 0.5f - r, hh = hy * 0.5f - r;
    const std::array<Vector2, 4> centres = {Vector2(cz + hz, cy + hh), Vector2(cz - hz, cy + hh),
                                            Vector2(cz - hz, cy - hh), Vector2(cz + hz, cy - hh)};
    // Corner c sweeps quarter turn c, so the corners join up into one ring without sorting. Both
    // ends of each quarter are emitted, and the straight sides are simply the gaps between
    // corners: the default gives 16 points, `perCorner` 1 gives 8 with plain chamfers. Zero would
    // divide by zero.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= perCorner; ++k) {
            // With three steps, corner 1 yields 90, 120, 150 and 180 degrees, where 0 points to
            // the front and 90 straight up.
            const float a = (static_cast<float>(c) + static_cast<float>(k) / perCorner) *
                            engine::Mathf::PI * 0.5f;
            out.emplace_back(centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r);
        }
    return out;
}

/// Points of the arc around the axle at `centre` (z, y), from `fromDeg` to `toDeg`.
void AppendArc(Outline& out, const Vector3& centre, float radius, float fromDeg, float toDeg,
               int steps) {
    // Both ends are included, so `steps` segments make steps + 1 points: 82 to 182 degrees in 8
    // steps gives 9 points, 12.5 degrees apart. `steps` must not be zero.
    for (int i = 0; i <= steps; ++i) {
        // Zero degrees points forward along +z, 90 straight up and 180 to the rear, so a rising
        // angle walks over the wheel from front to back.
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * engine::Mathf::Deg2Rad;
        out.emplace_back(centre.z + std::cos(a) * radius, centre.y + std::sin(a) * radius);
    }
}

/// A thin strip following the polyline `top` (z, y) from front to back, `thickness` deep below
/// it and lifted by `lift`: racing stripes over tanks and tails.
Outline StripAlong(const Outline& top, float lift, float thickness) {
    Outline out;
    for (const Vector2& q : top)
        out.emplace_back(q.x, q.y + lift);
    // The lower edge is walked backwards, so the ring closes without crossing itself. The depth is
    // measured straight down, not square to the line, so the strip gets thinner where `top` is
    // steep.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        out.emplace_back(it->x, it->y + lift - thickness);
    return out;
}

// The tank's side view. `front` and `rear` are z positions with the front the larger, the other
// four are heights; the rear end has its own top and bottom because it must meet the seat.
struct TankShape {
    float front, rear, bottom, top, rearTop, rearBottom;
};

// Derives the tank from the steering head and the seat height, so `bb.f` must be filled in first.
// The tank, the seat and the cowl's shrouds each call this instead of storing the result, which
// keeps their joints in agreement when a design changes.
TankShape Tank(const BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    TankShape t;
    t.front = bb.f.head.z - 0.05f;
    t.rear = t.front - d.tankLength;
    t.bottom = bb.f.head.y - 0.2f;
    t.top = t.bottom + d.tankHeight;
    // The rear underside drops to at least 0.07 below the seat, so a low seat does not leave a gap
    // under the tank's end.
    t.rearBottom = std::min(t.bottom, d.seatHeight - 0.07f);
    // The rear top is at least 0.05 above the seat. With a bottom of 0.8, a tank height of 0.25
    // and a seat at 0.78, `rearBottom` is 0.71 and the rear top is the larger of 0.8475 and 0.83,
    // so 0.8475.
    t.rearTop = std::max(t.rearBottom + d.tankHeight * 0.55f, d.seatHeight + 0.05f);
    // This cap comes last and wins over the seat rule: on a very high seat the tank still slopes
    // down to the rear by 0.02 instead of rising.
    t.rearTop = std::min(t.rearTop, t.top - 0.02f);
    return t;
}

// The Shield body is open between apron and seat, so it has no tank. AddTank and the front of the
// seat both depend on this answer and must change together.
bool HasTank(const BikeDesign& d) {
    return d.fairing != FairingStyle::Shield;
}

} // namespace

// Lays the painted body first, then the accents as slightly wider profiles through the same
// middle, so they show as thin raised layers on both sides. Adds nothing for a Shield fairing.
void AddTank(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    if (!HasTank(d)) return;
    MeshBuilder& b = bb.solid;
    const TankShape t = Tank(bb);
    const float len = t.front - t.rear;
    // Listed from front to rear because StripAlong expects that order; the same points serve as
    // the tank's upper edge and as the path of the centre stripe, so the stripe follows any change
    // of shape.
    const Outline topLine = {
        Vector2(t.front - 0.02f, t.top - 0.06f), Vector2(t.front - 0.1f, t.top),
        Vector2(t.front - len * 0.55f, t.top - 0.012f), Vector2(t.rear + 0.1f, t.rearTop + 0.015f),
        Vector2(t.rear, t.rearTop)};
    // The ring starts at the nose, runs back over the top line, then returns along the underside
    // through the rear corner and a belly point.
    Outline tank = {Vector2(t.front + 0.02f, t.bottom + 0.03f)};
    tank.insert(tank.end(), topLine.begin(), topLine.end());
    tank.push_back({t.rear - 0.01f, t.rearBottom});
    // The belly hangs 0.04 below the lower of the two bottom heights, halfway along the tank.
    tank.push_back({t.front - len * 0.5f, std::min(t.bottom, t.rearBottom) - 0.04f});
    // The builder's colour applies to the shapes added after it until it is set again, so it has
    // to be set before the Add call, and a shape moved elsewhere may pick up another colour.
    b.color = d.paint;
    // The last two arguments are the sideways offset and the bevel. The bevel scales with the
    // width, so narrow and wide tanks are rounded alike.
    AddProfile(b, tank, d.tankWidth, 0.f, d.tankWidth * 0.24f);

    // The seat style also picks the livery: Stepped bikes get the sweep, the others a centre
    // stripe and a side band.
    const bool custom = d.seat == SeatStyle::Stepped;
    if (custom) {
        // Custom paint: a sweep of the accent from the nose of the tank back along its side.
        const Outline sweep = {
            Vector2(t.front - 0.02f, t.bottom + d.tankHeight * 0.65f),
            Vector2(t.front - len * 0.5f, t.bottom + d.tankHeight * 0.55f),
            Vector2(t.rear + 0.03f, t.rearBottom + (t.rearTop - t.rearBottom) * 0.3f),
            Vector2(t.front - len * 0.55f, t.bottom + d.tankHeight * 0.32f),
            Vector2(t.front - 0.02f, t.bottom + d.tankHeight * 0.35f)};
        b.color = d.accent;
        // The extra 0.012 of width leaves 0.006 showing on each side; at equal width the accent
        // would share the tank's surface and flicker.
        AddProfile(b, sweep, d.tankWidth + 0.012f);
    } else {
        b.color = d.accent;
        // Lifted 0.007 and 0.03 deep, the stripe shows 0.007 above the tank and reaches 0.023 into
        // it, so no gap opens between the two along the curve.
        AddProfile(b, StripAlong(topLine, 0.007f, 0.03f), d.tankWidth * 0.22f);
        // The band's heights are fractions of the tank's own height at each end, so it tapers with
        // the tank: 15 percent of the height at the front, 13 percent at the rear.
        const Outline band = {
            Vector2(t.front - 0.03f, t.bottom + d.tankHeight * 0.55f),
            Vector2(t.rear + 0.06f, t.rearBottom + (t.rearTop - t.rearBottom) * 0.45f),
            Vector2(t.rear + 0.06f, t.rearBottom + (t.rearTop - t.rearBottom) * 0.32f),
            Vector2(t.front - 0.03f, t.bottom + d.tankHeight * 0.4f)};
        AddProfile(b, band, d.tankWidth + 0.012f);
    }
    b.color = p::kChrome;
    b.AddCylinder(0.035f, 0.035f, 0.02f, 10, Placement::At({0.f, t.top + 0.002f, t.front - 0.16f}));
    if (d.fairing == FairingStyle::Full || d.fairing == FairingStyle::Hyper) {
        b.color = p::kInk;
        const Outline pad = RoundedRect(t.rear + 0.12f, t.rearBottom + 0.06f, 0.16f, 0.1f, 0.03f);
        // The pad stands 0.01 out on each side against the band's 0.006, so it covers the band
        // where they meet.
        AddProfile(b, pad, d.tankWidth + 0.02f);
    }
}

// Picks one of five seat shapes, each drawn relative to the seat height and `seatZ`, with tail
// lights going to the separate lights mesh. Points behind the seat have a smaller z. Side covers
// are added after the switch, because several seat styles share them.
void AddSeatAndTail(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    MeshBuilder& lights = bb.lights;
    const float sh = d.seatHeight, sz = d.seatZ;
    // With a tank the seat starts 0.03 ahead of the tank's rear end, so the two overlap and no
    // slit shows; without one it starts 0.25 ahead of `seatZ`.
    const float front = HasTank(d) ? Tank(bb).rear + 0.03f : sz + 0.25f;
    // Builds the number plate at `at`, with its bracket and two indicators. It leaves other
    // colours set on both meshes, so set the colour again before adding anything after a call.
    auto plate = [&](const Vector3& at) {
        b.color = p::kCharcoal;
        // The negative pitch raises the front end, so the bracket runs from the plate up and
        // forward towards the tail.
        b.AddBox({0.1f, 0.01f, 0.26f},
                 Placement::At(glm::vec3(at) + glm::vec3(0.f, 0.1f, 0.1f), {-35.f, 0.f, 0.f}));
        b.color = Color::Hex(0xf4e27a);
        b.AddBox({0.17f, 0.1f, 0.012f}, Placement::At(at, {-12.f, 0.f, 0.f}));
        lights.color = p::kIndicator;
        for (float s : {-1.f, 1.f})
            lights.AddBox({0.035f, 0.025f, 0.045f},
                          Placement::At(glm::vec3(at) + glm::vec3(s * 0.12f, 0.07f, 0.03f)));
    };

    switch (d.seat) {
    case SeatStyle::Sport: {
        const Outline pad = {Vector2(front, sh - 0.08f), Vector2(front - 0.05f, sh - 0.01f),
                             Vector2(sz - 0.15f, sh + 0.012f), Vector2(sz - 0.21f, sh - 0.03f),
                             Vector2(sz - 0.18f, sh - 0.09f)};
        b.color = d.seatColor;
        AddProfile(b, pad, 0.28f, 0.f, 0.06f);
        // The tail begins under the pad and sweeps up and back to 0.65 behind `seatZ`; starting
        // inside the pad hides the joint.
        const Outline tail = {Vector2(sz - 0.02f, sh - 0.17f), Vector2(sz - 0.17f, sh - 0.03f),
                              Vector2(sz - 0.48f, sh + 0.07f), Vector2(sz - 0.63f, sh + 0.085f),
                              Vector2(sz - 0.65f, sh + 0.03f), Vector2(sz - 0.5f, sh - 0.07f),
                              Vector2(sz - 0.2f, sh - 0.21f)};
        b.color = d.paint;
        AddProfile(b, tail, 0.24f, 0.f, 0.065f);
        b.color = d.accent;
        const Outline stripe = {Vector2(sz - 0.2f, sh - 0.06f), Vector2(sz - 0.55f, sh + 0.04f),
                                Vector2(sz - 0.55f, sh + 0.01f), Vector2(sz - 0.22f, sh - 0.1f)};
        // Twelve thousandths wider than the 0.24 tail, so the stripe stands 0.006 out on each
        // side.
        AddProfile(b, stripe, 0.252f);
        lights.color = p::kTailLight;
        // At this height the tail's outline ends near sz - 0.641, while the box reaches sz -
        // 0.655, so about 0.014 of the light shows behind the paint.
        lights.AddBox({0.12f, 0.03f, 0.02f}, Placement::At({0.f, sh + 0.055f, sz - 0.645f}));
        plate({0.f, f.rearAxle.y + 0.36f, f.rearAxle.z - 0.2f});
        break;
    }
    case SeatStyle::Hump: {
        const Outline pad = {Vector2(front, sh - 0.06f), Vector2(front - 0.04f, sh),
                             Vector2(sz - 0.12f, sh + 0.005f), Vector2(sz - 0.14f, sh - 0.07f)};
        b.color = d.seatColor;
        AddProfile(b, pad, 0.26f, 0.f, 0.05f);
        // The hump rises 0.15 above the seat and starts 0.04 ahead of the pad's rear end, so the
        // two interlock.
        const Outline hump = {Vector2(sz - 0.1f, sh - 0.06f),  Vector2(sz - 0.14f, sh + 0.1f),
                              Vector2(sz - 0.26f, sh + 0.15f), Vector2(sz - 0.4f, sh + 0.08f),
                              Vector2(sz - 0.43f, sh - 0.02f), Vector2(sz - 0.3f, sh - 0.08f)};
        b.color = d.paint;
        AddProfile(b, hump, 0.26f, 0.f, 0.08f);
        b.color = d.accent;
        const Outline ring = {Vector2(sz - 0.13f, sh + 0.04f), Vector2(sz - 0.42f, sh + 0.03f),
                              Vector2(sz - 0.425f, sh + 0.0f), Vector2(sz - 0.12f, sh + 0.01f)};
        AddProfile(b, ring, 0.272f);
        if (d.numberBoard)
            for (float s : {-1.f, 1.f}) {
                b.color = p::kBone;
                // The 90 degree roll turns the disc's axis across the bike, so it faces sideways.
                // Its 0.133 offset lies just outside the hump's half width of 0.13; a wider hump
                // needs a larger offset.
                b.AddCylinder(
                    0.07f, 0.07f, 0.01f, 16,
                    Placement::At({s * 0.133f, sh + 0.04f, sz - 0.27f}, {0.f, 0.f, 90.f}));
            }
        lights.color = p::kTailLight;
        lights.AddCylinder(0.035f, 0.035f, 0.02f, 12,
                           Placement::At({0.f, sh + 0.02f, sz - 0.435f}, {90.f, 0.f, 0.f}));
        b.color = p::kChrome;
        AddArc(b, f.rearAxle, d.rearRadius + 0.04f, 60.f, 165.f, d.rearTyre * 2.6f, 0.012f, 7);
        plate({0.f, f.rearAxle.y + 0.3f, f.rearAxle.z - 0.3f});
        break;
    }
    case SeatStyle::Long: {
        // This seat ends by the rear axle and not at a distance from `seatZ`, so it stretches with
        // the wheelbase. The shapes behind it are measured from `back` too.
        const float back = f.rearAxle.z - 0.06f;
        const float thick = d.engine == EngineStyle::Scooter ? 0.1f : 0.07f;
        const Outline pad = {Vector2(front, sh - thick), Vector2(front - 0.06f, sh + 0.02f),
                             Vector2(back + 0.06f, sh + 0.025f), Vector2(back, sh - 0.02f),
                             Vector2(back + 0.1f, sh - thick)};
        b.color = d.seatColor;
        AddProfile(b, pad, 0.27f, 0.f, 0.06f);
        // A Scooter engine stops here with just a tail light: no side panel, rear fender or fender
        // light. With a Shield fairing, AddFairing builds the body under this seat.
        if (d.engine == EngineStyle::Scooter) {
            lights.color = p::kTailLight;
            lights.AddBox({0.2f, 0.04f, 0.03f},
                          Placement::At({0.f, sh - 0.1f, back - 0.08f}, {-20.f, 0.f, 0.f}));
            break;
        }
        const Outline panel = {Vector2(sz + 0.06f, sh - 0.05f), Vector2(back + 0.05f, sh - 0.03f),
                               Vector2(back + 0.2f, sh - 0.22f), Vector2(sz - 0.06f, sh - 0.3f)};
        b.color = d.accent;
        AddProfile(b, panel, 0.3f, 0.f, 0.04f);
        // The fender's front lies under the seat and its rear reaches 0.38 behind it, so the joint
        // stays hidden.
        const Outline fender = {
            Vector2(back + 0.12f, sh - 0.07f), Vector2(back - 0.36f, sh - 0.01f),
            Vector2(back - 0.38f, sh - 0.045f), Vector2(back + 0.05f, sh - 0.13f)};
        b.color = d.paint;
        AddProfile(b, fender, 0.17f, 0.f, 0.03f);
        lights.color = p::kTailLight;
        // Three tenths behind the seat the fender's lower edge is at about sh - 0.061, so the
        // light is half sunk into it and half below.
        lights.AddBox({0.07f, 0.03f, 0.02f},
                      Placement::At({0.f, sh - 0.06f, back - 0.3f}, {-8.f, 0.f, 0.f}));
        break;
    }
    case SeatStyle::Stepped: {
        // A sissy bar means a short solo seat ending 0.22 behind `seatZ`; without it the seat
        // carries on into a raised second step ending at 0.5.
        const bool solo = d.sissyBar;
        Outline seat = {Vector2(front, sh + 0.03f), Vector2(sz + 0.02f, sh - 0.015f)};
        if (solo) {
            seat.insert(seat.end(),
                        {Vector2(sz - 0.16f, sh + 0.06f), Vector2(sz - 0.22f, sh + 0.01f),
                         Vector2(sz - 0.1f, sh - 0.06f)});
        } else {
            seat.insert(seat.end(),
                        {Vector2(sz - 0.2f, sh + 0.08f), Vector2(sz - 0.46f, sh + 0.09f),
                         Vector2(sz - 0.5f, sh + 0.03f), Vector2(sz - 0.44f, sh - 0.04f)});
        }
        // Both variants close with this point under the front edge, so it is added after the
        // branch.
        seat.push_back({front - 0.02f, sh - 0.06f});
        b.color = d.seatColor;
        AddProfile(b, seat, 0.34f, 0.f, 0.08f);
        b.color = d.paint;
        // The fender stands 0.05 clear of the tyre, and its width follows the tyre's.
        AddArc(b, f.rearAxle, d.rearRadius + 0.05f, 15.f, 175.f, d.rearTyre * 2.8f, 0.025f, 10);
        b.color = d.accent;
        // The accent arc lies 0.002 further out and is 0.006 wider than the painted one, so it
        // shows on top and at both edges. Its shorter sweep leaves paint visible at the ends.
        AddArc(b, f.rearAxle, d.rearRadius + 0.052f, 40.f, 150.f, d.rearTyre * 2.8f + 0.006f,
               0.012f, 8);
        lights.color = p::kTailLight;
        // Measured up from straight behind the axle, which is 152 degrees counted from the front,
        // so the light lands on the fender's arc and not past its end at 175.
        const float a = 28.f * engine::Mathf::Deg2Rad;
        lights.AddBox(
            {0.1f, 0.04f, 0.05f},
            Placement::At(glm::vec3(f.rearAxle) +
                              glm::vec3(0.f, std::sin(a), -std::cos(a)) * (d.rearRadius + 0.08f),
                          {-30.f, 0.f, 0.f}));
        if (d.sissyBar) {
            b.color = p::kChrome;
            // The tubes start below the seat top, so their feet are hidden, then lean back 0.18
            // over a rise of 0.6 and close in from 0.13 to 0.1 off the middle.
            for (float s : {-1.f, 1.f})
                AddTube(b, {s * 0.13f, sh - 0.05f, sz - 0.3f}, {s * 0.1f, sh + 0.55f, sz - 0.48f},
                        0.014f, 6);
            AddArc(b, {0.f, sh + 0.55f, sz - 0.48f}, 0.1f, 0.f, 180.f, 0.028f, 0.028f, 6);
        }
        break;
    }
    case SeatStyle::Touring: {
        // The step from sh to sh + 0.07 between 0.12 and 0.2 behind `seatZ` separates the rider's
        // place from the raised passenger's place.
        const Outline seat = {Vector2(front, sh - 0.06f),      Vector2(front - 0.05f, sh + 0.01f),
                              Vector2(sz - 0.12f, sh + 0.0f),  Vector2(sz - 0.2f, sh + 0.07f),
                              Vector2(sz - 0.52f, sh + 0.08f), Vector2(sz - 0.55f, sh + 0.02f),
                              Vector2(sz - 0.5f, sh - 0.07f)};
        b.color = d.seatColor;
        AddProfile(b, seat, 0.36f, 0.f, 0.08f);
        const Outline body = {Vector2(sz + 0.12f, sh - 0.06f), Vector2(sz - 0.62f, sh - 0.0f),
                              Vector2(sz - 0.66f, sh - 0.12f), Vector2(sz - 0.3f, sh - 0.32f),
                              Vector2(sz + 0.12f, sh - 0.3f)};
        b.color = d.paint;
        AddProfile(b, body, 0.34f, 0.f, 0.07f);
        lights.color = p::kTailLight;
        lights.AddBox({0.26f, 0.035f, 0.02f}, Placement::At({0.f, sh - 0.05f, sz - 0.655f}));
        plate({0.f, f.rearAxle.y + 0.32f, f.rearAxle.z - 0.26f});
        break;
    }
    }

    // Side covers close the gap between the seat and the engine on the open bikes.
    const bool covers =
        d.seat == SeatStyle::Sport || d.seat == SeatStyle::Hump || d.seat == SeatStyle::Touring;
    // Long and Stepped seats get no covers, and neither do bikes with a Full, Hyper or Tourer
    // fairing.
    if (covers && d.fairing != FairingStyle::Full && d.fairing != FairingStyle::Hyper &&
        d.fairing != FairingStyle::Tourer) {
        // The lower corners are tied to the frame's pivot and the upper ones to the seat, so the
        // cover stretches to fill whatever lies between them.
        const Outline side = {Vector2(sz + 0.2f, sh - 0.1f), Vector2(sz - 0.12f, sh - 0.14f),
                              Vector2(f.pivot.z - 0.04f, f.pivot.y + 0.14f),
                              Vector2(f.pivot.z + 0.18f, f.pivot.y + 0.18f)};
        b.color = d.seat == SeatStyle::Hump ? d.accent : d.paint;
        AddProfile(b, side, 0.25f, 0.f, 0.04f);
    }
}

// Adds the front fender; rear ones belong to the seat styles. A high fender hangs from the fork
// and ignores the wheel's size, while the other kind is an arc around the front axle that grows
// with the wheel.
void AddFenders(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    if (d.highFender) {
        // A point 0.17 down the fork from the steering head, so the fender moves with the fork's
        // angle. The blade reaches 0.53 ahead of it and 0.14 behind.
        const Vector3 clamp = glm::vec3(f.head) + glm::vec3(f.forkDir) * 0.17f;
        const Outline fender = {
            Vector2(clamp.z - 0.14f, clamp.y - 0.03f), Vector2(clamp.z + 0.5f, clamp.y + 0.03f),
            Vector2(clamp.z + 0.53f, clamp.y - 0.01f), Vector2(clamp.z - 0.1f, clamp.y - 0.08f)};
        b.color = d.accent;
        AddProfile(b, fender, 0.17f, 0.f, 0.035f);
        return;
    }
    // The condition covers both tests: chrome needs no fairing together with a Hump seat, and
    // anything else is painted.
    b.color = d.fairing == FairingStyle::None && d.seat == SeatStyle::Hump ? p::kChrome : d.paint;
    // On a Shield body the fender begins level with the axle at the front; on the others it begins
    // 20 degrees higher.
    const float from = d.fairing == FairingStyle::Shield ? 0.f : 20.f;
    // The width follows the tyre with a fixed margin: a `frontTyre` of 0.06 gives 0.06 * 2.5 +
    // 0.02 = 0.17.
    AddArc(b, f.frontAxle, d.frontRadius + 0.035f, from, 150.f, d.frontTyre * 2.5f + 0.02f, 0.016f,
           8);
    if (d.seat == SeatStyle::Stepped) {
        b.color = d.accent;
        // Raised 0.002 and 0.006 wider than the fender below, so the accent does not share its
        // surface.
        AddArc(b, f.frontAxle, d.frontRadius + 0.037f, 45.f, 130.f, d.frontTyre * 2.5f + 0.026f,
               0.008f, 6);
    }
}

// Adds the headlight of bikes whose lamp sits in the open or in a small cowl. Shells and bodywork
// go to the solid mesh, the lit faces to the lights mesh.
void AddHeadlight(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    MeshBuilder& lights = bb.lights;
    // The remaining fairings carry lamps of their own, added by AddFairing; without this return
    // those bikes would get two sets.
    if (d.fairing != FairingStyle::None && d.fairing != FairingStyle::Cowl) return;
    switch (d.headlight) {
    case HeadlightStyle::Round: {
        const bool big = d.seat == SeatStyle::Stepped;
        const float r = big ? 0.11f : 0.09f;
        // The Cowl case in AddFairing is built around this same point, so the two offsets must be
        // changed together.
        const Vector3 c = glm::vec3(f.head) + glm::vec3(0.f, -0.07f, 0.17f);
        b.color = d.fairing == FairingStyle::Cowl ? p::kCharcoal : p::kChrome;
        b.AddSphere(r, 14, 8, Placement::At(c, {}, {1.f, 1.f, 0.8f}));
        b.color = p::kChrome;
        b.AddTorus(r * 0.93f, 0.012f, 18, 4,
                   Placement::At(glm::vec3(c) + glm::vec3(0.f, 0.f, r * 0.6f), {90.f, 0.f, 0.f}));
        lights.color = p::kHeadlight;
        lights.AddCylinder(
            r * 0.86f, r * 0.86f, 0.012f, 18,
            Placement::At(glm::vec3(c) + glm::vec3(0.f, 0.f, r * 0.62f), {90.f, 0.f, 0.f}));
        b.color = p::kCharcoal;
        // Each bracket runs from the lamp's side back to the steering head, and its lamp end
        // scales with `r`, so it meets either lamp size.
        for (float s : {-1.f, 1.f})
            AddTube(b, glm::vec3(c) + glm::vec3(s * r * 0.9f, 0.f, -0.02f),
                    glm::vec3(f.head) + glm::vec3(s * 0.1f, -0.08f, 0.02f), 0.01f, 4);
        if (big)
            for (float s : {-1.f, 1.f}) {
                const Vector3 spot = glm::vec3(c) + glm::vec3(s * 0.15f, -0.1f, -0.02f);
                b.color = p::kChrome;
                b.AddSphere(0.05f, 10, 6, Placement::At(spot, {}, {1.f, 1.f, 0.8f}));
                lights.color = p::kHeadlight;
                lights.AddCylinder(
                    0.042f, 0.042f, 0.01f, 12,
                    Placement::At(glm::vec3(spot) + glm::vec3(0.f, 0.f, 0.032f), {90.f, 0.f, 0.f}));
            }
        break;
    }
    case HeadlightStyle::Slit: {
        const Vector3 c = glm::vec3(f.head) + glm::vec3(0.f, -0.1f, 0.14f);
        const Outline board = {Vector2(c.z + 0.02f, c.y - 0.14f), Vector2(c.z + 0.05f, c.y + 0.1f),
                               Vector2(c.z - 0.02f, c.y + 0.14f), Vector2(c.z - 0.04f, c.y - 0.1f)};
        b.color = d.accent;
        AddProfile(b, board, 0.22f, 0.f, 0.04f);
        lights.color = p::kHeadlight;
        // The board's front edge leans, and at this height lies near c.z + 0.031. The box spans
        // 0.03 to 0.04, so its back touches the board and its face stands clear.
        lights.AddBox({0.12f, 0.03f, 0.01f},
                      Placement::At({0.f, c.y - 0.05f, c.z + 0.035f}, {-10.f, 0.f, 0.f}));
        if (d.numberBoard) {
            b.color = p::kInk;
            b.AddBox({0.02f, 0.1f, 0.01f},
                     Placement::At({-0.03f, c.y + 0.05f, c.z + 0.05f}, {-12.f, 0.f, 0.f}));
            // The cross bar sits 0.002 further forward than the two strokes, both because the
            // board leans forward with height and so that it covers their ends.
            b.AddBox({0.06f, 0.02f, 0.01f},
                     Placement::At({0.0f, c.y + 0.09f, c.z + 0.052f}, {-12.f, 0.f, 0.f}));
            b.AddBox({0.02f, 0.1f, 0.01f},
                     Placement::At({0.03f, c.y + 0.05f, c.z + 0.05f}, {-12.f, 0.f, 20.f}));
        }
        break;
    }
    // Both styles give the same pair of lamps, side by side at 0.07 from the middle.
    case HeadlightStyle::Twin:
    case HeadlightStyle::Stacked:
        for (float s : {-1.f, 1.f}) {
            const Vector3 c = glm::vec3(f.head) + glm::vec3(s * 0.07f, -0.08f, 0.15f);
            b.color = p::kCharcoal;
            b.AddSphere(0.06f, 12, 6, Placement::At(c, {}, {1.f, 1.f, 0.8f}));
            lights.color = p::kHeadlight;
            lights.AddCylinder(
                0.05f, 0.05f, 0.01f, 12,
                Placement::At(glm::vec3(c) + glm::vec3(0.f, 0.f, 0.04f), {90.f, 0.f, 0.f}));
        }
        break;
    }
}

// Builds the bodywork around the steering head and front wheel, with its lamps and screen, for one
// fairing style. Most shapes hang from the head, the wheel cut-outs from the front axle, and lower
// edges often from fixed heights, so a much taller or lower frame changes their proportions.
void AddFairing(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    MeshBuilder& lights = bb.lights;
    MeshBuilder& glass = bb.glass;
    const Vector3& h = f.head;
    const Vector3& ax = f.frontAxle;
    // Radius of the wheel cut-out in the side outlines: the tyre plus 0.07 of free space.
    const float clear = d.frontRadius + 0.07f;

    switch (d.fairing) {
    case FairingStyle::None:
        break;
    case FairingStyle::Cowl: {
        const Vector3 c = glm::vec3(h) + glm::vec3(0.f, -0.07f, 0.17f);
        const Outline cowl = {Vector2(c.z + 0.06f, c.y - 0.11f), Vector2(c.z + 0.085f, c.y + 0.05f),
                              Vector2(c.z - 0.0f, c.y + 0.16f), Vector2(c.z - 0.14f, c.y + 0.13f),
                              Vector2(c.z - 0.13f, c.y - 0.09f)};
        b.color = d.paint;
        AddProfile(b, cowl, 0.27f, 0.f, 0.07f);
        glass.color = p::kSmokedGlass;
        const Outline screen = {Vector2(c.z + 0.0f, c.y + 0.15f), Vector2(c.z - 0.11f, c.y + 0.27f),
                                Vector2(c.z - 0.15f, c.y + 0.25f),
                                Vector2(c.z - 0.12f, c.y + 0.13f)};
        AddProfile(glass, screen, 0.22f, 0.f, 0.02f);
        // The shrouds are placed from the tank's own shape and are 0.05 wider, standing 0.025 out
        // on each side. A Cowl bike has a tank, so the shape is valid here.
        const TankShape t = Tank(bb);
        const Outline shroud = {
            Vector2(t.front + 0.03f, t.bottom + 0.08f), Vector2(t.front - 0.14f, t.bottom + 0.1f),
            Vector2(t.front - 0.22f, t.bottom - 0.2f), Vector2(t.front - 0.03f, t.bottom - 0.16f)};
        b.color = d.accent;
        AddProfile(b, shroud, d.tankWidth + 0.05f, 0.f, 0.04f);
        break;
    }
    case FairingStyle::Full:
    case FairingStyle::Hyper:
    case FairingStyle::Bubble: {
        // The three styles share one outline and differ in the nose tip, width, bevel and lamps.
        const bool hyper = d.fairing == FairingStyle::Hyper;
        const bool bubble = d.fairing == FairingStyle::Bubble;
        Outline nose;
        const Vector2 tip(h.z + (bubble ? 0.3f : 0.34f), h.y - (bubble ? 0.1f : 0.14f));
        nose.push_back({h.z + 0.02f, h.y + 0.1f});                    // screen base, behind
        nose.push_back({h.z + (bubble ? 0.2f : 0.22f), h.y + 0.03f}); // over the lights
        // This extra point, and the one for Bubble below, lies above the straight line from the
        // lamps to the tip and makes the nose blunter. Here the line passes at about h.y - 0.112
        // and the point sits at h.y - 0.08.
        if (hyper) nose.push_back({tip.x - 0.02f, tip.y + 0.06f});
        if (bubble) nose.push_back({tip.x - 0.03f, tip.y + 0.08f});
        nose.push_back(tip);
        // Runs from just ahead of the wheel's top to just below axle height behind it, so the
        // lower nose clears the tyre.
        AppendArc(nose, ax, clear, 82.f, 182.f, 8);    // round the front wheel
        // The belly and the rear edge use fixed heights but take their z from the axle and the
        // pivot, so the lower fairing stretches with the wheelbase.
        nose.push_back({ax.z - clear - 0.03f, 0.19f}); // belly pan
        nose.push_back({f.pivot.z + 0.22f, 0.17f});
        nose.push_back({f.pivot.z + 0.08f, 0.26f});
        nose.push_back({f.pivot.z + 0.1f, 0.56f}); // rear edge, over the engine
        nose.push_back({h.z - 0.3f, h.y - 0.18f});
        nose.push_back({h.z - 0.12f, h.y - 0.1f}); // joins the tank
        const float width = bubble ? 0.5f : 0.52f;
        const float bevel = bubble ? 0.16f : (hyper ? 0.09f : 0.13f);
        b.color = d.paint;
        AddProfile(b, nose, width, 0.f, bevel);
        // Two-tone livery: the accent covers the flat side below a seam rising to the nose.
        const Vector2 seamAt(h.z, hyper ? h.y - 0.3f : h.y - 0.22f);
        // The seam runs at right angles to this normal: it climbs 0.4 per unit forward, or 0.6 on
        // Hyper. On Full it passes h.y - 0.22 at the head and h.y - 0.084 above the tip, which
        // lies lower at h.y - 0.14, so the tip falls on the accent's side.
        const Vector2 seamNormal = glm::normalize(glm::vec2(hyper ? -0.6f : -0.4f, 1.f));
        b.color = d.accent;
        // The outline is inset by the bevel first, so the accent stays on the flat side and does
        // not jut past the rounded edges. Clipping comes second, so the seam itself is not shifted
        // by the inset. The negated normal selects the part below it.
        AddProfile(b, ClipOutline(Inset(nose, bevel), seamAt, -seamNormal), width + 0.012f);
        b.color = p::kInk;
        b.AddBox({0.12f, 0.06f, 0.04f},
                 Placement::At({0.f, tip.y - 0.02f, tip.x - 0.005f}, {20.f, 0.f, 0.f}));
        if (!bubble)
            for (float s : {-1.f, 1.f}) {
                const Outline vent = {
                    Vector2(h.z - 0.04f, h.y - 0.3f), Vector2(h.z - 0.2f, h.y - 0.36f),
                    Vector2(h.z - 0.16f, h.y - 0.4f), Vector2(h.z - 0.02f, h.y - 0.34f)};
                // Each vent spans 0.235 to 0.275 from the middle, so it starts inside the shell
                // and ends 0.009 outside the accent layer at 0.266. It keeps the dark colour set
                // for the box above.
                AddProfile(b, vent, 0.04f, s * 0.255f);
            }

        glass.color = p::kSmokedGlass;
        const Outline screen = {Vector2(h.z + 0.21f, h.y + 0.035f),
                                Vector2(h.z + 0.0f, h.y + (bubble ? 0.22f : 0.17f)),
                                Vector2(h.z - 0.04f, h.y + (bubble ? 0.21f : 0.16f)),
                                Vector2(h.z + 0.02f, h.y + 0.09f)};
        AddProfile(glass, screen, bubble ? 0.34f : 0.3f, 0.f, 0.05f);

        // Lights in the nose.
        lights.color = hyper ? d.glowAccent : p::kHeadlight;
        // Repeats the outline's point over the lights; if that one moves, this must follow, or the
        // lamps leave the surface.
        const Vector2 a(h.z + (bubble ? 0.2f : 0.22f), h.y + 0.03f);
        const Vector2 mid = (glm::vec2(a) + glm::vec2(tip)) * 0.5f;
        // Angle of the nose between that point and the tip, negative because it falls towards the
        // front: about -55 degrees on Full and Hyper and -52 on Bubble. Lamps are pitched by
        // -slope to lie flat on it.
        const float slope = std::atan2(tip.y - a.y, tip.x - a.x) * engine::Mathf::Rad2Deg;
        // The round board takes just 0.3 of the slope, about 16 degrees, so it stands nearly
        // upright. Its two bars use the same lean and sit 0.01 further forward to stay on its
        // face.
        if (bubble) {
            b.color = p::kBone;
            b.AddCylinder(0.12f, 0.12f, 0.012f, 20,
                          Placement::At({0.f, mid.y - 0.02f, mid.x + 0.035f},
                                        {90.f + slope * 0.3f, 0.f, 0.f}));
            b.color = p::kInk;
            b.AddBox({0.025f, 0.14f, 0.01f}, Placement::At({0.015f, mid.y - 0.02f, mid.x + 0.045f},
                                                           {slope * 0.3f, 0.f, -18.f}));
            b.AddBox({0.09f, 0.025f, 0.01f}, Placement::At({-0.01f, mid.y + 0.04f, mid.x + 0.045f},
                                                           {slope * 0.3f, 0.f, 0.f}));
            lights.color = p::kHeadlight;
            lights.AddCylinder(
                0.06f, 0.06f, 0.01f, 14,
                Placement::At({0.f, tip.y + 0.0f, tip.x + 0.005f}, {90.f, 0.f, 0.f}));
        } else if (hyper) {
            // Multiplying yaw and roll by `s` mirrors the strips, so they sweep back alike on both
            // sides. They use the glow colour chosen above; the lamp between them switches to the
            // normal one.
            for (float s : {-1.f, 1.f})
                lights.AddBox({0.13f, 0.018f, 0.03f},
                              Placement::At({s * 0.09f, mid.y + 0.012f, mid.x},
                                            {-slope, s * 14.f, s * -8.f}));
            lights.color = p::kHeadlight;
            lights.AddBox({0.06f, 0.035f, 0.02f},
                          Placement::At({0.f, mid.y - 0.01f, mid.x + 0.02f}, {-slope, 0.f, 0.f}));
        } else {
            for (float s : {-1.f, 1.f})
                lights.AddBox(
                    {0.09f, 0.05f, 0.025f},
                    Placement::At({s * 0.075f, mid.y + 0.005f, mid.x}, {-slope, s * 10.f, 0.f}));
        }
        // Mirrors on the fairing.
        for (float s : {-1.f, 1.f}) {
            // The mirror's place is also the outer end of its stalk, so the two stay joined when
            // it is moved.
            const Vector3 m{s * 0.27f, h.y + 0.06f, h.z + 0.06f};
            b.color = p::kInk;
            AddTube(b, {s * 0.2f, h.y + 0.02f, h.z + 0.1f}, m, 0.008f, 4);
            b.color = d.paint;
            b.AddBox({0.1f, 0.055f, 0.05f}, Placement::At(m, {0.f, s * 10.f, 0.f}));
            if (hyper) {
                lights.color = p::kIndicator;
                lights.AddBox({0.06f, 0.01f, 0.01f},
                              Placement::At(glm::vec3(m) + glm::vec3(0.f, -0.02f, 0.026f)));
            }
        }
        if (d.winglets)
            for (float s : {-1.f, 1.f}) {
                const Outline wing = {
                    Vector2(h.z + 0.12f, h.y - 0.1f), Vector2(h.z - 0.1f, h.y - 0.12f),
                    Vector2(h.z - 0.12f, h.y - 0.15f), Vector2(h.z + 0.1f, h.y - 0.13f)};
                b.color = p::kCharcoal;
                // The wing spans 0.24 to 0.36 from the middle, so its root is buried in the
                // shell's side and 0.1 or more sticks out.
                AddProfile(b, wing, 0.12f, s * 0.3f);
                lights.color = d.glowAccent;
                lights.AddBox(
                    {0.005f, 0.01f, 0.2f},
                    Placement::At({s * 0.262f, h.y - 0.18f, h.z - 0.02f}, {-12.f, 0.f, 0.f}));
            }
        break;
    }
    case FairingStyle::Tourer: {
        Outline body = {
            {h.z - 0.02f, h.y + 0.14f}, {h.z + 0.26f, h.y + 0.04f}, {h.z + 0.34f, h.y - 0.1f}};
        // The arc stops at 150 degrees, earlier than on the sport fairings, and the outline then
        // cuts back to a fixed height of 0.42 with no belly pan.
        AppendArc(body, ax, clear, 88.f, 150.f, 5);
        body.insert(body.end(), {Vector2(h.z - 0.2f, 0.42f), Vector2(h.z - 0.34f, h.y - 0.3f),
                                 Vector2(h.z - 0.14f, h.y - 0.02f)});
        b.color = d.paint;
        AddProfile(b, body, 0.72f, 0.f, 0.17f);
        b.color = d.accent;
        const Outline stripe = {Vector2(h.z + 0.2f, h.y - 0.14f), Vector2(h.z - 0.3f, h.y - 0.28f),
                                Vector2(h.z - 0.3f, h.y - 0.33f), Vector2(h.z + 0.16f, h.y - 0.2f)};
        // Wider than the 0.72 body by 0.012, so the stripe shows 0.006 on each side.
        AddProfile(b, stripe, 0.732f);
        glass.color = Color(0.5f, 0.62f, 0.72f, 0.5f);
        const Outline screen = {
            Vector2(h.z + 0.24f, h.y + 0.05f), Vector2(h.z + 0.04f, h.y + 0.46f),
            Vector2(h.z - 0.01f, h.y + 0.45f), Vector2(h.z + 0.0f, h.y + 0.12f)};
        AddProfile(glass, screen, 0.5f, 0.f, 0.1f);
        lights.color = p::kHeadlight;
        for (float s : {-1.f, 1.f})
            lights.AddBox({0.14f, 0.06f, 0.03f}, Placement::At({s * 0.11f, h.y - 0.04f, h.z + 0.3f},
                                                               {-30.f, s * 12.f, 0.f}));
        lights.AddBox({0.1f, 0.05f, 0.03f},
                      Placement::At({0.f, h.y - 0.13f, h.z + 0.34f}, {-10.f, 0.f, 0.f}));
        lights.color = p::kIndicator;
        // The body's half width is 0.36 and each indicator spans 0.35 to 0.41, so it is rooted in
        // the side and sticks out by 0.05.
        for (float s : {-1.f, 1.f})
            lights.AddBox({0.06f, 0.03f, 0.04f},
                          Placement::At({s * 0.38f, h.y + 0.03f, h.z + 0.05f}));
        for (float s : {-1.f, 1.f}) {
            b.color = p::kInk;
            AddTube(b, {s * 0.3f, h.y + 0.1f, h.z + 0.1f}, {s * 0.38f, h.y + 0.17f, h.z + 0.06f},
                    0.01f, 4);
            b.color = d.paint;
            b.AddBox({0.13f, 0.07f, 0.06f},
                     Placement::At({s * 0.42f, h.y + 0.18f, h.z + 0.05f}, {0.f, s * 10.f, 0.f}));
        }
        break;
    }
    // unused
    case FairingStyle::Shield: {
        // The apron's top follows the steering head while its lower points use fixed heights, so a
        // taller head gives a longer apron and leaves the floor where it is.
        const Outline apron = {
            Vector2(h.z + 0.12f, h.y - 0.02f), Vector2(h.z + 0.22f, 0.56f),
            Vector2(h.z + 0.13f, 0.3f),        Vector2(h.z - 0.06f, 0.27f),
            Vector2(h.z - 0.12f, 0.55f),       Vector2(h.z - 0.07f, h.y - 0.02f)};
        b.color = d.paint;
        AddProfile(b, apron, 0.48f, 0.f, 0.13f);
        const float rz = f.rearAxle.z;
        const float floorEnd = d.seatZ + 0.18f;
        // The floor runs from `floorEnd` to 0.1 behind the head. With the head at 0.45 and `seatZ`
        // at -0.2, it starts at -0.02 and is 0.37 long. The lower limit keeps the boxes from
        // getting a zero or negative length when seat and head are close.
        const float floorLength = std::max(0.1f, h.z - 0.1f - floorEnd);
        b.color = p::kGraphite;
        // The mat spans heights 0.285 to 0.335 and the painted tray below it 0.2 to 0.3, so they
        // overlap without a gap. The tray is 0.04 wider and shows as a rim.
        b.AddBox({0.34f, 0.05f, floorLength},
                 Placement::At({0.f, 0.31f, floorEnd + floorLength * 0.5f}));
        b.color = d.paint;
        b.AddBox({0.38f, 0.1f, floorLength},
                 Placement::At({0.f, 0.25f, floorEnd + floorLength * 0.5f}));
        // The rear body starts where the floor ends and rises under the seat. Its underside at
        // about 0.61 forms the arch over the rear wheel; that height is fixed, so a larger wheel
        // needs it raised.
        const Outline rear = {Vector2(floorEnd, 0.26f),
                              Vector2(floorEnd + 0.04f, d.seatHeight - 0.06f),
                              Vector2(rz - 0.14f, d.seatHeight - 0.03f),
                              Vector2(rz - 0.27f, d.seatHeight - 0.13f),
                              Vector2(rz - 0.24f, 0.62f),
                              Vector2(rz + 0.34f, 0.61f),
                              Vector2(rz + 0.42f, 0.26f)};
        AddProfile(b, rear, 0.44f, 0.f, 0.12f);
        b.color = d.accent;
        const Outline stripe = {Vector2(floorEnd + 0.02f, d.seatHeight - 0.16f),
                                Vector2(rz - 0.2f, d.seatHeight - 0.11f),
                                Vector2(rz - 0.2f, d.seatHeight - 0.16f),
                                Vector2(floorEnd + 0.02f, d.seatHeight - 0.21f)};
        // Wider than the 0.44 body by 0.012, which leaves 0.006 of the stripe showing on each
        // side.
        AddProfile(b, stripe, 0.452f);
        // Headlights on the apron, indicators at its corners.
        lights.color = p::kHeadlight;
        for (float s : {-1.f, 1.f})
            lights.AddBox(
                {0.09f, 0.05f, 0.02f},
                Placement::At({s * 0.07f, h.y - 0.12f, h.z + 0.18f}, {-20.f, s * 8.f, 0.f}));
        lights.color = p::kIndicator;
        for (float s : {-1.f, 1.f})
            lights.AddBox({0.05f, 0.03f, 0.03f},
                          Placement::At({s * 0.2f, h.y - 0.05f, h.z + 0.13f}));
        glass.color = p::kSmokedGlass;
        const Outline screen = {Vector2(h.z + 0.12f, h.y - 0.01f), Vector2(h.z + 0.02f, h.y + 0.2f),
                                Vector2(h.z - 0.03f, h.y + 0.19f),
                                Vector2(h.z + 0.03f, h.y - 0.02f)};
        AddProfile(glass, screen, 0.36f, 0.f, 0.06f);
        break;
    }
    }
}

// Adds the side cases and the top box, each independent of the other, so a bike may have both, one
// or neither.
void AddLuggage(BikeBuild& bb) {
    const BikeDesign& d = bb.d;
    const BikeFrame& f = bb.f;
    MeshBuilder& b = bb.solid;
    MeshBuilder& lights = bb.lights;
    if (d.panniers)
        for (float s : {-1.f, 1.f}) {
            // The case is centred 0.3 above the tyre radius and is 0.36 high, so its bottom is at
            // `rearRadius` + 0.12. Sideways it spans 0.21 to 0.41 from the middle.
            const Outline box =
                RoundedRect(f.rearAxle.z + 0.04f, d.rearRadius + 0.3f, 0.56f, 0.36f, 0.08f);
            b.color = d.paint;
            AddProfile(b, box, 0.2f, s * 0.31f, 0.06f);
            b.color = d.accent;
            const Outline seam =
                RoundedRect(f.rearAxle.z + 0.04f, d.rearRadius + 0.4f, 0.57f, 0.03f, 0.012f, 1);
            // The seam is 0.01 longer and wider than the case, so it stands 0.005 out all round.
            // One step per corner is enough for a strip this thin.
            AddProfile(b, seam, 0.21f, s * 0.31f);
            lights.color = p::kTailLight;
            // The case's rear face is at the axle's z - 0.24 and the light fills the next 0.01
            // behind it, below the seam.
            lights.AddBox({0.1f, 0.03f, 0.01f},
                          Placement::At({s * 0.31f, d.rearRadius + 0.34f, f.rearAxle.z - 0.245f}));
        }
    if (d.topBox) {
        const bool scooter = d.engine == EngineStyle::Scooter;
        // On a Scooter the box is placed from the rear axle, as its long seat is; on the others it
        // sits at a fixed distance behind `seatZ`.
        const float z = scooter ? f.rearAxle.z - 0.1f : d.seatZ - 0.66f;
        const float y = d.seatHeight + (scooter ? 0.1f : 0.2f);
        b.color = p::kCharcoal;
        // The offsets 0.13 and 0.16 are half of the two box heights, 0.26 and 0.32, so the carrier
        // plate lies at the box's bottom. Change each pair together.
        b.AddBox({0.3f, 0.025f, 0.34f},
                 Placement::At({0.f, y - (scooter ? 0.13f : 0.16f), z + 0.02f}));
        const Outline box =
            RoundedRect(z, y, scooter ? 0.34f : 0.4f, scooter ? 0.26f : 0.32f, 0.08f);
        b.color = scooter ? d.accent : d.paint;
        AddProfile(b, box, scooter ? 0.36f : 0.42f, 0.f, 0.08f);
        lights.color = p::kTailLight;
        // The offsets are half the box length plus 0.002, so the 0.01 deep light is partly sunk
        // into the rear face and shows by 0.007.
        lights.AddBox({0.24f, 0.035f, 0.01f},
                      Placement::At({0.f, y, z - (scooter ? 0.172f : 0.202f)}));
    }
}

} // namespace content::models
