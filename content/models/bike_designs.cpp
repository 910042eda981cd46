/*
 * Holds the garage's ten bike recipes and turns a recipe into the points where its parts meet.
 * Each factory starts from the defaults in BikeDesign and overwrites what differs, so a field left
 * out keeps the header's value. BikeDesigns() gathers the results once in garage order, and
 * ComputeFrame() derives axles, steering head, swing-arm pivot, grips, pegs and exhaust outlet
 * from the stance fields and the bar and exhaust styles. Bodywork and rider anchors both read
 * those points, so a changed number here moves both together.
 */
#include <cmath>

#include "content/models/bike_design.h"
#include "content/models/palette.h"

namespace content::models {

namespace p = palette;
using engine::Color;
using engine::Vector3;

namespace {

// Sets no stance field, so its proportions are exactly the header defaults; changing a default
// there reshapes this bike first. With rake 24 and head height 0.95 the steering head lands at z =
// 0.71 - 0.63 * tan(24°), about 0.43.
BikeDesign Street() {
    BikeDesign d;
    d.name = "Street";
    d.frame = FrameStyle::Trellis;
    d.engine = EngineStyle::Inline4;
    d.fairing = FairingStyle::Cowl;
    d.headlight = HeadlightStyle::Round;
    d.exhaust = ExhaustStyle::SideCan;
    d.bars = BarStyle::Flat;
    d.seat = SeatStyle::Sport;
    d.wheels = WheelStyle::Cast5;
    d.paint = p::kCobalt;
    d.accent = p::kSnow;
    d.frameColor = p::kRacingRed;
    d.wheelColor = p::kCharcoal;
    d.seatColor = p::kInk;
    d.engineColor = p::kGraphite;
    d.exhaustColor = p::kSteel;
    d.forkColor = p::kGold;
    d.glowAccent = p::kHeadlight;
    return d;
}

// Wheel radii and front tyre stay at the defaults. The underseat exhaust follows the seat, not the
// wheel: seat height 0.84 and seatZ -0.3 put the mouth at y 0.82, z -0.92, which is 0.22 behind
// the rear axle at z -0.70. Moving the seat therefore moves the exhaust too.
BikeDesign Blade() {
    BikeDesign d;
    d.name = "Blade";
    d.wheelbase = 1.40f;
    d.rake = 23.f;
    d.headHeight = 0.9f;
    d.seatHeight = 0.84f;
    d.seatZ = -0.3f;
    d.tankLength = 0.46f;
    d.tankHeight = 0.24f;
    d.tankWidth = 0.42f;
    d.pegHeight = 0.4f;
    d.pegZ = -0.24f;
    d.rearTyre = 0.09f;
    d.frame = FrameStyle::TwinSpar;
    d.engine = EngineStyle::Inline4;
    d.fairing = FairingStyle::Full;
    d.headlight = HeadlightStyle::Twin;
    d.exhaust = ExhaustStyle::Underseat;
    d.bars = BarStyle::ClipOn;
    d.seat = SeatStyle::Sport;
    d.wheels = WheelStyle::Cast3;
    d.paint = p::kRacingRed;
    d.accent = p::kSnow;
    d.frameColor = p::kSteel;
    d.wheelColor = p::kSnow;
    d.seatColor = p::kInk;
    d.engineColor = p::kCharcoal;
    d.exhaustColor = p::kSteel;
    d.forkColor = p::kGold;
    d.glowAccent = p::kHeadlight;
    return d;
}

// Clip-on bars hang below the steering head, so the grips end up at y = 0.93 - 0.03 = 0.90.
// Raising headHeight lifts them by the same amount and changes the rider's reach.
BikeDesign Cafe() {
    BikeDesign d;
    d.name = "Cafe";
    d.wheelbase = 1.46f;
    d.rake = 26.f;
    d.headHeight = 0.93f;
    d.seatHeight = 0.8f;
    d.seatZ = -0.3f;
    d.tankLength = 0.62f;
    d.tankHeight = 0.22f;
    d.tankWidth = 0.36f;
    d.pegZ = -0.28f;
    d.pegHeight = 0.38f;
    d.frontTyre = 0.055f;
    d.rearTyre = 0.065f;
    d.frame = FrameStyle::Cradle;
    d.engine = EngineStyle::Single;
    d.fairing = FairingStyle::None;
    d.headlight = HeadlightStyle::Round;
    d.exhaust = ExhaustStyle::Megaphone;
    d.bars = BarStyle::ClipOn;
    d.seat = SeatStyle::Hump;
    d.wheels = WheelStyle::Wire;
    d.paint = p::kRacingGreen;
    d.accent = p::kCream;
    d.frameColor = p::kInk;
    d.wheelColor = p::kChrome;
    d.seatColor = Color::Hex(0x5a3a26);
    d.engineColor = p::kSteel;
    d.exhaustColor = p::kChrome;
    d.forkColor = p::kChrome;
    d.glowAccent = p::kHeadlight;
    return d;
}

// The pegs sit ahead of the origin while the seat is behind it: pegZ 0.32 against seatZ -0.32 puts
// the feet 0.64 in front of the hips. The wheelbase of 1.68 is also long enough to reach the
// swing-arm limit in ComputeFrame.
BikeDesign Cruiser() {
    BikeDesign d;
    d.name = "Cruiser";
    d.wheelbase = 1.68f;
    d.frontRadius = 0.33f;
    d.rearRadius = 0.33f;
    d.frontTyre = 0.075f;
    d.rearTyre = 0.12f;
    d.rake = 32.f;
    d.headHeight = 0.98f;
    d.seatHeight = 0.68f;
    d.seatZ = -0.32f;
    d.tankLength = 0.56f;
    d.tankHeight = 0.24f;
    d.tankWidth = 0.44f;
    d.pegHeight = 0.34f;
    d.pegZ = 0.32f;
    d.frame = FrameStyle::Cradle;
    d.engine = EngineStyle::VTwin;
    d.fairing = FairingStyle::None;
    d.headlight = HeadlightStyle::Round;
    d.exhaust = ExhaustStyle::TwinLow;
    d.bars = BarStyle::Wide;
    d.seat = SeatStyle::Stepped;
    d.wheels = WheelStyle::Disc;
    d.paint = p::kCharcoal;
    d.accent = p::kGold;
    d.frameColor = p::kInk;
    d.wheelColor = p::kChrome;
    d.seatColor = Color::Hex(0x3b2a20);
    d.engineColor = p::kChrome;
    d.exhaustColor = p::kChrome;
    d.forkColor = p::kChrome;
    d.glowAccent = p::kHeadlight;
    return d;
}

// The wheels differ in size, so the axles sit at different heights, 0.36 in front and 0.34 behind,
// and both tyres still touch y = 0. The high exhaust hangs 0.04 under the seat, at y 0.90, so
// seatHeight controls it.
BikeDesign Enduro() {
    BikeDesign d;
    d.name = "Enduro";
    d.wheelbase = 1.48f;
    d.frontRadius = 0.36f;
    d.rearRadius = 0.34f;
    d.frontTyre = 0.05f;
    d.rearTyre = 0.065f;
    d.rake = 27.f;
    d.headHeight = 1.08f;
    d.seatHeight = 0.94f;
    d.seatZ = -0.2f;
    d.tankLength = 0.4f;
    d.tankHeight = 0.2f;
    d.tankWidth = 0.34f;
    d.pegHeight = 0.42f;
    d.pegZ = -0.12f;
    d.frame = FrameStyle::Cradle;
    d.engine = EngineStyle::Single;
    d.fairing = FairingStyle::None;
    d.headlight = HeadlightStyle::Slit;
    d.exhaust = ExhaustStyle::HighPipe;
    d.bars = BarStyle::Flat;
    d.seat = SeatStyle::Long;
    d.wheels = WheelStyle::Wire;
    d.highFender = true;
    d.knobbly = true;
    d.numberBoard = true;
    d.paint = p::kSunsetOrange;
    d.accent = p::kSnow;
    d.frameColor = p::kCharcoal;
    d.wheelColor = p::kInk;
    d.seatColor = p::kInk;
    d.engineColor = p::kGraphite;
    d.exhaustColor = p::kSteel;
    d.forkColor = p::kSunsetOrange;
    d.glowAccent = p::kHeadlight;
    return d;
}

// pegHeight is left at the default 0.36. The wheelbase of 1.56 gives a swing arm of 0.593, just
// under the 0.6 cap; from about 1.58 upwards a longer wheelbase no longer lengthens the arm.
BikeDesign Tourer() {
    BikeDesign d;
    d.name = "Tourer";
    d.wheelbase = 1.56f;
    d.frontRadius = 0.33f;
    d.rearRadius = 0.33f;
    d.frontTyre = 0.065f;
    d.rearTyre = 0.09f;
    d.rake = 26.f;
    d.headHeight = 0.98f;
    d.seatHeight = 0.82f;
    d.seatZ = -0.26f;
    d.tankLength = 0.5f;
    d.tankHeight = 0.26f;
    d.tankWidth = 0.48f;
    d.pegZ = -0.14f;
    d.frame = FrameStyle::TwinSpar;
    d.engine = EngineStyle::Inline4;
    d.fairing = FairingStyle::Tourer;
    d.headlight = HeadlightStyle::Stacked;
    d.exhaust = ExhaustStyle::SideCan;
    d.bars = BarStyle::Touring;
    d.seat = SeatStyle::Touring;
    d.wheels = WheelStyle::Cast5;
    d.panniers = true;
    d.topBox = true;
    d.paint = p::kSilverPaint;
    d.accent = p::kNavy;
    d.frameColor = p::kGraphite;
    d.wheelColor = p::kGraphite;
    d.seatColor = p::kInk;
    d.engineColor = p::kGraphite;
    d.exhaustColor = p::kChrome;
    d.forkColor = p::kCharcoal;
    d.glowAccent = p::kHeadlight;
    return d;
}

// Rake does most of the work here: at 38 degrees the fork covers 0.65 * tan(38°), about 0.51,
// along z between head and axle. That leaves the head near z 0.42 although the front axle is at
// 0.93. Reducing the rake alone would push the head and the grips forward.
BikeDesign Chopper() {
    BikeDesign d;
    d.name = "Chopper";
    d.wheelbase = 1.86f;
    d.frontRadius = 0.37f;
    d.rearRadius = 0.33f;
    d.frontTyre = 0.045f;
    d.rearTyre = 0.12f;
    d.rake = 38.f;
    d.headHeight = 1.02f;
    d.seatHeight = 0.66f;
    d.seatZ = -0.42f;
    d.tankLength = 0.42f;
    d.tankHeight = 0.22f;
    d.tankWidth = 0.3f;
    d.pegHeight = 0.32f;
    d.pegZ = 0.28f;
    d.frame = FrameStyle::Cradle;
    d.engine = EngineStyle::VTwin;
    d.fairing = FairingStyle::None;
    d.headlight = HeadlightStyle::Round;
    d.exhaust = ExhaustStyle::TwinUpswept;
    d.bars = BarStyle::Ape;
    d.seat = SeatStyle::Stepped;
    d.wheels = WheelStyle::Wire;
    d.sissyBar = true;
    d.paint = p::kViolet;
    d.accent = p::kMagenta;
    d.frameColor = p::kChrome;
    d.wheelColor = p::kChrome;
    d.seatColor = p::kInk;
    d.engineColor = p::kChrome;
    d.exhaustColor = p::kChrome;
    d.forkColor = p::kChrome;
    d.glowAccent = p::kHeadlight;
    return d;
}

// The pegs are low and ahead of the seat, 0.34 in front of it, leaving the feet forward. With a
// rear radius of 0.27 the side exhaust comes out at y = 0.27 + 0.26 = 0.53.
BikeDesign Scooter() {
    BikeDesign d;
    d.name = "Scooter";
    d.wheelbase = 1.32f;
    d.frontRadius = 0.27f;
    d.rearRadius = 0.27f;
    d.frontTyre = 0.065f;
    d.rearTyre = 0.075f;
    d.rake = 27.f;
    d.headHeight = 1.0f;
    d.seatHeight = 0.78f;
    d.seatZ = -0.22f;
    d.tankLength = 0.3f;
    d.tankHeight = 0.2f;
    d.tankWidth = 0.4f;
    d.pegHeight = 0.3f;
    d.pegZ = 0.12f;
    d.frame = FrameStyle::Backbone;
    d.engine = EngineStyle::Scooter;
    d.fairing = FairingStyle::Shield;
    d.headlight = HeadlightStyle::Twin;
    d.exhaust = ExhaustStyle::SideCan;
    d.bars = BarStyle::Flat;
    d.seat = SeatStyle::Long;
    d.wheels = WheelStyle::Cast5;
    d.topBox = true;
    d.paint = p::kAmber;
    d.accent = p::kBone;
    d.frameColor = p::kCharcoal;
    d.wheelColor = p::kCharcoal;
    d.seatColor = Color::Hex(0x4a3328);
    d.engineColor = p::kGraphite;
    d.exhaustColor = p::kSteel;
    d.forkColor = p::kCharcoal;
    d.glowAccent = p::kHeadlight;
    return d;
}

// The one design whose glowAccent is not the shared headlight colour. Rake accepts fractions, as
// it is a plain angle in degrees.
BikeDesign Hyper() {
    BikeDesign d;
    d.name = "Hyper";
    d.wheelbase = 1.44f;
    d.rake = 23.5f;
    d.headHeight = 0.9f;
    d.seatHeight = 0.85f;
    d.seatZ = -0.3f;
    d.tankLength = 0.48f;
    d.tankHeight = 0.26f;
    d.tankWidth = 0.44f;
    d.pegHeight = 0.42f;
    d.pegZ = -0.26f;
    d.rearTyre = 0.1f;
    d.frame = FrameStyle::TwinSpar;
    d.engine = EngineStyle::Inline4;
    d.fairing = FairingStyle::Hyper;
    d.headlight = HeadlightStyle::Slit;
    d.exhaust = ExhaustStyle::SideCan;
    d.bars = BarStyle::ClipOn;
    d.seat = SeatStyle::Sport;
    d.wheels = WheelStyle::Cast3;
    d.winglets = true;
    d.paint = p::kInk;
    d.accent = p::kLime;
    d.frameColor = p::kCharcoal;
    d.wheelColor = p::kLime;
    d.seatColor = p::kCharcoal;
    d.engineColor = p::kCharcoal;
    d.exhaustColor = p::kGraphite;
    d.forkColor = p::kInk;
    d.glowAccent = Color::Hex(0xc6ff5a);
    return d;
}

// Some values, such as the wheelbase of 1.42, repeat the header default; writing them out pins
// them, so a later change of the default leaves this bike alone.
BikeDesign Classic() {
    BikeDesign d;
    d.name = "Classic";
    d.wheelbase = 1.42f;
    d.frontRadius = 0.34f;
    d.rearRadius = 0.34f;
    d.frontTyre = 0.055f;
    d.rearTyre = 0.07f;
    d.rake = 25.f;
    d.headHeight = 0.92f;
    d.seatHeight = 0.82f;
    d.seatZ = -0.3f;
    d.tankLength = 0.55f;
    d.tankHeight = 0.24f;
    d.tankWidth = 0.4f;
    d.pegHeight = 0.38f;
    d.pegZ = -0.26f;
    d.frame = FrameStyle::Cradle;
    d.engine = EngineStyle::Inline4;
    d.fairing = FairingStyle::Bubble;
    d.headlight = HeadlightStyle::Round;
    d.exhaust = ExhaustStyle::Megaphone;
    d.bars = BarStyle::ClipOn;
    d.seat = SeatStyle::Hump;
    d.wheels = WheelStyle::Wire;
    d.numberBoard = true;
    d.paint = p::kSky;
    d.accent = p::kSnow;
    d.frameColor = p::kNavy;
    d.wheelColor = p::kGold;
    d.seatColor = p::kInk;
    d.engineColor = p::kSteel;
    d.exhaustColor = p::kChrome;
    d.forkColor = p::kChrome;
    d.glowAccent = p::kHeadlight;
    return d;
}

} // namespace

// The list is built on the first call and lives until the program ends, so references and pointers
// to its elements stay valid; RegisterBikes relies on this. A design's index selects its entry in
// paths::kBikes, so both lists must be reordered together.
const std::vector<BikeDesign>& BikeDesigns() {
    // Garage order: from the starter scooter up to the hyperbike.
    static const std::vector<BikeDesign> designs = {Scooter(), Enduro(),  Cafe(),  Street(),
                                                    Classic(), Cruiser(), Blade(), Hyper(),
                                                    Tourer(),  Chopper()};
    return designs;
}

// Pure function of the design: equal input gives equal points, which lets the mesh builder and the
// anchor code each call it and still agree.
BikeFrame ComputeFrame(const BikeDesign& d) {
    BikeFrame f;
    // An axle as high as its wheel's outer radius makes the tyre just touch the ground at y = 0.
    f.frontAxle = {0.f, d.frontRadius, d.wheelbase * 0.5f};
    f.rearAxle = {0.f, d.rearRadius, -d.wheelbase * 0.5f};
    const float rake = d.rake * engine::Mathf::Deg2Rad;
    // Walks back from the front axle along the rake line up to head height. The fork is a straight
    // line through the axle with no offset, so a larger rake or a higher head moves the head
    // rearwards.
    f.head = {0.f, d.headHeight, f.frontAxle.z - (d.headHeight - d.frontRadius) * std::tan(rake)};
    f.forkDir = (glm::vec3(f.frontAxle) - glm::vec3(f.head));
    // Needs headHeight to differ from frontRadius, otherwise head and axle coincide and there is
    // no direction to normalise. For Street the result is about (0, -0.91, 0.41).
    f.forkDir = f.forkDir.normalized();
    // Arm length grows with the wheelbase but stops at 0.6: 1.42 gives 0.54, while 1.86 would give
    // 0.71 and is cut to 0.6.
    const float arm = std::min(0.6f, d.wheelbase * 0.38f);
    f.pivot = {0.f, d.rearRadius + 0.13f, f.rearAxle.z + arm};
    f.seat = {0.f, d.seatHeight, d.seatZ};

    // Grips are offsets from the steering head, so f.head must be set before this point. Only the
    // +x side is stored; the left one is mirrored later. The switch has no default, so a new bar
    // style needs its own case to get a grip position.
    const Vector3& h = f.head;
    switch (d.bars) {
    case BarStyle::ClipOn:
        f.rightGrip = {0.3f, h.y - 0.03f, h.z - 0.1f};
        break;
    case BarStyle::Flat:
        f.rightGrip = {0.36f, h.y + 0.1f, h.z - 0.17f};
        break;
    case BarStyle::Wide:
        f.rightGrip = {0.42f, h.y + 0.12f, h.z - 0.3f};
        break;
    case BarStyle::Ape:
        f.rightGrip = {0.36f, h.y + 0.26f, h.z - 0.24f};
        break;
    case BarStyle::Touring:
        f.rightGrip = {0.34f, h.y + 0.1f, h.z - 0.24f};
        break;
    }
    f.rightPeg = {0.21f, d.pegHeight, d.pegZ};

    // Most mouths are placed relative to the rear axle, so they follow wheelbase and wheel size;
    // the underseat one hangs off the seat instead. As with the bars, a new style needs its own
    // case.
    const float rz = f.rearAxle.z;
    switch (d.exhaust) {
    case ExhaustStyle::SideCan:
        f.exhaustMouth = {0.21f, d.rearRadius + 0.26f, rz - 0.06f};
        // The y part sets the upward tilt against one unit backwards: 0.3 is roughly 17 degrees.
        // Normalising matters because callers multiply this vector by a distance.
        f.exhaustDir = Vector3(0.f, 0.3f, -1.f).normalized();
        break;
    case ExhaustStyle::Underseat:
        f.exhaustMouth = {0.f, d.seatHeight - 0.02f, d.seatZ - 0.62f};
        f.exhaustDir = Vector3(0.f, 0.2f, -1.f).normalized();
        break;
    case ExhaustStyle::TwinUpswept:
        f.exhaustMouth = {0.22f, d.rearRadius + 0.14f, rz - 0.16f};
        f.exhaustDir = Vector3(0.f, 0.25f, -1.f).normalized();
        break;
    case ExhaustStyle::TwinLow:
        // The height is fixed at 0.3 and ignores the wheel radius, unlike the other axle-based
        // styles.
        f.exhaustMouth = {0.21f, 0.3f, rz - 0.28f};
        f.exhaustDir = Vector3(0.f, 0.05f, -1.f).normalized();
        break;
    case ExhaustStyle::HighPipe:
        f.exhaustMouth = {0.17f, d.seatHeight - 0.04f, rz - 0.02f};
        f.exhaustDir = Vector3(0.f, 0.15f, -1.f).normalized();
        break;
    case ExhaustStyle::Megaphone:
        f.exhaustMouth = {0.2f, d.rearRadius + 0.14f, rz - 0.14f};
        f.exhaustDir = Vector3(0.f, 0.12f, -1.f).normalized();
        break;
    }
    return f;
}

} // namespace content::models
