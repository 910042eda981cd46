#pragma once
// The engine's HTTP sends, as a system: the game finds the client with
// engine.GetSystem<HttpService>(), and a test installs one aimed at a loopback server. Systems
// go before the engine's main-thread queue, so the client's shutdown grace runs at engine
// teardown while the queue is still there.
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/main_thread_queue.h"
#include "engine/net/http_client.h"

namespace engine {

class HttpService final : public EngineSystem {
public:
    /// A libcurl client with the default settings, delivering to `queue`.
    explicit HttpService(MainThreadQueue& queue);
    explicit HttpService(std::unique_ptr<HttpClient> client);

    HttpClient& client() const { return *m_client; }
    /// Replaces the client; the old one closes first (with its grace).
    void Install(std::unique_ptr<HttpClient> client);

private:
    std::unique_ptr<HttpClient> m_client;
};

} // namespace engine
