#pragma once
// A bike described by its parts: the garage's machines differ in frame, engine, tank, seat,
// fairing, bars, exhaust and paint, and share one construction (bike_model.cpp). Lengths are in
// world units (about metres); the model faces +z with its origin on the ground midway between
// the axles.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace content::models {

enum class FrameStyle { Trellis, TwinSpar, Cradle, Backbone };
enum class EngineStyle { Inline4, VTwin, Single, Scooter };
enum class FairingStyle { None, Cowl, Full, Tourer, Bubble, Hyper, Shield };
enum class HeadlightStyle { Round, Twin, Slit, Stacked };
enum class ExhaustStyle { SideCan, Underseat, TwinUpswept, TwinLow, HighPipe, Megaphone };
enum class BarStyle { ClipOn, Flat, Wide, Ape, Touring };
enum class SeatStyle { Sport, Hump, Long, Stepped, Touring };
enum class WheelStyle { Cast5, Cast3, Wire, Disc };

struct BikeDesign {
    std::string name;

    // Stance.
    float wheelbase = 1.42f;
    float frontRadius = 0.32f; ///< outer radius of the front tyre
    float rearRadius = 0.32f;
    float frontTyre = 0.06f; ///< tube radius of the tyre (its half width)
    float rearTyre = 0.08f;
    float rake = 24.f;        ///< fork angle from vertical, degrees
    float headHeight = 0.95f; ///< top of the fork
    float seatHeight = 0.82f;
    float seatZ = -0.25f; ///< where the rider sits, along z
    float tankLength = 0.5f;
    float tankHeight = 0.26f;
    float tankWidth = 0.4f;
    float pegHeight = 0.36f;
    float pegZ = -0.18f;

    FrameStyle frame = FrameStyle::Trellis;
    EngineStyle engine = EngineStyle::Inline4;
    FairingStyle fairing = FairingStyle::None;
    HeadlightStyle headlight = HeadlightStyle::Round;
    ExhaustStyle exhaust = ExhaustStyle::SideCan;
    BarStyle bars = BarStyle::Flat;
    SeatStyle seat = SeatStyle::Sport;
    WheelStyle wheels = WheelStyle::Cast5;

    bool panniers = false;
    bool topBox = false;
    bool numberBoard = false; ///< round racing number boards on the nose and sides
    bool sissyBar = false;
    bool winglets = false;
    bool highFender = false; ///< off-road front fender up under the bars
    bool knobbly = false;    ///< chunky off-road tread blocks

    // Paint.
    engine::Color paint;  ///< tank and bodywork
    engine::Color accent; ///< stripes, panels, trim
    engine::Color frameColor;
    engine::Color wheelColor;
    engine::Color seatColor;
    engine::Color engineColor;
    engine::Color exhaustColor;
    engine::Color forkColor;  ///< upper fork legs
    engine::Color glowAccent; ///< daytime lights and accents drawn with the glow material
};

/// The garage's designs, in the order of paths::kBikes.
const std::vector<BikeDesign>& BikeDesigns();

/// Where the parts of a design meet: shared by the bodywork and the anchors, so the rider's
/// grips and pegs sit exactly on the geometry.
struct BikeFrame {
    engine::Vector3 frontAxle, rearAxle;
    engine::Vector3 head;      ///< steering head (top of the fork, on the centre line)
    engine::Vector3 forkDir;   ///< unit, from the head down to the front axle
    engine::Vector3 pivot;     ///< swing-arm pivot
    engine::Vector3 seat;      ///< seat surface under the rider's hips
    engine::Vector3 rightGrip; ///< +x
    engine::Vector3 rightPeg;  ///< +x
    engine::Vector3 exhaustMouth;
    engine::Vector3 exhaustDir; ///< unit, the way the gases leave
};

BikeFrame ComputeFrame(const BikeDesign& d);

} // namespace content::models
