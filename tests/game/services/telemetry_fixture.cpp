/*
 * Builds the world the telemetry tests run in: fixed platform values, a held clock, an HTTP client
 * and an in-memory attribution record, installed before the component is created. Its start then
 * waits for the first Step.
 */
#include "tests/game/services/telemetry_fixture.h"

#include "engine/core/game_object.h"
#include "engine/net/http_service.h"
#include "engine/platform/platform_services.h"
#include "motoway/build_settings.h"

namespace testing_support {

motoway::LogServerManager& TelemetryFixture::StartTelemetry(const HttpFactory& makeHttp) {
    Start();
    auto platform = std::make_unique<engine::FixedPlatformServices>(folder().path());
    platform->setDeviceId("device-7");
    platform->setVersion("1.2.3");
    // The engine takes ownership below, so the fixture keeps only a plain pointer, valid as long
    // as the engine holds the object.
    m_platform = platform.get();
    engine().SetPlatform(std::move(platform));
    SetClock(0);

    std::unique_ptr<engine::HttpClient> http;
    if (makeHttp) {
        http = makeHttp(engine().mainThread());
    } else {
        auto recording = std::make_unique<RecordingHttpClient>();
        m_recording = recording.get();
        http = std::move(recording);
    }
    engine().AddSystem<engine::HttpService>(std::move(http));
    engine::AttributionFile::Settings names; // kept in memory only
    for (const auto& [name, token] : motoway::build_settings::kEventTokens)
        names.eventNames.emplace_back(name, token);
    auto attribution = std::make_unique<engine::AttributionFile>(std::move(names));
    m_attribution = attribution.get();
    engine().AddSystem<engine::AttributionService>(std::move(attribution));

    return engine().CreateGameObject("Telemetry").AddComponent<motoway::LogServerManager>();
}

void TelemetryFixture::SetClock(std::int64_t seconds) {
    engine::IsoDateTime at{2024, 3, 1};
    // The hour is not carried into the next day, so seconds must stay from 0 to 43199. For
    // example, 3700 gives 13:01:40.
    at.hour = 12 + static_cast<int>(seconds / 3600);
    at.minute = static_cast<int>(seconds / 60 % 60);
    at.second = static_cast<int>(seconds % 60);
    at.zone = engine::IsoDateTime::Zone::Utc;
    engine().clock().SetFixed(at);
}

void TelemetryFixture::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine().Step(dt);
}

} // namespace testing_support
