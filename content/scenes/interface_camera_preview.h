#pragma once
// "interface_camera_preview": a camera canvas with a panel and a button, and a turning stand-in
// bike on the interface layer standing half in front of the panel — for checking from a
// screenshot that models and widgets cover each other by depth, as the garage needs.
namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterInterfaceCameraPreview(engine::Engine& engine);

} // namespace content::scenes
