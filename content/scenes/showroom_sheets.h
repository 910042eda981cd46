#pragma once
// Review sheets: the same models seen by a grid of cameras at once, one model per tile, so a
// single screenshot shows every bike from one side, every car, every trophy, every scenery
// template of a theme. Scenes "showroom_sheet_<name>".
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterShowroomSheets(engine::Engine& engine);

/// The sheet scene names registered.
std::vector<std::string> ShowroomSheetNames();

} // namespace content::scenes
