#pragma once
// The layers of the race scenes beyond the riding ones. The road, its walls, ramps and the
// roadside objects stay on layer 0, the only layer the fuel can's drop ray and the parking ray
// see (mask 1); traffic has a layer of its own so a can dropped over a car lands on the road;
// the cans sit on a layer only the bike body reaches, so neither a car nor the thrown rider
// collects one.
#include <string_view>

namespace engine {
class Engine;
}

namespace content::race {

inline constexpr int kTrafficLayer = 10; ///< traffic cars: their hull and pass zone
inline constexpr int kPickupLayer = 11;  ///< fuel cans' triggers
inline constexpr std::string_view kTrafficLayerName = "Traffic";
inline constexpr std::string_view kPickupLayerName = "Pickup";

/// Names the race layers (and the riding ones, with their tags).
void RegisterRaceLayers(engine::Engine& engine);

/// Sets the collision matrix a race scene needs on the engine's physics world, when it has one:
/// the rider apart from his bike, the cans meeting the bike body alone.
void ApplyRaceLayerMatrix(engine::Engine& engine);

} // namespace content::race
