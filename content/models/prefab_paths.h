#pragma once
// Where the art lives: the template paths content registers and game code loads, and the names
// of the children game code looks up inside them. Game code finds templates through Resources by
// these paths (it cannot include content), so a path changes here and in the tables together.
#include <array>
#include <string>
#include <string_view>

namespace content::paths {

// ---- Bikes -------------------------------------------------------------------------------
// One model per design, in garage order. Each bike row of Datas/CarData names one of these in
// its Modelurl column; the model registered at that path is the design at the row's position.
inline constexpr std::array<std::string_view, 10> kBikes = {
    "Prefabs/Bikes/bike_01", "Prefabs/Bikes/bike_02", "Prefabs/Bikes/bike_03",
    "Prefabs/Bikes/bike_04", "Prefabs/Bikes/bike_05", "Prefabs/Bikes/bike_06",
    "Prefabs/Bikes/bike_07", "Prefabs/Bikes/bike_08", "Prefabs/Bikes/bike_09",
    "Prefabs/Bikes/bike_10",
};

/// Children of every bike model root. The race turns child 1 and child 2 as the wheels.
namespace bike {
inline constexpr int kBodyChild = 0;
inline constexpr int kFrontWheelChild = 1;
inline constexpr int kRearWheelChild = 2;
inline constexpr std::string_view kBody = "Body";
inline constexpr std::string_view kFrontWheel = "FrontWheel";
inline constexpr std::string_view kRearWheel = "RearWheel";
// Anchors (empty transforms, direct children of the root), named as the bike's data calls them.
inline constexpr std::string_view kBoostFlame = "fairtrans"; ///< boost flame, at the exhaust mouth
inline constexpr std::string_view kExhaust = "tail";         ///< exhaust smoke and speed trail
inline constexpr std::string_view kSeat = "pigu";            ///< where the rider's seat point goes
inline constexpr std::string_view kRightGrip = "rightHand";  ///< +x side; forward = along the bar
inline constexpr std::string_view kLeftGrip = "leftHand";    ///< -x side
inline constexpr std::string_view kRightPeg = "rightFoot";
inline constexpr std::string_view kLeftPeg = "leftFoot";
inline constexpr std::string_view kLeftFootGround = "leftFoot_state"; ///< left foot down at a stop
} // namespace bike

// ---- Rider -------------------------------------------------------------------------------
inline constexpr std::string_view kRider = "Prefabs/Rider";

/// The rider's joints. Every part is a transform whose origin is the joint it turns about, so
/// IK can pose it and each part can take a rigid body and a capsule for a ragdoll. The tree:
/// Hips > Spine > Head; Spine > UpperArm_* > LowerArm_* > Hand_*; Hips > UpperLeg_* > LowerLeg_*
/// > Foot_*. Limbs hang along their local -y in the rest pose.
namespace rider {
inline constexpr std::string_view kHips = "Hips";
inline constexpr std::string_view kSpine = "Spine";
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kUpperArmL = "UpperArm_L";
inline constexpr std::string_view kLowerArmL = "LowerArm_L";
inline constexpr std::string_view kHandL = "Hand_L";
inline constexpr std::string_view kUpperArmR = "UpperArm_R";
inline constexpr std::string_view kLowerArmR = "LowerArm_R";
inline constexpr std::string_view kHandR = "Hand_R";
inline constexpr std::string_view kUpperLegL = "UpperLeg_L";
inline constexpr std::string_view kLowerLegL = "LowerLeg_L";
inline constexpr std::string_view kFootL = "Foot_L";
inline constexpr std::string_view kUpperLegR = "UpperLeg_R";
inline constexpr std::string_view kLowerLegR = "LowerLeg_R";
inline constexpr std::string_view kFootR = "Foot_R";
inline constexpr std::array<std::string_view, 15> kParts = {
    kHips,  kSpine,     kHead,      kUpperArmL, kLowerArmL, kHandL,     kUpperArmR, kLowerArmR,
    kHandR, kUpperLegL, kLowerLegL, kFootL,     kUpperLegR, kLowerLegR, kFootR,
};
} // namespace rider

// ---- Traffic -----------------------------------------------------------------------------
/// Every traffic car, each kind in several paints. Cars face +z, origin on the ground.
inline constexpr std::array<std::string_view, 18> kTraffic = {
    "Prefabs/Traffic/Hatchback_Red",   "Prefabs/Traffic/Hatchback_Teal",
    "Prefabs/Traffic/Hatchback_Amber", "Prefabs/Traffic/Hatchback_White",
    "Prefabs/Traffic/Sedan_Blue",      "Prefabs/Traffic/Sedan_Silver",
    "Prefabs/Traffic/Sedan_Black",     "Prefabs/Traffic/Sedan_Green",
    "Prefabs/Traffic/Van_White",       "Prefabs/Traffic/Van_Orange",
    "Prefabs/Traffic/Van_Sky",         "Prefabs/Traffic/Lorry_Red",
    "Prefabs/Traffic/Lorry_Blue",      "Prefabs/Traffic/Lorry_Yellow",
    "Prefabs/Traffic/Bus_Yellow",      "Prefabs/Traffic/Bus_Green",
    "Prefabs/Traffic/Pickup_Cream",    "Prefabs/Traffic/Pickup_Violet",
};

// ---- Road and props (the same in every theme) --------------------------------------------
inline constexpr std::string_view kRamp = "Prefabs/Road/Ramp";
inline constexpr std::string_view kFinishArch = "Prefabs/Road/FinishArch";
/// Its first child ("Text") is where the game puts the distance label.
inline constexpr std::string_view kDistanceBoard = "Prefabs/Road/DistanceBoard";
inline constexpr std::string_view kDistanceBoardText = "Text";
inline constexpr std::string_view kCone = "Prefabs/Props/Cone";
inline constexpr std::string_view kBarrier = "Prefabs/Props/Barrier";
inline constexpr std::string_view kWaterBarrier = "Prefabs/Props/WaterBarrier";
/// The fuel can: children "Model", "Glow" (playing glow effect) and "par" (the pick-up burst,
/// not playing until collected).
inline constexpr std::string_view kFuelCan = "Prefabs/Props/FuelCan";
inline constexpr std::string_view kFuelCanBurst = "par";
/// A soft blob shadow for the bike body (the drive moves it onto the ground).
inline constexpr std::string_view kBikeShadow = "Prefabs/Props/BikeShadow";

// ---- Road piece geometry shared by every theme -------------------------------------------
namespace road {
inline constexpr float kPieceLength = 58.f;  ///< along z, one piece of the endless road
inline constexpr float kRunOutLength = 50.f; ///< along z, one run-out piece
inline constexpr float kLaneWidth = 3.f;
inline constexpr int kLanes = 4;
inline constexpr float kHalfWidth = 6.f; ///< asphalt edge to centre
inline constexpr float kWallX = 7.6f;    ///< inner face of the side walls
/// The road surface child of a piece; the road builder never hides it.
inline constexpr std::string_view kSurface = "s12";
} // namespace road

// ---- Themes ------------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 3> kThemes = {"coast", "city", "desert"};
/// The path of a theme's template: ThemePath("coast", kRoadPiece) is
/// "Prefabs/Themes/coast/RoadPiece".
namespace theme {
inline constexpr std::string_view kRoadPiece = "RoadPiece";       ///< bare piece: surface only
inline constexpr std::string_view kDressedPiece = "DressedPiece"; ///< + "0".."3": with scenery
inline constexpr int kDressedVariants = 4;
inline constexpr std::string_view kRunOutPiece = "RunOutPiece";
inline constexpr std::string_view kTree = "Tree";
inline constexpr std::string_view kTallTree = "TallTree";
inline constexpr std::string_view kBush = "Bush";
inline constexpr std::string_view kLamp = "Lamp";
inline constexpr std::string_view kBuilding = "Building";
inline constexpr std::string_view kBuildingB = "Building_B"; ///< two more buildings, for variety
inline constexpr std::string_view kBuildingC = "Building_C";
inline constexpr std::string_view kTallBuilding = "TallBuilding";
inline constexpr std::string_view kHill = "Hill";
inline constexpr std::string_view kSign = "Sign";
inline constexpr std::string_view kBackdrop = "Backdrop";
/// Every single template of a theme (the dressed pieces come on top, one per variant).
inline constexpr std::array<std::string_view, 13> kAll = {
    kRoadPiece, kRunOutPiece, kTree,         kTallTree, kBush, kLamp,     kBuilding,
    kBuildingB, kBuildingC,   kTallBuilding, kHill,     kSign, kBackdrop,
};
} // namespace theme

// ---- Effects (particle systems; none plays on its own unless said) -----------------------
namespace effect {
inline constexpr std::string_view kBoostFlame = "Prefabs/Effects/BoostFlame";
/// Two systems in children "par1" and "par2" whose colour and size follow the boost level.
inline constexpr std::string_view kBoostAura = "Prefabs/Effects/BoostAura";
inline constexpr std::string_view kExhaustSmoke = "Prefabs/Effects/ExhaustSmoke";
inline constexpr std::string_view kSpeedTrail = "Prefabs/Effects/SpeedTrail";
inline constexpr std::string_view kSprintStreaks = "Prefabs/Effects/SprintStreaks";
inline constexpr std::string_view kSparks = "Prefabs/Effects/Sparks";
inline constexpr std::string_view kFire = "Prefabs/Effects/Fire";
inline constexpr std::string_view kWallSparks = "Prefabs/Effects/WallSparks";
inline constexpr std::string_view kRunOutFlame = "Prefabs/Effects/RunOutFlame";
inline constexpr std::string_view kPickupBurst = "Prefabs/Effects/PickupBurst";
inline constexpr std::string_view kRain = "Prefabs/Effects/Rain";
inline constexpr std::string_view kSnow = "Prefabs/Effects/Snow";
inline constexpr std::string_view kFuelGlow = "Prefabs/Effects/FuelGlow"; ///< plays on its own
/// The new-trophy popup's sparks; loops while the popup shows.
inline constexpr std::string_view kCelebration = "Prefabs/Effects/Celebration";
inline constexpr std::array<std::string_view, 14> kAll = {
    kBoostFlame, kBoostAura,   kExhaustSmoke, kSpeedTrail, kSprintStreaks, kSparks,   kFire,
    kWallSparks, kRunOutFlame, kPickupBurst,  kRain,       kSnow,          kFuelGlow, kCelebration,
};
} // namespace effect

// ---- Trophies ----------------------------------------------------------------------------
inline constexpr int kTrophyCount = 36;
/// "Prefabs/Trophies/Trophy00" .. "Trophy35": six shapes, each in six finishes.
inline constexpr std::string_view kTrophyPrefix = "Prefabs/Trophies/Trophy";

/// The template of trophy `index` (0 .. kTrophyCount - 1).
inline std::string TrophyPath(int index) {
    const char digits[3] = {static_cast<char>('0' + index / 10 % 10),
                            static_cast<char>('0' + index % 10), 0};
    return std::string(kTrophyPrefix) + digits;
}

/// "Prefabs/Themes/<theme>/<role>", e.g. ThemePath("coast", theme::kTree).
inline std::string ThemePath(std::string_view themeName, std::string_view role) {
    return "Prefabs/Themes/" + std::string(themeName) + "/" + std::string(role);
}

/// One of the dressed road pieces of a theme (variant 0 .. kDressedVariants - 1).
inline std::string DressedPiecePath(std::string_view themeName, int variant) {
    return ThemePath(themeName, theme::kDressedPiece) + static_cast<char>('0' + variant);
}

} // namespace content::paths
