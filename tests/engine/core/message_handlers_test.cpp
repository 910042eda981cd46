// Handlers by name: registered by the components themselves, resolved once per sender, and
// Engine::SendMessage on top of them.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// Covers delivery of text messages to components by object and handler name. Components register
// member functions in Awake(); SendMessage finds an active object by name, calls its matching
// handlers and returns whether one received the message. A sender can also keep the receivers
// returned by Resolve() and compare Generation() to learn when that list is out of date.
class DeepLinkReceiver : public Component {
public:
    std::string uri;
    int nudges = 0;
    void Awake() override {
        RegisterHandler(*this, "ReceiveURI", &DeepLinkReceiver::ReceiveURI);
        RegisterHandler(*this, "Nudge", &DeepLinkReceiver::Nudge);
    }
    void ReceiveURI(std::string_view u) { uri = u; }
    void Nudge() { ++nudges; }
};

// Registers Hear under "ReceiveURI", so the registered string decides what is called, not the
// method's own name. It takes the text as an owned string, where the other receiver takes a view.
class Echo : public Component {
public:
    std::string heard;
    void Awake() override { RegisterHandler(*this, "ReceiveURI", &Echo::Hear); }
    void Hear(std::string s) { heard = std::move(s); }
};

class SendMessageTest : public testing_support::HeadlessFixture {
protected:
    LogCapture log;
};

TEST_F(SendMessageTest, ReachesEveryComponentOfTheObjectWithAHandlerOfThatName) {
    GameObject& go = engine().CreateGameObject("DeepLink");
    auto& receiver = go.AddComponent<DeepLinkReceiver>();
    auto& echo = go.AddComponent<Echo>();
    auto& elsewhere = engine().CreateGameObject("Other").AddComponent<Echo>();
    EXPECT_TRUE(engine().SendMessage("DeepLink", "ReceiveURI", "motoway://level/3"));
    EXPECT_EQ(receiver.uri, "motoway://level/3");
    EXPECT_EQ(echo.heard, "motoway://level/3");
    EXPECT_EQ(elsewhere.heard, "") << "other objects are not asked";
    // Nudge has no parameter, so the text is dropped and the call still counts as received.
    EXPECT_TRUE(engine().SendMessage("DeepLink", "Nudge", "ignored by a handler without text"));
    EXPECT_EQ(receiver.nudges, 1);
}

TEST_F(SendMessageTest, WarnsNamingObjectAndHandlerWhenNobodyReceivesIt) {
    GameObject& go = engine().CreateGameObject("DeepLink");
    go.AddComponent<DeepLinkReceiver>();
    struct Case {
        const char* object;
        const char* handler;
    };
    for (const Case& c : {Case{"DeepLink", "NoSuchHandler"}, Case{"Nowhere", "ReceiveURI"}}) {
        // Without clearing, a warning left by the previous case could satisfy the checks for this
        // one.
        log.Clear();
        EXPECT_FALSE(engine().SendMessage(c.object, c.handler, "x"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.object)) << c.object;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.handler)) << c.handler;
    }
    // The receiver and its handler are still in place, so only the inactive state can make this
    // send fail.
    go.SetActive(false);
    EXPECT_FALSE(engine().SendMessage("DeepLink", "ReceiveURI", "x"))
        << "only active objects are found";
}

TEST_F(SendMessageTest, DestroyedComponentsNoLongerReceive) {
    GameObject& go = engine().CreateGameObject("DeepLink");
    auto& echo = go.AddComponent<Echo>();
    engine().Destroy(echo);
    // Destroy() takes effect at the end of the frame, so a step is needed before the component
    // stops receiving.
    Step();
    EXPECT_FALSE(engine().SendMessage("DeepLink", "ReceiveURI", "x"));
}

TEST_F(SendMessageTest, ResolvedReceiversStayValidAndTheGenerationTellsOfNewOnes) {
    GameObject& go = engine().CreateGameObject("DeepLink");
    MessageHandlers& handlers = engine().messageHandlers();
    // Zero stands for an object on which no handler has been registered; the first registration
    // moves it away from zero.
    EXPECT_EQ(handlers.Generation(go), 0u);
    auto& receiver = go.AddComponent<DeepLinkReceiver>();
    const auto first = handlers.Generation(go);
    EXPECT_NE(first, 0u);
    auto resolved = handlers.Resolve(go, "ReceiveURI");
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_TRUE(resolved[0]("a"));
    EXPECT_EQ(receiver.uri, "a");

    go.AddComponent<Echo>();
    // Only the difference matters: a sender compares for inequality and should not count on the
    // size of the change.
    EXPECT_NE(handlers.Generation(go), first) << "senders know to resolve again";
    EXPECT_EQ(handlers.Resolve(go, "ReceiveURI").size(), 2u);

    // resolved was taken before Echo was added, so it still holds one receiver, for the first
    // component. Calling it after the destruction must return false and not reach the old object.
    engine().Destroy(go);
    Step();
    EXPECT_FALSE(resolved[0]("b")) << "a kept receiver of a gone component is a no-op";
}

} // namespace
} // namespace engine
