// Sends against servers on 127.0.0.1: what arrives, what comes back and when, broken answers,
// the limit on sends in flight, and what the closing client does with sends still running.
#include "engine/net/curl_http_client.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/net/loopback_servers.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::AwaitOutcomes;
using testing_support::ClosedLoopbackPort;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackTcpListener;

const HttpHeaders kJson = {{"Content-Type", "application/json"}};

std::string LoopbackUrl(int port, const char* scheme = "http") {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/log";
}

CurlHttpSettings ShortSettings() {
    CurlHttpSettings s;
    s.connectTimeout = 5s;
    s.totalTimeout = 10s;
    s.shutdownGrace = 200ms;
    return s;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() { Log::SetConsoleEnabled(false); }
    ~CurlHttpClientTest() override {
        client.reset(); // before the queue, as in the engine
        Log::SetConsoleEnabled(true);
    }

    /// Posts one send and waits for its outcome to be delivered.
    std::shared_ptr<const HttpRequest> PostAndDeliver(const std::string& url) {
        auto request = client->Post(url, R"({"n":1})", kJson);
        EXPECT_NE(request, nullptr);
        if (!request) return request;
        EXPECT_TRUE(AwaitOutcomes(queue, 1));
        queue.Drain();
        EXPECT_TRUE(request->done());
        return request;
    }

    MainThreadQueue queue;
    LogCapture log;
    std::unique_ptr<CurlHttpClient> client =
        std::make_unique<CurlHttpClient>(queue, ShortSettings());
};

TEST_F(CurlHttpClientTest, PostArrivesWithBodyAndHeaderAndTheAnswerComesBackThroughTheQueue) {
    LoopbackHttpServer server;
    server.Answer(201, "stored");
    auto request = client->Post(server.Url("/v1/log"), R"({"event":"start"})", kJson);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->url(), server.Url("/v1/log"));
    EXPECT_EQ(client->inFlight(), 1u);

    ASSERT_TRUE(AwaitOutcomes(queue, 1));
    // The worker has finished, yet nothing changes until the main thread drains the queue.
    EXPECT_FALSE(request->done());
    EXPECT_EQ(request->response().status, 0);
    EXPECT_EQ(client->inFlight(), 1u);
    queue.Drain();

    ASSERT_TRUE(request->done());
    const HttpResponse& r = request->response();
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "stored");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(client->inFlight(), 0u);
    ASSERT_EQ(server.received(), 1u);
    const auto post = server.posts()[0];
    EXPECT_EQ(post.path, "/v1/log");
    EXPECT_EQ(post.body, R"({"event":"start"})");
    EXPECT_EQ(post.contentType, "application/json");
}

TEST_F(CurlHttpClientTest, SeveralSendsRunAtOnce) {
    LoopbackHttpServer server;
    server.Hold();
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (int i = 0; i < 4; ++i)
        requests.push_back(client->Post(server.Url(), std::to_string(i), kJson));
    // All four reach the server while every answer is held: none waits for another.
    EXPECT_TRUE(server.AwaitReceived(4));
    server.Release();
    ASSERT_TRUE(AwaitOutcomes(queue, 4));
    queue.Drain();
    for (const auto& r : requests)
        EXPECT_EQ(r->response().status, 200);
}

TEST_F(CurlHttpClientTest, ErrorStatusesAndRedirectsComeBackAsTheyAre) {
    LoopbackHttpServer server;
    server.Answer(503, "busy");
    auto failed = PostAndDeliver(server.Url());
    EXPECT_TRUE(failed->response().completed);
    EXPECT_EQ(failed->response().status, 503);
    EXPECT_EQ(failed->response().body, "busy");

    server.Answer(302, "", server.Url("/elsewhere"));
    auto moved = PostAndDeliver(server.Url());
    EXPECT_EQ(moved->response().status, 302);
    EXPECT_EQ(server.received(), 2u); // the redirect was not followed
}

TEST_F(CurlHttpClientTest, AnAnswerPastTheCapIsCutAndEndsTheSend) {
    CurlHttpSettings settings = ShortSettings();
    settings.maxBodyBytes = 100;
    client = std::make_unique<CurlHttpClient>(queue, settings);
    LoopbackHttpServer server;
    server.Answer(200, std::string(5000, 'x'));
    auto request = PostAndDeliver(server.Url());
    EXPECT_TRUE(request->response().completed);
    EXPECT_EQ(request->response().status, 200);
    EXPECT_EQ(request->response().body, std::string(100, 'x'));
    EXPECT_NE(request->response().error.find("cut"), std::string::npos);
}

TEST_F(CurlHttpClientTest, ARefusedConnectionIsAnErrorNotACrash) {
    auto request = PostAndDeliver(LoopbackUrl(ClosedLoopbackPort()));
    EXPECT_FALSE(request->response().completed);
    EXPECT_EQ(request->response().status, 0);
    EXPECT_FALSE(request->response().error.empty());
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, HttpsToAPlainHttpPortFails) {
    LoopbackHttpServer server;
    auto request = PostAndDeliver(LoopbackUrl(server.port(), "https"));
    EXPECT_FALSE(request->response().completed);
    EXPECT_FALSE(request->response().error.empty());
    EXPECT_EQ(server.received(), 0u);
}

