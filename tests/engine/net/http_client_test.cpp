// A routine awaiting a send: it resumes in the first frame slot after the outcome is delivered,
// while frames go on meanwhile, also at time scale 0.
#include "engine/net/http_client.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/http_service.h"
#include "tests/engine/net/loopback_servers.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing_support::AwaitOutcomes;
using testing_support::LoopbackHttpServer;

/// Sends one POST from its Start and notes the frame in which its routine went on.
class Sender : public Component {
public:
    explicit Sender(std::string url) : m_url(std::move(url)) {}

    void Start() override { StartCoroutine(Send()); }

    std::shared_ptr<const HttpRequest> request;
    long resumedInFrame = 0;

private:
    Coroutine Send() {
        request = engine().GetSystem<HttpService>()->client().Post(
            m_url, "{}", {{"Content-Type", "application/json"}});
        co_await WaitForHttp{request};
        resumedInFrame = time().frameCount();
    }

    std::string m_url;
};

class WaitForHttpTest : public testing_support::HeadlessFixture,
                        public ::testing::WithParamInterface<float> {
protected:
    WaitForHttpTest() {
        CurlHttpSettings settings;
        settings.shutdownGrace = std::chrono::milliseconds(200);
        engine().AddSystem<HttpService>(
            std::make_unique<CurlHttpClient>(engine().mainThread(), settings));
    }
    Sender& AddSender(std::string url) {
        return engine().CreateGameObject("Sender").AddComponent<Sender>(std::move(url));
    }

    LoopbackHttpServer server;
};

TEST_P(WaitForHttpTest, FramesRunOnAndTheRoutineResumesOnlyAfterTheAnswerIsReleased) {
    engine().time().setTimeScale(GetParam());
    server.Hold();
    Sender& sender = AddSender(server.Url());
    Step();
    ASSERT_NE(sender.request, nullptr);
    ASSERT_TRUE(server.AwaitReceived(1));
    Step(30);
    EXPECT_EQ(sender.resumedInFrame, 0);
    EXPECT_FALSE(sender.request->done());

    server.Release();
    ASSERT_TRUE(AwaitOutcomes(engine().mainThread(), 1));
    Step();
    EXPECT_TRUE(sender.request->done());
    EXPECT_EQ(sender.resumedInFrame, 32); // the frame whose start delivered the outcome
    EXPECT_EQ(sender.request->response().status, 200);
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WaitForHttp, WaitForHttpTest, ::testing::Values(1.f, 0.f),
                         [](const auto& info) { return info.param > 0 ? "Running" : "Paused"; });

TEST_F(WaitForHttpTest, ASendThatWasRefusedDoesNotWait) {
    Log::SetConsoleEnabled(false);
    Sender& sender = AddSender("http://example.com/log");
    Step();
    EXPECT_EQ(sender.request, nullptr);
    EXPECT_EQ(sender.resumedInFrame, 1);
}

TEST_F(WaitForHttpTest, AnOutcomeForARoutineThatWasStoppedIsStillDeliveredSafely) {
    server.Hold();
    Sender& sender = AddSender(server.Url());
    Step();
    ASSERT_TRUE(server.AwaitReceived(1));
    const std::weak_ptr<const HttpRequest> watch = sender.request;
    engine().Destroy(sender.gameObject());
    Step(); // the routine's frame goes with its object
    server.Release();
    ASSERT_TRUE(AwaitOutcomes(engine().mainThread(), 1));
    Step(); // the outcome lands on a request nobody waits for any more
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(engine().coroutines().activeCount(), 0u);
}

} // namespace
} // namespace engine
