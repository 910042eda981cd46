#pragma once
// Everything an editor would have made: scenes, templates, tables. RegisterContent hands it to
// an engine before the first scene loads.
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

/// The scene the game starts in.
inline constexpr std::string_view kFirstScene = "boot";

/// Registers every scene and template with the engine.
void RegisterContent(engine::Engine& engine);

} // namespace content