TEST_F(CurlHttpClientTest, AnAnswerThatNeverComesEndsAtTheTimeOut) {
    CurlHttpSettings settings = ShortSettings();
    settings.totalTimeout = 300ms;
    client = std::make_unique<CurlHttpClient>(queue, settings);
    LoopbackTcpListener silent; // never accepts, so never answers
    auto request = PostAndDeliver(LoopbackUrl(silent.port()));
    EXPECT_FALSE(request->response().completed);
    EXPECT_NE(request->response().error.find("timed out"), std::string::npos)
        << request->response().error;
}

struct BrokenAnswer {
    const char* name;
    std::string bytes;
};

class BrokenAnswers : public CurlHttpClientTest,
                      public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(BrokenAnswers, GiveNoStatusAndAreNotRetried) {
    LoopbackTcpListener server(GetParam().bytes);
    auto request = PostAndDeliver(LoopbackUrl(server.port()));
    const HttpResponse& r = request->response();
    EXPECT_TRUE(!r.completed || r.status == 0) << r.status;
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(server.accepted(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CurlHttpClient, BrokenAnswers,
                         ::testing::Values(BrokenAnswer{"ClosedAtOnce", ""},
                                           BrokenAnswer{"Garbage",
                                                        "\x01\x02\xff garbage\r\n\r\nmore"},
                                           BrokenAnswer{"HalfAStatusLine", "HTTP/1.1 20"},
                                           BrokenAnswer{"NotANumber", "HTTP/1.1 abc OK\r\n\r\n"},
                                           BrokenAnswer{"Noise", std::string(20000, '\x07')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlHttpClientTest, SendsPastTheLimitAreDroppedWithOneWarningPerRun) {
    const std::string url = LoopbackUrl(ClosedLoopbackPort());
    auto countDropWarnings = [&] {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level == LogLevel::Warning && line.text.find("dropping") != std::string::npos;
        return n;
    };
    // Outcomes stay undelivered until the queue is drained, so 64 fill the client.
    for (std::size_t i = 0; i < HttpClient::kMaxInFlight; ++i)
        ASSERT_NE(client->Post(url, "{}", kJson), nullptr) << i;
    EXPECT_EQ(client->inFlight(), HttpClient::kMaxInFlight);
    EXPECT_EQ(client->Post(url, "{}", kJson), nullptr);
    EXPECT_EQ(client->Post(url, "{}", kJson), nullptr);
    EXPECT_EQ(countDropWarnings(), 1);

    ASSERT_TRUE(AwaitOutcomes(queue, 1));
    queue.Drain();
    EXPECT_LT(client->inFlight(), HttpClient::kMaxInFlight);
    while (client->inFlight() < HttpClient::kMaxInFlight)
        ASSERT_NE(client->Post(url, "{}", kJson), nullptr);
    EXPECT_EQ(client->Post(url, "{}", kJson), nullptr);
    EXPECT_EQ(countDropWarnings(), 2); // a new run of drops after a send was taken again
}

TEST_F(CurlHttpClientTest, RefusedAddressesAndHeadersSendNothingAndSayWhy) {
    LoopbackHttpServer server;
    EXPECT_EQ(client->Post("http://example.com/log", "{}", kJson), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "loopback"));
    EXPECT_EQ(client->Post("https://me:hunter2@example.com/log", "{}", kJson), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "user information"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "hunter2"));
    const HttpHeaders smuggled[] = {{{"Content-Type", "application/json\r\nX-Evil: 1"}},
                                    {{"X-Evil\r\nHost", "a"}},
                                    {{"", "a"}},
                                    {{"Bad Name", "a"}}};
    for (const HttpHeaders& headers : smuggled)
        EXPECT_EQ(client->Post(server.Url(), "{}", headers), nullptr) << headers[0].first;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "header"));
    EXPECT_EQ(client->inFlight(), 0u);
    EXPECT_EQ(server.received(), 0u);
}

TEST_F(CurlHttpClientTest, ClosingGivesRunningSendsTheGraceToFinish) {
    CurlHttpSettings settings = ShortSettings();
    settings.shutdownGrace = 10s;
    client = std::make_unique<CurlHttpClient>(queue, settings);
    LoopbackHttpServer server;
    auto request = client->Post(server.Url(), "{}", kJson);
    client.reset(); // at once: the send has barely started
    queue.Drain();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->response().status, 200);
}

TEST_F(CurlHttpClientTest, ClosingAbandonsSendsStillHeldWhenTheGraceEnds) {
    LoopbackHttpServer server;
    server.Hold();
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(client->Post(server.Url(), "{}", kJson));
    ASSERT_TRUE(server.AwaitReceived(3));
    client.reset(); // returns after the 200 ms grace although the server still holds
    EXPECT_EQ(queue.Drain(), 3u);
    for (const auto& r : requests) {
        ASSERT_TRUE(r->done());
        EXPECT_FALSE(r->response().completed);
        EXPECT_NE(r->response().error.find("abandoned"), std::string::npos);
    }
}

} // namespace
} // namespace engine
