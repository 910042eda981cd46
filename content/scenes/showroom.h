#pragma once
// The showroom: every model of the game on a turntable, with the effects running, for reviewing
// the art from screenshots. "showroom" tours the bays; "showroom_<bay>" holds the camera on one.
namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterShowroom(engine::Engine& engine);

} // namespace content::scenes
