/*
 * Builds road vehicles from code and registers a prefab factory for each row of a variant table. A
 * kind's layout gives its width, bumper planes, ground clearance and axles, and the outlines,
 * wheel arches and wheel positions are worked out from it. Side views are outlines of (z, y)
 * points walked from the front over the top to the rear, closed along the underside and made solid
 * across the width. A builder's colour applies to what is added next, so it is set ahead of the
 * shapes it paints. Meshes are made lazily and shared by the instances of a variant.
 */
#include "content/models/traffic_models.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_meshes.h"

namespace content::models {

namespace p = palette;
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;
using Outline = std::vector<Vector2>;

namespace {

// One row of the table: the kind picks the shape and the two colours just paint it. The path is a
// view, so the text behind it has to outlive the table.
struct Variant {
    std::string_view path;
    VehicleKind kind;
    Color paint;
    Color accent;
};

// In the order of paths::kTraffic.
const std::array<Variant, 18> kVariants = {{
    {paths::kTraffic[0], VehicleKind::Hatchback, p::kRacingRed, p::kInk},
    {paths::kTraffic[1], VehicleKind::Hatchback, p::kTeal, p::kBone},
    {paths::kTraffic[2], VehicleKind::Hatchback, p::kAmber, p::kInk},
    {paths::kTraffic[3], VehicleKind::Hatchback, p::kBone, p::kRacingRed},
    {paths::kTraffic[4], VehicleKind::Sedan, p::kCobalt, p::kSnow},
    {paths::kTraffic[5], VehicleKind::Sedan, p::kSilverPaint, p::kNavy},
    {paths::kTraffic[6], VehicleKind::Sedan, p::kCharcoal, p::kGold},
    {paths::kTraffic[7], VehicleKind::Sedan, p::kRacingGreen, p::kCream},
    {paths::kTraffic[8], VehicleKind::Van, p::kSnow, p::kSky},
    {paths::kTraffic[9], VehicleKind::Van, p::kSunsetOrange, p::kBone},
    {paths::kTraffic[10], VehicleKind::Van, p::kSky, p::kSnow},
    {paths::kTraffic[11], VehicleKind::Lorry, p::kRacingRed, p::kBone},
    {paths::kTraffic[12], VehicleKind::Lorry, p::kCobalt, p::kBone},
    {paths::kTraffic[13], VehicleKind::Lorry, p::kAmber, p::kSnow},
    {paths::kTraffic[14], VehicleKind::Bus, p::kAmber, p::kInk},
    {paths::kTraffic[15], VehicleKind::Bus, p::kTeal, p::kBone},
    {paths::kTraffic[16], VehicleKind::Pickup, p::kCream, p::kRacingRed},
    {paths::kTraffic[17], VehicleKind::Pickup, p::kViolet, p::kSnow},
}};

// One entry stands for a left and right pair. The axle's height is not stored because it equals
// the radius, which puts the tyre's lowest point at y = 0.
struct Wheel {
    float z;
    float radius;
    // Two tyres side by side at each end of the axle, which makes the wheel wider and moves its
    // centre inwards.
    bool dual = false;
};

struct Layout {
    float width;
    float front, rear; ///< z of the bumpers' faces
    float ground;      ///< underside height
    // Runs from front to back: AppendUnderside walks it in reverse, the lorry's cab takes the
    // first entry and the part names go by index.
    std::vector<Wheel> wheels;
};

// The body, the wheels and VehicleSize all read these numbers, but the outlines in BuildCar also
// hold fixed coordinates that assume them, so a change here has to be checked against those.
Layout LayoutOf(VehicleKind kind) {
    switch (kind) {
    case VehicleKind::Hatchback:
        return {1.72f, 1.95f, -1.95f, 0.24f, {{1.25f, 0.31f}, {-1.22f, 0.31f}}};
    case VehicleKind::Sedan:
        return {1.8f, 2.3f, -2.3f, 0.24f, {{1.4f, 0.32f}, {-1.4f, 0.32f}}};
    case VehicleKind::Van:
        return {1.95f, 2.5f, -2.5f, 0.3f, {{1.65f, 0.34f}, {-1.6f, 0.34f}}};
    case VehicleKind::Lorry:
        return {
            2.45f, 4.3f, -4.3f, 0.5f, {{3.2f, 0.48f}, {-2.1f, 0.48f, true}, {-3.3f, 0.48f, true}}};
    case VehicleKind::Bus:
        return {2.5f, 5.55f, -5.5f, 0.42f, {{3.6f, 0.5f}, {-3.0f, 0.5f, true}}};
    case VehicleKind::Pickup:
        return {1.9f, 2.6f, -2.6f, 0.4f, {{1.65f, 0.38f}, {-1.7f, 0.38f}}};
    }
    // Reached only by a value outside the enum: all sizes are zero and there are no wheels.
    return {};
}

/// The underside from the rear bumper to the front one, cut round each wheel.
void AppendUnderside(Outline& o, const Layout& s) {
    // The caller's outline must already have come down to the rear bumper. These points carry on
    // from there to the front, where the loop closes on the caller's first point.
    o.push_back({s.rear + 0.05f, s.ground});
    for (auto it = s.wheels.rbegin(); it != s.wheels.rend(); ++it) {
        const Wheel& w = *it;
        const float r = w.radius + 0.07f;
        const float dy = (s.ground - w.radius) / r;
        // The angle at which the arch's circle crosses the underside. For the hatchback r = 0.31 +
        // 0.07 = 0.38 and dy = (0.24 - 0.31) / 0.38 = -0.18, so a is about -10.6 degrees. The
        // clamp keeps asin from giving NaN when the circle does not reach that height.
        const float a = std::asin(std::clamp(dy, -1.f, 1.f)) * engine::Mathf::Rad2Deg;
        for (int i = 0; i <= 8; ++i) {
            // Sweeps from the rear crossing over the top to the front one, 190.6 down to -10.6
            // degrees on the hatchback, in nine points, so the outline keeps running forwards.
            const float t = (180.f - a) + ((a) - (180.f - a)) * static_cast<float>(i) / 8.f;
            const float rad = t * engine::Mathf::Deg2Rad;
            o.push_back({w.z + std::cos(rad) * r, w.radius + std::sin(rad) * r});
        }
    }
    o.push_back({s.front - 0.05f, s.ground});
}

/// A flat pane of glass on a sloping face of a profile, between (z, y) points a and b (walked
/// front to back over the top), `width` across.
void AddPane(MeshBuilder& b, const Vector2& a, const Vector2& c, float width,
             float margin = 0.06f) {
    const glm::vec2 d = glm::vec2(c) - glm::vec2(a);
    const float len = glm::length(d);
    // A shorter pane would get a negative height once the margin is taken off both ends. With a
    // positive margin this also avoids dividing by a zero length.
    if (len < 2.f * margin) return;
    const glm::vec2 dir = d / len;
    // Going up a windscreen z falls and y rises, so this points forwards and up. With the points
    // swapped the pane would sink into the body.
    const glm::vec2 out(dir.y, -dir.x); // (z, y) outward for a front-to-back walk
    // The pane is 0.012 thick, so a shift of 0.008 leaves its inner face 0.002 clear of the slope.
    const glm::vec2 mid = (glm::vec2(a) + glm::vec2(c)) * 0.5f + out * 0.008f;
    // The tilt about x, measured from upright: a vertical face gives 0 degrees, and one that leans
    // back has a negative dir.x and so a negative angle.
    const float angle = std::atan2(dir.x, dir.y) * engine::Mathf::Rad2Deg;
    b.AddBox({width, len - 2.f * margin, 0.012f},
             Placement::At({0.f, mid.y, mid.x}, {angle, 0.f, 0.f}));
}

/// Side windows: the cabin's flat side, `bevel` in from its edge, split by pillars at `pillars`.
void AddSideWindows(MeshBuilder& b, const Outline& cabin, float width, float bevel, float belt,
                    const std::vector<float>& pillars) {
    // The extra 0.05 leaves a painted frame round the glass.
    Outline inner = Inset(cabin, bevel + 0.05f);
    inner = ClipOutline(inner, {0.f, belt + 0.05f}, {0.f, 1.f});
    std::vector<float> cuts = pillars;
    // The sentinels lie far beyond both ends and turn n pillars into n + 1 panes, so an empty list
    // gives one unbroken window. The pillars must be sorted from front to back, as each pane lies
    // between neighbouring cuts.
    cuts.insert(cuts.begin(), 1e6f);
    cuts.push_back(-1e6f);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Glass stops 0.05 short of a cut on both sides, which makes a pillar 0.1 wide: the
        // sedan's at -0.4 leaves glass ahead of -0.35 and behind -0.45.
        Outline pane = ClipOutline(inner, {cuts[i] - 0.05f, 0.f}, {-1.f, 0.f});
        pane = ClipOutline(pane, {cuts[i + 1] + 0.05f, 0.f}, {1.f, 0.f});
        // Clipping can leave nothing, and fewer than three points enclose no area. The pane is
        // wider than the cabin, so one solid shows as a window on both sides.
        if (pane.size() >= 3) AddProfile(b, pane, width + 0.012f);
    }
}

// Three meshes because each is drawn with its own surface: solid, glass and glow.
struct CarMeshes {
    std::shared_ptr<Mesh> body, glass, lights;
};

// Adds what the kinds share at both ends, the rear included. It leaves the builders' colours
// changed, so a caller that adds more afterwards must set its own, as the lorry does for its upper
// rear lamps.
void AddCommonFront(MeshBuilder& body, MeshBuilder& lights, const Layout& s, float lightY,
                    float lightX, const Vector3& lightSize) {
    body.color = p::kCharcoal;
    body.AddBox({s.width + 0.02f, 0.2f, 0.18f},
                Placement::At({0.f, s.ground + 0.14f, s.front - 0.06f}));
    body.AddBox({s.width + 0.02f, 0.2f, 0.18f},
                Placement::At({0.f, s.ground + 0.14f, s.rear + 0.06f}));
    body.color = p::kInk;
    body.AddBox({s.width * 0.42f, lightSize.y * 1.1f, 0.03f},
                Placement::At({0.f, lightY - 0.02f, s.front + 0.01f}));
    body.color = Color::Hex(0xf2f2ea);
    body.AddBox({0.34f, 0.1f, 0.02f}, Placement::At({0.f, s.ground + 0.16f, s.front + 0.04f}));
    // Sits on the body above the rear bumper, whose top is at ground + 0.24, while the front plate
    // lies on the bumper's face.
    body.AddBox({0.34f, 0.1f, 0.02f}, Placement::At({0.f, s.ground + 0.32f, s.rear - 0.01f}));
    for (float side : {-1.f, 1.f}) {
        lights.color = p::kHeadlight;
        lights.AddBox(lightSize, Placement::At({side * lightX, lightY, s.front}));
        lights.color = p::kIndicator;
        // Outboard of the headlight with a gap of 0.01. On the hatchback the centre is at 0.58 +
        // 0.17 + 0.06 = 0.81, and half the lamp's width takes it to 0.86, exactly the flank.
        lights.AddBox(
            {0.1f, 0.06f, lightSize.z},
            Placement::At({side * (lightX + lightSize.x * 0.5f + 0.06f), lightY, s.front - 0.02f}));
        lights.color = p::kTailLight;
        lights.AddBox({lightSize.x * 0.9f, lightSize.y * 1.2f, lightSize.z},
                      Placement::At({side * lightX, lightY + 0.1f, s.rear}));
    }
}

// Each case draws the upper outline, closes it with AppendUnderside and makes it solid before
// adding trim, glass and lamps. Trim profiles are a little wider than the body, by 0.012 or more,
// so they stand out from its flanks instead of sharing their plane.
CarMeshes BuildCar(const Variant& v) {
    const Layout s = LayoutOf(v.kind);
    MeshBuilder body, glass, lights;
    glass.color = p::kGlass;
    const float w = s.width;
    switch (v.kind) {
    case VehicleKind::Hatchback:
    case VehicleKind::Sedan: {
        const bool sedan = v.kind == VehicleKind::Sedan;
        const float belt = sedan ? 0.9f : 0.94f;
        Outline lower = {{s.front, s.ground + 0.08f},
                         {s.front + 0.03f, 0.56f},
                         {s.front - 0.08f, 0.76f},
                         {s.front - 0.65f, 0.86f},
                         {sedan ? 0.8f : 0.72f, belt}};
        if (sedan)
            lower.insert(lower.end(), {Vector2(-1.62f, belt + 0.04f), Vector2(-2.1f, 0.96f),
                                       Vector2(s.rear - 0.02f, 0.9f)});
        else
            lower.insert(lower.end(),
                         {Vector2(-1.72f, belt + 0.02f), Vector2(s.rear + 0.03f, 0.92f)});
        lower.insert(lower.end(),
                     {Vector2(s.rear - 0.03f, 0.58f), Vector2(s.rear, s.ground + 0.06f)});
        AppendUnderside(lower, s);
        body.color = v.paint;
        AddProfile(body, lower, w, 0.f, 0.16f);
        // A second, narrower solid set on the lower body. Its front corner starts 0.03 under the
        // belt so that the two overlap and leave no gap.
        const Outline cabin = sedan ? Outline{{0.78f, belt - 0.03f},
                                              {0.05f, 1.4f},
                                              {-0.95f, 1.42f},
                                              {-1.62f, belt + 0.04f}}
                                    : Outline{{0.72f, belt - 0.03f},
                                              {0.08f, 1.43f},
                                              {-1.38f, 1.46f},
                                              {-1.86f, 1.06f},
                                              {-1.82f, belt - 0.02f}};
        const float cw = w - 0.18f;
        AddProfile(body, cabin, cw, 0.f, 0.11f);
        AddPane(glass, cabin[0], cabin[1], cw - 0.26f);
        // Picks the rear slope by counting from the end: 4 - 2 and 4 - 1 for the sedan, 5 - 3 and
        // 5 - 2 for the hatchback, whose last point closes the tail below the glass. Adding a
        // cabin point shifts these indices.
        AddPane(glass, cabin[cabin.size() - (sedan ? 2 : 3)], cabin[cabin.size() - (sedan ? 1 : 2)],
                cw - 0.3f);
        AddSideWindows(glass, cabin, cw, 0.11f, belt, {sedan ? -0.4f : -0.45f});
        body.color = v.accent;
        const Outline stripe = {{s.front - 0.2f, 0.62f},
                                {s.rear + 0.2f, 0.62f},
                                {s.rear + 0.2f, 0.57f},
                                {s.front - 0.2f, 0.57f}};
        AddProfile(body, stripe, w + 0.012f);
        body.color = v.paint;
        for (float side : {-1.f, 1.f})
            body.AddBox({0.14f, 0.08f, 0.1f},
                        Placement::At({side * (cw * 0.5f + 0.07f), belt + 0.06f, 0.55f}));
        AddCommonFront(body, lights, s, 0.7f, 0.58f, {0.34f, 0.11f, 0.05f});
        break;
    }
    case VehicleKind::Van: {
        // Cab and load space are one shell. The windscreen below repeats two of these points,
        // (1.95, 1.12) and (1.25, 2.08), so they have to be changed together.
        Outline shell = {{s.front, s.ground + 0.06f},
                         {s.front + 0.02f, 0.7f},
                         {s.front - 0.15f, 1.0f},
                         {1.95f, 1.12f},
                         {1.25f, 2.08f},
                         {1.05f, 2.22f},
                         {s.rear + 0.05f, 2.22f},
                         {s.rear, 2.1f},
                         {s.rear, s.ground + 0.06f}};
        AppendUnderside(shell, s);
        body.color = v.paint;
        AddProfile(body, shell, w, 0.f, 0.13f);
        AddPane(glass, {1.95f, 1.12f}, {1.25f, 2.08f}, w - 0.34f);
        const Outline door = {{1.85f, 1.25f}, {1.3f, 2.0f}, {0.55f, 2.0f}, {0.55f, 1.25f}};
        AddProfile(glass, door, w + 0.012f);
        body.color = v.accent;
        const Outline band = {
            {0.4f, 1.2f}, {s.rear + 0.2f, 1.2f}, {s.rear + 0.2f, 0.95f}, {0.4f, 0.95f}};
        AddProfile(body, band, w + 0.012f);
        // Two cylinders laid along x make a ring on both flanks: this one stands 0.008 out of the
        // side, and the smaller one in the body's paint stands 0.01 out and covers its middle.
        body.AddCylinder(0.28f, 0.28f, w + 0.016f, 16,
                         Placement::At({0.f, 1.6f, -0.9f}, {0.f, 0.f, 90.f}));
        body.color = v.paint;
        body.AddCylinder(0.17f, 0.17f, w + 0.02f, 16,
                         Placement::At({0.f, 1.6f, -0.9f}, {0.f, 0.f, 90.f}));
        body.color = p::kCharcoal;
        for (float side : {-1.f, 1.f})
            body.AddBox({0.12f, 0.18f, 0.08f},
                        Placement::At({side * (w * 0.5f + 0.06f), 1.45f, 1.75f}));
        body.AddBox({0.02f, 1.7f, 0.02f}, Placement::At({0.f, 1.2f, s.rear - 0.005f}));
        AddCommonFront(body, lights, s, 0.82f, 0.66f, {0.3f, 0.14f, 0.05f});
        break;
    }
    case VehicleKind::Lorry: {
        const float cabRear = 2.0f;
        Outline cab = {
            {s.front, s.ground + 0.1f}, {s.front + 0.03f, 1.3f}, {s.front - 0.1f, 2.75f},
            {s.front - 0.6f, 3.0f},     {cabRear, 3.0f},         {cabRear, s.ground + 0.2f}};
        // The cab's underside ends at its own back wall, so a copy gets that as its rear and keeps
        // the front axle alone. With the full layout the arches at z -2.1 and -3.3 would be cut
        // into the cab's outline.
        Layout cabLayout = s;
        cabLayout.rear = cabRear;
        cabLayout.wheels = {s.wheels.front()};
        AppendUnderside(cab, cabLayout);
        body.color = v.paint;
        AddProfile(body, cab, w - 0.05f, 0.f, 0.16f);
        AddPane(glass, {s.front + 0.03f, 1.75f}, {s.front - 0.1f, 2.75f}, w - 0.45f, 0.04f);
        const Outline door = {
            {s.front - 0.25f, 1.75f}, {s.front - 0.3f, 2.65f}, {3.1f, 2.65f}, {3.1f, 1.75f}};
        AddProfile(glass, door, w - 0.04f);
        body.color = p::kSnow;
        body.AddBox({0.9f, 0.22f, 0.04f},
                    Placement::At({0.f, 3.05f, s.front - 0.5f}, {15.f, 0.f, 0.f}));
        // Cargo box in the accent (usually white) with the company's paint as a band.
        const float boxFront = cabRear - 0.15f, boxRear = s.rear;
        body.color = v.accent;
        const Outline box = {
            {boxFront, 0.95f}, {boxFront, 3.5f}, {boxRear, 3.5f}, {boxRear, 0.95f}};
        AddProfile(body, box, w, 0.f, 0.06f);
        body.color = v.paint;
        const Outline band = {{boxFront - 0.3f, 2.55f},
                              {boxRear + 0.3f, 2.55f},
                              {boxRear + 0.3f, 1.55f},
                              {boxFront - 0.3f, 1.55f}};
        AddProfile(body, band, w + 0.012f);
        body.color = p::kCharcoal;
        // The chassis beam, from z -4 to 4 under cab and box. It reaches 0.5 to each side and so
        // passes between the dual tyres, whose inner edges are at 1.225 - 0.28 - 0.25 = 0.695.
        body.AddBox({1.0f, 0.3f, s.front - s.rear - 0.6f},
                    Placement::At({0.f, 0.72f, (s.front + s.rear) * 0.5f}));
        for (float side : {-1.f, 1.f}) {
            body.AddBox({0.04f, 0.06f, 2.4f},
                        Placement::At({side * (w * 0.5f - 0.05f), 0.7f, 0.05f}));
            body.AddBox({0.04f, 0.06f, 2.4f},
                        Placement::At({side * (w * 0.5f - 0.05f), 0.55f, 0.05f}));
            body.AddBox({0.3f, 0.4f, 0.5f}, Placement::At({side * (w * 0.5f - 0.2f), 0.85f, 1.4f}));
        }
        body.color = p::kSteel;
        for (float side : {-1.f, 1.f})
            body.AddBox({0.02f, 2.4f, 0.03f}, Placement::At({side * 0.02f, 2.2f, boxRear - 0.01f}));
        AddCommonFront(body, lights, s, 0.95f, 0.85f, {0.3f, 0.16f, 0.05f});
        lights.color = p::kIndicator;
        for (float side : {-1.f, 1.f})
            lights.AddBox({0.08f, 0.08f, 0.04f},
                          Placement::At({side * (w * 0.5f - 0.1f), 3.45f, boxRear - 0.02f}));
        break;
    }
    case VehicleKind::Bus: {
        Outline shell = {{s.front, s.ground + 0.05f}, {s.front + 0.03f, 1.2f},
                         {s.front - 0.02f, 2.85f},    {s.front - 0.25f, 3.12f},
                         {s.rear + 0.15f, 3.12f},     {s.rear, 2.9f},
                         {s.rear, s.ground + 0.05f}};
        AppendUnderside(shell, s);
        body.color = v.paint;
        AddProfile(body, shell, w, 0.f, 0.16f);
        body.color = v.accent;
        const Outline skirt = {{s.front - 0.1f, 0.95f},
                               {s.rear + 0.1f, 0.95f},
                               {s.rear + 0.1f, 0.75f},
                               {s.front - 0.1f, 0.75f}};
        AddProfile(body, skirt, w + 0.012f);
        // One long window band; the pillars are drawn over it in the paint.
        const Outline band = {{s.front - 0.35f, 1.45f},
                              {s.front - 0.35f, 2.7f},
                              {s.rear + 0.3f, 2.7f},
                              {s.rear + 0.3f, 1.45f}};
        AddProfile(glass, band, w + 0.012f);
        body.color = v.paint;
        // Starts at 5.55 - 1.6 = 3.95 and steps back to -4.15, seven pillars in all; the next,
        // -5.5, fails the test. The first stands just behind the door, which ends at z 4.15.
        for (float z = s.front - 1.6f; z > s.rear + 0.5f; z -= 1.35f)
            body.AddBox({w + 0.03f, 1.3f, 0.1f}, Placement::At({0.f, 2.07f, z}));
        AddPane(glass, {s.front + 0.03f, 1.25f}, {s.front - 0.02f, 2.85f}, w - 0.3f, 0.05f);
        const Outline door = {{s.front - 0.5f, 0.5f},
                              {s.front - 0.5f, 2.6f},
                              {s.front - 1.4f, 2.6f},
                              {s.front - 1.4f, 0.5f}};
        // Overlaps the window band, so it is 0.002 wider to keep the two panes out of the same
        // plane.
        AddProfile(glass, door, w + 0.014f, 0.f);
        body.color = p::kSteel;
        body.AddBox({1.4f, 0.25f, 2.4f}, Placement::At({0.f, 3.22f, -1.f}));
        lights.color = p::kIndicator;
        lights.AddBox({1.4f, 0.2f, 0.03f}, Placement::At({0.f, 2.98f, s.front - 0.02f}));
        AddCommonFront(body, lights, s, 0.85f, 0.9f, {0.3f, 0.14f, 0.05f});
        break;
    }
    case VehicleKind::Pickup: {
        const float belt = 1.12f;
        Outline lower = {{s.front, s.ground + 0.1f}, {s.front + 0.02f, 0.85f},
                         {s.front - 0.1f, 1.05f},    {0.95f, belt},
                         {s.rear + 0.02f, belt},     {s.rear, s.ground + 0.1f}};
        AppendUnderside(lower, s);
        body.color = v.paint;
        AddProfile(body, lower, w, 0.f, 0.15f);
        const Outline cabin = {
            {0.98f, belt - 0.03f}, {0.36f, 1.82f}, {-0.55f, 1.84f}, {-0.66f, belt - 0.03f}};
        const float cw = w - 0.12f;
        AddProfile(body, cabin, cw, 0.f, 0.1f);
        AddPane(glass, cabin[0], cabin[1], cw - 0.24f);
        AddSideWindows(glass, cabin, cw, 0.1f, belt, {});
        body.color = p::kInk;
        // The load bed is not hollow: a dark slab on the flat top stands for it, from z -2.45 to
        // -0.8, so 1.65 long with its centre at -1.625.
        body.AddBox({w - 0.26f, 0.04f, -0.8f - (s.rear + 0.15f)},
                    Placement::At({0.f, belt + 0.005f, (-0.8f + s.rear + 0.15f) * 0.5f}));
        body.color = v.accent;
        const Outline stripe = {{s.front - 0.1f, 0.78f},
                                {s.rear + 0.1f, 0.78f},
                                {s.rear + 0.1f, 0.7f},
                                {s.front - 0.1f, 0.7f}};
        AddProfile(body, stripe, w + 0.012f);
        body.color = p::kSteel;
        for (float side : {-1.f, 1.f})
            AddTube(body, {side * (w * 0.5f - 0.1f), belt + 0.25f, -0.75f},
                    {side * (w * 0.5f - 0.1f), belt + 0.25f, s.rear + 0.25f}, 0.025f, 6);
        AddCommonFront(body, lights, s, 0.9f, 0.62f, {0.3f, 0.14f, 0.05f});
        break;
    }
    }
    // The order must match the fields of CarMeshes; all three have the same type, so a swap would
    // still compile.
    return {body.Build(true), glass.Build(true), lights.Build(true)};
}

// Builds the wheel round its own centre with the axle along x, so the part can be placed at hub
// height and spun in place.
std::shared_ptr<Mesh> CarWheel(float radius, bool dual) {
    MeshBuilder b;
    const float tube = radius * 0.32f;
    b.color = p::kInk;
    const float width = dual ? 0.5f : 0.26f;
    for (float x : dual ? std::vector<float>{-0.13f, 0.13f} : std::vector<float>{0.f}) {
        // The outer radius is (radius - tube) + tube, so the tyre just touches the ground. The
        // torus's axis is its local y until the turn about z, so the y scale sets the tyre's
        // width: at radius 0.32 the tube is 0.1024 and a single tyre is stretched by 0.13 / 0.1024
        // = 1.27.
        b.AddTorus(radius - tube, tube, 20, 6,
                   Placement::At({x, 0.f, 0.f}, {0.f, 0.f, 90.f},
                                 {1.f, (dual ? 0.12f : width * 0.5f) / tube, 1.f}));
        // Closes the tyre's hole. The hole ends at radius - 2 * tube, so this larger disc has its
        // edge buried in the tyre.
        b.AddCylinder(radius - tube * 1.2f, radius - tube * 1.2f, dual ? 0.2f : 0.2f, 16,
                      Placement::At({x, 0.f, 0.f}, {0.f, 0.f, 90.f}));
    }
    b.color = p::kSteel;
    b.AddCylinder(radius * 0.48f, radius * 0.48f, width * 0.9f, 12,
                  Placement::At({}, {0.f, 0.f, 90.f}));
    b.color = p::kGraphite;
    b.AddCylinder(radius * 0.16f, radius * 0.16f, width * 0.95f, 8,
                  Placement::At({}, {0.f, 0.f, 90.f}));
    return b.Build(true);
}

} // namespace

