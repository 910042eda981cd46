#include "content/content.h"

#include "content/bike_placeholders.h"
#include "engine/core/engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    RegisterBikePlaceholders(engine);
    // The first scene; the interface root and its services will live here.
    engine.sceneManager().Register(std::string(kFirstScene), [](engine::Engine& e) {
        e.CreateGameObject("Main Camera");
    });
}

} // namespace content
