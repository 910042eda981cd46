#pragma once
// The showroom: every model of the game on a turntable, with the effects running, for reviewing
// the art from screenshots. "showroom" tours the bays; "showroom_<bay>" holds the camera on one.
#include <string_view>

namespace engine {
class Engine;
}

namespace content::scenes {

/// The showroom's hero: the sports bike with the rider posed on it (sheets and previews).
inline constexpr std::string_view kRiddenBike = "Prefabs/Showroom/RiddenBike";

void RegisterShowroom(engine::Engine& engine);

} // namespace content::scenes
