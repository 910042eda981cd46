// The engine's HTTP system: found by type, and closed at engine teardown with the grace given
// to sends still running.
#include "engine/net/http_service.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/curl_http_client.h"
#include "tests/engine/net/loopback_servers.h"

namespace engine {
namespace {

using testing_support::LoopbackHttpServer;

TEST(HttpService, TheDefaultClientIsFoundByTypeAndRefusesWhatItMustRefuse) {
    Log::SetConsoleEnabled(false);
    Engine e;
    e.AddSystem<HttpService>(e.mainThread());
    HttpService* service = e.GetSystem<HttpService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->client().Post("http://example.com/", "{}", {}), nullptr);
    EXPECT_EQ(service->client().inFlight(), 0u);
    Log::SetConsoleEnabled(true);
}

TEST(HttpService, EngineTeardownEndsWhileASendIsStillHeldAtTheServer) {
    LoopbackHttpServer server; // outlives the engine, so the answer is held all through teardown
    server.Hold();
    std::weak_ptr<const HttpRequest> watch;
    {
        Engine e;
        CurlHttpSettings settings;
        settings.shutdownGrace = std::chrono::milliseconds(100);
        e.AddSystem<HttpService>(std::make_unique<CurlHttpClient>(e.mainThread(), settings));
        auto request = e.GetSystem<HttpService>()->client().Post(server.Url(), "{}", {});
        ASSERT_NE(request, nullptr);
        watch = request;
        ASSERT_TRUE(server.AwaitReceived(1));
        e.Step(1.0 / 60);
    }                             // the grace ends, the send is abandoned, the worker joins
    EXPECT_TRUE(watch.expired()); // nothing kept it: no leak through the queue or the worker
}

} // namespace
} // namespace engine
