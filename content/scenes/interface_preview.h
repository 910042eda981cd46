#pragma once
// "interface_preview": the interface kit on one screen — panels, buttons with labels in three
// scripts, stars, coin, a progress bar, the countdown and a row of flags — for reviewing the art,
// the text and the drawing from screenshots.
namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterInterfacePreview(engine::Engine& engine);

} // namespace content::scenes
