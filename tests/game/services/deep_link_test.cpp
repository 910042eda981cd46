/*
 * Delivers links to the DeepLink component and checks what they leave behind: a "deeplink"
 * attribution event, the remembered link in the user data, log lines, and debug output switched
 * off. Telemetry is started before the component is added, and the reports are read back from the
 * attribution events. The table test delivers through SendMessage by object and method name, while
 * the other tests call ReceiveURI directly. A link counts as new when it differs from the one
 * before it, so A, B, A is reported three times.
 */
#include "game/services/deep_link.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/game/services/telemetry_fixture.h"

namespace motoway {
namespace {

class DeepLinkTest : public testing_support::TelemetryFixture {
protected:
    // Receiving a link turns debug output off through a static switch that outlives the test, so
    // it is turned on again here.
    ~DeepLinkTest() override { engine::Log::SetDebugEnabled(true); }

    DeepLink& StartLinks() {
        StartTelemetry();
        engine::GameObject& services = engine().CreateGameObject("GameServices");
        DeepLink& link = services.AddComponent<DeepLink>();
        Step();
        return link;
    }
    std::vector<std::string> Reported() const {
        std::vector<std::string> links;
        for (const auto& tracked : attribution().events())
            if (tracked.name == "deeplink")
                links.push_back(tracked.event.parameters().at(0).second);
        return links;
    }
};

struct LinkCase {
    const char* what;
    std::vector<std::string> delivered;
    std::vector<std::string> reported;
    // No value means that no link was stored at all, which differs from storing an empty one.
    std::optional<std::string> remembered;
};

TEST_F(DeepLinkTest, EachNewLinkIsReportedOnceAndRemembered) {
    const std::vector<LinkCase> cases = {
        {"the same twice", {"motoway://a", "motoway://a"}, {"motoway://a"}, "motoway://a"},
        {"A B A",
         {"motoway://a", "motoway://b", "motoway://a"},
         {"motoway://a", "motoway://b", "motoway://a"},
         "motoway://a"},
        {"empty", {""}, {}, std::nullopt},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh start: the last one expects no reports and no remembered link,
        // although the earlier cases left both.
        DeepLink& link = StartLinks();
        engine::LogCapture log;
        for (const std::string& uri : c.delivered)
            EXPECT_EQ(engine().SendMessage("GameServices", "ReceiveURI", uri), true);
        EXPECT_EQ(Reported(), c.reported);
        EXPECT_EQ(game_data::Single().userdata.DeepLinkUri, c.remembered);
        // Every delivery is logged, an empty one too.
        std::size_t logged = 0;
        for (const auto& line : log.lines())
            logged += line.text.starts_with("收到DeepLink回调");
        EXPECT_EQ(logged, c.delivered.size());
        (void)link;
    }
}

TEST_F(DeepLinkTest, AfterALinkOnlyDebugOutputIsOff) {
    DeepLink& link = StartLinks();
    link.ReceiveURI("motoway://promo");
    engine::LogCapture log;
    engine::Log::Debug("quiet");
    engine::Log::Warning("still heard");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Debug, "quiet"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "still heard"));
}

// Receiving a link changes only the user data in memory; the file gets it when savedata runs.
TEST_F(DeepLinkTest, ALinkReachesTheSaveFileOnlyWithTheNextWrite) {
    DeepLink& link = StartLinks();
    link.ReceiveURI("motoway://x");
    EXPECT_FALSE(ReadSave(paths().file).DeepLinkUri);
    ASSERT_TRUE(game_data::Single().savedata());
    EXPECT_EQ(ReadSave(paths().file).DeepLinkUri, "motoway://x");
}

} // namespace
} // namespace motoway
