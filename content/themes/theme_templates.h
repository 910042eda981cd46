#pragma once
// Registers each theme's templates at paths::ThemePath(theme, role): the bare road piece, the
// four dressed pieces (road plus scenery from the shared layout), the finish run-out piece,
// every scenery template and the far backdrop (which carries a BackdropFollow to point at the
// camera or the rider).
namespace engine {
class Engine;
}

namespace content::themes {

void RegisterThemes(engine::Engine& engine);

} // namespace content::themes
