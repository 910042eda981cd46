#pragma once
// Race-like previews of the themes, for judging them from screenshots: a stretch of dressed
// road with traffic, fuel cans and a ramp, a bike and rider riding up it with the speed trail
// and boost flame on, and a chase camera behind. Scenes "preview_<theme>", and
// "preview_<theme>_rain" / "preview_<theme>_snow" with the weather falling.
namespace engine {
class Engine;
}

namespace content::scenes {

void RegisterShowroomPreviews(engine::Engine& engine);

} // namespace content::scenes
