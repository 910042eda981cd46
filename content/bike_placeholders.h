#pragma once
// Stand-in templates for the bike models named in the bike table's Modelurl column, until the
// real bike templates exist. Each is an empty object named after its path's last segment.
#include <array>
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

/// The Modelurl of every row of Datas/CarData, in table order.
inline constexpr std::array<std::string_view, 8> kBikeModelPaths{
    "Prefabs/Bikes/bike_01", "Prefabs/Bikes/bike_02", "Prefabs/Bikes/bike_03",
    "Prefabs/Bikes/bike_04", "Prefabs/Bikes/bike_05", "Prefabs/Bikes/bike_06",
    "Prefabs/Bikes/bike_07", "Prefabs/Bikes/bike_08",
};

/// Registers a placeholder template at each path of kBikeModelPaths that has none yet, so a
/// real template registered earlier is never replaced.
void RegisterBikePlaceholders(engine::Engine& engine);

} // namespace content
