// The telemetry client's documents as a log server on 127.0.0.1 receives them, through the real
// HTTP client, and what the game does when that server is down, slow or talking nonsense.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/curl_http_client.h"
#include "game/services/log_server_manager.h"
#include "tests/engine/net/loopback_servers.h"
#include "tests/game/services/telemetry_fixture.h"

namespace motoway {
namespace {

// Replaces the recording client with the real one, so http() must not be used in these tests: the
// pointer behind it stays null when a factory is passed to StartTelemetry.
class LogServerWireTest : public testing_support::TelemetryFixture {
protected:
    // The answers are read from the debug log, which a deep link earlier in the same process
    // leaves switched off.
    LogServerWireTest() { engine::Log::SetDebugEnabled(true); }

    LogServerManager& StartOnTheWire(const std::string& base) {
        LogServerManager& telemetry = StartTelemetry([](engine::MainThreadQueue& queue) {
            return std::make_unique<engine::CurlHttpClient>(queue);
        });
        // The address is replaced before anything is sent. The frame that follows runs the
        // component's start, so documents carry the device and the version.
        telemetry.url = base;
        Step();
        return telemetry;
    }
};

// Sends one document of each kind and compares what the server received with what the client says
// it sent: body, address and content type.
TEST_F(LogServerWireTest, TheThreeDocumentsArriveWithTheirHeaderAtTheirAddresses) {
    testing_support::LoopbackHttpServer server;
    LogServerManager& telemetry = StartOnTheWire(server.Url("/logs/event/"));
    telemetry.LogEnterFirst();
    telemetry.StageLevel = "3";
    telemetry.SendUrlLevelMessage();
    telemetry.SendUrlPostOnlineTimeLog({{{"start", 1}, {"end", 2}}});
    ASSERT_TRUE(server.AwaitReceived(3));

    auto posts = server.posts();
    // The requests may arrive in another order than they were sent, so both sides are sorted by
    // body. The three bodies differ, which makes the pairing unambiguous.
    std::sort(posts.begin(), posts.end(),
              [](const auto& a, const auto& b) { return a.body < b.body; });
    const auto& sent = telemetry.sentDocuments();
    ASSERT_EQ(sent.size(), 3u);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& document : sent)
        expected.emplace_back(document.body, document.url);
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(posts[i].body, expected[i].first);
        EXPECT_EQ(server.Url(posts[i].path), expected[i].second);
        EXPECT_EQ(posts[i].contentType, "application/json");
    }
    // sentDocuments keeps the order of the calls, so index 2 is the online time document, the one
    // with its own path below the base address.
    EXPECT_EQ(sent[2].url, server.Url("/logs/event/online_time/"));
}

enum class Server { Down, Holding, Garbage };

class LogServerTrouble : public LogServerWireTest, public testing::WithParamInterface<Server> {};

TEST_P(LogServerTrouble, TheGameRunsOnAndNothingIsRetried) {
    // The servers have to outlive the request, so they are declared outside the switch. Which
    // optional is filled also tells the later checks which case is running.
    std::optional<testing_support::LoopbackHttpServer> holding;
    std::optional<testing_support::LoopbackTcpListener> garbage;
    std::string base;
    switch (GetParam()) {
    case Server::Down:
        base =
            "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/event/";
        break;
    case Server::Holding:
        holding.emplace();
        holding->Hold();
        base = holding->Url("/event/");
        break;
    case Server::Garbage:
        garbage.emplace("\x01\x02 not http at all\r\n\r\n");
        base = "http://127.0.0.1:" + std::to_string(garbage->port()) + "/event/";
        break;
    }
    LogServerManager& telemetry = StartOnTheWire(base);
    engine::LogCapture log;
    telemetry.LogEnterFirst();
    // Taken after the send, so the 30 frames counted below all run while the request is
    // unanswered.
    const long frame = engine().time().frameCount();
    if (holding) {
        ASSERT_TRUE(holding->AwaitReceived(1));
        Step(30); // the answer is held: frames go on
        EXPECT_EQ(engine().time().frameCount(), frame + 30);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Debug, "Status Code"));
        holding->Release();
    }
    // The outcome comes back through the main thread queue in real time, not frame time, so the
    // test waits for it first and then steps the frames in which it is logged.
    ASSERT_TRUE(testing_support::AwaitOutcomes(engine().mainThread(), 1));
    Step(2);
    // Status 0 stands for no usable HTTP answer, so a refused connection and a garbled reply look
    // the same in the log.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Debug, holding ? "Status Code: 200" : "Status Code: 0"));
    Step(30);
    if (holding) {
        EXPECT_EQ(holding->received(), 1u);
    }
    if (garbage) {
        EXPECT_EQ(garbage->accepted(), 1u);
    }
    // With the server down nothing on the far side can count attempts, so the client's own record
    // is the check that covers all three cases.
    EXPECT_EQ(telemetry.sentDocuments().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(LogServer, LogServerTrouble,
                         testing::Values(Server::Down, Server::Holding, Server::Garbage),
                         [](const auto& info) {
                             // Test names within a suite must be unique, so a new Server value
                             // needs its own case here: the default would name it Garbage a second
                             // time.
                             switch (info.param) {
                             case Server::Down:
                                 return "Down";
                             case Server::Holding:
                                 return "Holding";
                             default:
                                 return "Garbage";
                             }
                         });

} // namespace
} // namespace motoway
