#pragma once
// The templates a race scene hands to the game code: the traffic cars (a model with a rigid
// body, a solid hull and the pass zone), the fuel can with its trigger, the road's lane path
// with its centre points, the lane marker, and the finish line with its distance board and the
// two objects the run-out places ahead of it. Each is a registered prefab, since the game copies
// them by rebuilding their template.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace content::race {

namespace templates {
inline constexpr std::string_view kFinishLine = "Prefabs/Race/FinishLine";
inline constexpr std::string_view kFuelCan = "Prefabs/Race/FuelCan";
inline constexpr std::string_view kLanePath = "Prefabs/Race/LanePath";
inline constexpr std::string_view kLaneMarker = "Prefabs/Race/LaneMarker";
inline constexpr std::string_view kTrafficPrefix = "Prefabs/Race/Traffic/";
} // namespace templates

/// The race template of a traffic model of paths::kTraffic ("Prefabs/Traffic/Van_White" gives
/// "Prefabs/Race/Traffic/Van_White").
std::string TrafficCarPath(std::string_view modelPath);

/// A car template's parts: its root carries the rigid body and the pass zone (the trigger the
/// bike drive detects, where the car's controller goes), "Hull" the solid box the rider crashes
/// on; both are tagged "enemy".
inline constexpr std::string_view kCarHull = "Hull";
/// Across the car and the lane on either side, so a bike squeezing past counts as passing.
inline constexpr float kPassZoneReach = 3.f;

/// The fuel can's trigger (the can is centred on its origin).
inline const engine::Vector3 kFuelTrigger{1.6f, 1.8f, 1.4f};

/// A lane path's centre points along a road piece, evenly spaced so the spacing carries on into
/// the next piece: point k at z = -length/2 + spacing·(k + ½).
inline constexpr int kLanePoints = 8;
inline constexpr float kLanePathHalfWidth = 6.f; ///< `road_width`: four lanes over 12 units
inline constexpr int kLaneCount = 4;             ///< `road_number`

/// What the finish line holds, by name: `end`'s references.
struct FinishLineParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* plane = nullptr; ///< the distance board template; first child "Text"
    engine::GameObject* start1 = nullptr;
    engine::GameObject* start2 = nullptr;
};
inline constexpr std::string_view kFinishBoard = "Templates/plane";
inline constexpr std::string_view kFinishStart1 = "start1";
inline constexpr std::string_view kFinishStart2 = "start2";
/// The named parts of a finish line built from its template.
FinishLineParts FindFinishLineParts(engine::GameObject& root);

/// Registers every race template (traffic for every model of paths::kTraffic).
void RegisterRaceTemplates(engine::Engine& engine);

} // namespace content::race
