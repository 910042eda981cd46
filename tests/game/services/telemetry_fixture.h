#pragma once
// A game on a fresh data folder with the telemetry client on an object of its own, reporting to
// an attribution stand-in kept in memory and to an HTTP client the test chooses (by default
// one that records each send and answers when told). The wall clock is held by the test.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/net/http_client.h"
#include "engine/sdk/attribution_sdk.h"
#include "game/services/log_server_manager.h"
#include "tests/game/data/save_fixture.h"

namespace testing_support {

/// Keeps every send; answers them only when the test says.
class RecordingHttpClient final : public engine::HttpClient {
public:
    struct Sent {
        std::string url, body;
        engine::HttpHeaders headers;
        std::shared_ptr<engine::HttpRequest> request;
    };

    std::shared_ptr<const engine::HttpRequest> Post(std::string url, std::string body,
                                                    engine::HttpHeaders headers) override {
        auto request = NewRequest(url);
        sent.push_back({std::move(url), std::move(body), std::move(headers), request});
        return request;
    }
    std::size_t inFlight() const override {
        std::size_t n = 0;
        for (const Sent& s : sent)
            n += !s.request->done();
        return n;
    }
    void Answer(std::size_t index, long status) {
        engine::HttpResponse response;
        response.completed = true;
        response.status = status;
        Finish(*sent.at(index).request, std::move(response));
    }

    std::vector<Sent> sent;
};

class TelemetryFixture : public SaveFixture {
protected:
    static constexpr std::int64_t kStartUnix = 1709294400; ///< 2024-03-01T12:00:00Z

    /// Starts the engine and game data, installs the reporting, and makes the client's object
    /// (its start runs with the first frame). Without `makeHttp`: a RecordingHttpClient.
    using HttpFactory =
        std::function<std::unique_ptr<engine::HttpClient>(engine::MainThreadQueue&)>;
    motoway::LogServerManager& StartTelemetry(const HttpFactory& makeHttp = {});

    /// Holds the wall clock `seconds` after 2024-03-01T12:00:00Z (UTC).
    void SetClock(std::int64_t seconds);
    void Step(int frames = 1, double dt = 1.0 / 60.0);

    RecordingHttpClient& http() { return *m_recording; }
    const engine::AttributionFile& attribution() const { return *m_attribution; }
    engine::FixedPlatformServices& platform() { return *m_platform; }

private:
    RecordingHttpClient* m_recording = nullptr;
    engine::AttributionFile* m_attribution = nullptr;
    engine::FixedPlatformServices* m_platform = nullptr;
};

} // namespace testing_support