engine::Vector3 VehicleSize(VehicleKind kind) {
    const Layout s = LayoutOf(kind);
    float height = 1.46f;
    switch (kind) {
    case VehicleKind::Hatchback:
        height = 1.46f;
        break;
    case VehicleKind::Sedan:
        height = 1.42f;
        break;
    case VehicleKind::Van:
        height = 2.22f;
        break;
    case VehicleKind::Lorry:
        height = 3.5f;
        break;
    case VehicleKind::Bus:
        height = 3.35f;
        break;
    case VehicleKind::Pickup:
        height = 1.84f;
        break;
    }
    return {s.width + 0.3f, height, s.front - s.rear + 0.1f};
}

// Compares whole paths row by row. An unknown path raises no error and counts as a sedan.
VehicleKind VehicleKindOf(std::string_view path) {
    for (const Variant& v : kVariants)
        if (v.path == path) return v.kind;
    return VehicleKind::Sedan;
}

// Each factory shares ownership of the surfaces, which must not be null by the time a prefab is
// made.
void RegisterTraffic(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces) {
    for (const Variant& v : kVariants) {
        const Layout layout = LayoutOf(v.kind);
        // Capturing by reference works because v names an element of the static table, which
        // outlives the loop; layout is local to the loop and is copied instead.
        auto lazy = MakeLazy<CarMeshes>([&v] { return BuildCar(v); });
        auto lazyWheels = MakeLazy<std::vector<std::shared_ptr<Mesh>>>([layout] {
            std::vector<std::shared_ptr<Mesh>> wheels;
            for (const Wheel& w : layout.wheels)
                wheels.push_back(CarWheel(w.radius, w.dual));
            return wheels;
        });
        engine.resources().Register(std::string(v.path), [lazy, lazyWheels, layout, surfaces,
                                                          kind = v.kind](GameObject& root) {
            const CarMeshes& meshes = lazy->get();
            const std::vector<std::shared_ptr<Mesh>>& wheels = lazyWheels->get();
            AddPart(root, "Body", meshes.body, surfaces->solid);
            AddPart(root, "Glass", meshes.glass, surfaces->glass);
            AddPart(root, "Lights", meshes.lights, surfaces->glow);
            // The row is the axle's index and the column the side. The index is capped at 2, so a
            // fourth axle would repeat the last pair of names.
            static const char* kNames[3][2] = {
                {"Wheel_FL", "Wheel_FR"}, {"Wheel_RL", "Wheel_RR"}, {"Wheel_RL2", "Wheel_RR2"}};
            for (std::size_t i = 0; i < layout.wheels.size(); ++i) {
                const Wheel& w = layout.wheels[i];
                // Keeps the tyre's outer face 0.03 inside the flank, as a single wheel reaches
                // 0.13 from its centre and a dual one 0.25. On the sedan x = 0.9 - 0.16 = 0.74 and
                // the face is at 0.87.
                const float x = layout.width * 0.5f - (w.dual ? 0.28f : 0.16f);
                for (int side = 0; side < 2; ++side)
                    AddPart(root, kNames[std::min<std::size_t>(i, 2)][side], wheels[i],
                            surfaces->solid, {side == 0 ? -x : x, w.radius, w.z});
            }
            const Vector3 size = VehicleSize(kind);
            AddBlobShadow(root, *surfaces, size.x + 0.3f, size.z + 0.6f);
        });
    }
}

} // namespace content::models
