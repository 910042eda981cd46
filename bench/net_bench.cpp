// HTTP sends against the frame: what starting one send costs the main thread, and whether a
// frame gets slower while the most sends the client allows are in flight. Servers run on
// 127.0.0.1 only.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/every_hook.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/http_service.h"
#include "tests/engine/net/loopback_servers.h"

namespace {

using engine::Component;
using engine::Coroutine;
using engine::Engine;
using engine::HttpClient;
using testing_support::AwaitOutcomes;

constexpr double kFrame = 1.0 / 60.0;
const engine::HttpHeaders kJson = {{"Content-Type", "application/json"}};
const std::string kEvent = R"({"event":"level_end","level":12,"stars":3,"time":61.25})";

/// Main-thread cost of Post: checking the address and handing the send to the worker. Between
/// batches, with the clock stopped, the answers are awaited and delivered so the client never
/// reaches its limit.
void BM_PostOneSend(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::LoopbackHttpServer server;
    engine::MainThreadQueue queue;
    auto client = std::make_unique<engine::CurlHttpClient>(queue);
    const std::string url = server.Url();
    constexpr std::size_t kBatch = 32;
    std::size_t posted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(client->Post(url, kEvent, kJson));
        if (++posted < kBatch) continue;
        state.PauseTiming();
        if (!AwaitOutcomes(queue, posted)) state.SkipWithError("the sends were not answered");
        queue.Drain();
        if (client->inFlight() != 0) state.SkipWithError("a send was not delivered");
        posted = 0;
        state.ResumeTiming();
    }
    AwaitOutcomes(queue, posted);
    queue.Drain();
}
BENCHMARK(BM_PostOneSend)->Unit(benchmark::kMicrosecond);

using bench::EveryHook;

/// Posts `sends` sends from Start; with `awaited`, each from a routine that awaits it.
class Sender final : public Component {
public:
    Sender(std::string url, int sends, bool awaited)
        : m_url(std::move(url)), m_sends(sends), m_awaited(awaited) {}
    void Start() override {
        for (int i = 0; i < m_sends; ++i)
            if (m_awaited)
                StartCoroutine(SendAndWait());
            else
                m_requests.push_back(Send());
    }

private:
    std::shared_ptr<const engine::HttpRequest> Send() {
        return engine().GetSystem<engine::HttpService>()->client().Post(m_url, kEvent, kJson);
    }
    Coroutine SendAndWait() { co_await engine::WaitForHttp{Send()}; }

    std::string m_url;
    int m_sends;
    bool m_awaited;
    std::vector<std::shared_ptr<const engine::HttpRequest>> m_requests;
};

/// One frame of a small scene (500 components walked in every pass) with state.range(0) sends
/// in flight to a server that takes the connections and never answers; state.range(1) says
/// whether a routine awaits each send, which adds the scheduler's check of its flag.
void BM_FrameWithSendsInFlight(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto sends = static_cast<std::size_t>(state.range(0));
    const bool awaited = state.range(1) != 0;
    testing_support::LoopbackTcpListener silent;
    Engine e;
    engine::CurlHttpSettings settings;
    settings.totalTimeout = std::chrono::hours(1); // outlasts the measurement
    settings.shutdownGrace = std::chrono::milliseconds(0);
    e.AddSystem<engine::HttpService>(
        std::make_unique<engine::CurlHttpClient>(e.mainThread(), settings));
    for (int i = 0; i < 500; ++i)
        e.CreateGameObject("Thing").AddComponent<EveryHook>();
    e.CreateGameObject("Sender").AddComponent<Sender>(
        "http://127.0.0.1:" + std::to_string(silent.port()) + "/log", static_cast<int>(sends),
        awaited);
    e.Step(kFrame);
    const HttpClient& client = e.GetSystem<engine::HttpService>()->client();
    if (client.inFlight() != sends || e.coroutines().activeCount() != (awaited ? sends : 0)) {
        state.SkipWithError("the sends did not all start");
        return;
    }
    for (auto _ : state)
        e.Step(kFrame);
    if (client.inFlight() != sends) state.SkipWithError("a send ended during the measurement");
}
BENCHMARK(BM_FrameWithSendsInFlight)
    ->Args({0, 0})
    ->Args({HttpClient::kMaxInFlight, 0})
    ->Args({HttpClient::kMaxInFlight, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
