#include "content/boot/game_services.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/services/deep_link.h"
#include "game/services/iron_source_manager.h"
#include "game/services/log_server_manager.h"

namespace content {

namespace {

// The interface root reports the launch at its start; a link the game was opened with must be
// reported after it. Links are taken in only once every start of the first frame has run, so
// the launch comes first wherever the root sits in the scene.
class DeepLinkAfterLaunch : public engine::Component {
public:
    void Update() override {
        gameObject().AddComponent<motoway::DeepLink>();
        engine().Destroy(*this);
    }
};

} // namespace

engine::GameObject& BuildGameServices(engine::Engine& engine) {
    engine::GameObject& services = engine.CreateGameObject(std::string(kGameServicesName));
    engine.DontDestroyOnLoad(services);
    // Built before the interface root, so the telemetry client has started (device, version)
    // when the root reports the launch.
    services.AddComponent<motoway::LogServerManager>();
    services.AddComponent<motoway::IronSourceManager>();
    services.AddComponent<DeepLinkAfterLaunch>();
    return services;
}

} // namespace content
