#include "content/boot/game_services.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/services/deep_link.h"
#include "game/services/log_server_manager.h"

namespace content {

namespace {

// Reports the launch once, after the telemetry client beside it has started (so the launch
// document carries the device and the version). Stands in for the interface root, which will
// make this call itself.
class LaunchReport : public engine::Component {
public:
    void Start() override {
        if (auto* telemetry = motoway::LogServerManager::Instance()) telemetry->LogEnterFirst();
        engine().Destroy(*this);
    }
};

} // namespace

engine::GameObject& BuildGameServices(engine::Engine& engine) {
    engine::GameObject& services = engine.CreateGameObject(std::string(kGameServicesName));
    engine.DontDestroyOnLoad(services);
    // In this order: the launch is reported before any link the game was opened with.
    services.AddComponent<motoway::LogServerManager>();
    services.AddComponent<LaunchReport>();
    services.AddComponent<motoway::DeepLink>();
    return services;
}

} // namespace content
