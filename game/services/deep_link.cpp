#include "game/services/deep_link.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "engine/sdk/deep_link_plugin.h"
#include "game/data/game_data.h"
#include "game/services/adjust_event_id.h"
#include "game/services/log_server_manager.h"

namespace motoway {

void DeepLink::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    engine::RegisterHandler(*this, "ReceiveURI", &DeepLink::ReceiveURI);
}

void DeepLink::Start() {
    if (auto* plugin = engine().GetSystem<engine::DeepLinkPlugin>())
        plugin->start(gameObject().name());
}

void DeepLink::ReceiveURI(const std::string& uri) {
    // The link is logged even when debug output was off, and debug output stays off after it.
    // Warnings and errors are left on: the game's own trouble must still be heard.
    engine::Log::SetDebugEnabled(true);
    engine::Log::Debug("收到DeepLink回调{}", uri);
    engine::Log::SetDebugEnabled(false);

    userdata& record = game_data::Single().userdata;
    if (uri.empty() || (record.DeepLinkUri && *record.DeepLinkUri == uri)) return;
    if (auto* telemetry = LogServerManager::Instance())
        telemetry->AdjustEvent(AdjustEventID::eventdic.at("deeplink"), {{"link", uri}});
    record.DeepLinkUri = uri;
}

} // namespace motoway
