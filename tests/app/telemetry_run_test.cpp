// Whole runs of the game reporting to a log server of the test's own, on 127.0.0.1.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/run.h"
#include "app/telemetry.h"
#include "engine/core/log.h"
#include "tests/engine/net/loopback_servers.h"
#include "tests/game/data/temp_folder.h"

namespace app {
namespace {

/// Turns reports back on for one test (the test process turns them off for every game).
class ReportsOn {
public:
    // Declare this before the first Run of a test, since the variable has to be gone by the time
    // the game starts.
    ReportsOn() { unsetenv("MOTOWAY_NO_TELEMETRY"); }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the next test
    // starts with reports off again.
    ~ReportsOn() { setenv("MOTOWAY_NO_TELEMETRY", "1", 1); }
};

// Each Run is a complete 30-frame game, and its reports are checked from up to three sides: the
// posts the loopback server received, the attribution file in the data folder, and the JSON dump
// written at the end. The folder and the server last for one test, so several runs within a test
// share them.
class TelemetryRun : public testing::Test {
protected:
    TelemetryRun() { engine::Log::SetConsoleEnabled(false); }
    ~TelemetryRun() override { engine::Log::SetConsoleEnabled(true); }

    // The common arguments go in front and the test's own follow. Text on err fails the test
    // without stopping it, so the caller still gets the exit code.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"motoway", "--headless", "--frames", "30", "--assets", MOTOWAY_TEST_ASSETS_DIR,
                     "--data-dir", data().string(), "--dump", (folder / "out.json").string()});
        std::ostringstream out, err;
        const int code = Main(args, out, err);
        EXPECT_EQ(err.str(), "");
        return code;
    }
    // Every Run dumps to the same path, so call this after the run in question and before the next
    // one.
    nlohmann::json Dump() const {
        std::ifstream in(folder / "out.json");
        return nlohmann::json::parse(in);
    }
    std::filesystem::path data() const { return folder / "data"; }

    testing_support::TempFolder folder;
    testing_support::LoopbackHttpServer server;
    // Members are built in the order they are declared, so this has to stay below server, which it
    // asks for the address.
    const std::string url = server.Url("/event/");
};

TEST_F(TelemetryRun, ALaunchSendsItsDocumentAndTracksOpen) {
    ReportsOn on;
    ASSERT_EQ(Run({"--log-server", url}), 0);

    const auto received = server.posts();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/event/");
    EXPECT_EQ(received[0].contentType, "application/json");
    const nlohmann::json launch = nlohmann::json::parse(received[0].body);
    EXPECT_EQ(launch["event"]["name"], "启动游戏");
    EXPECT_EQ(launch["event"]["uid_field"], "adid");
    EXPECT_EQ(launch["event"]["phone_platform"], "android");

    // The file holds one JSON object per line. The first read must succeed and the second must
    // fail, which proves that exactly one event was written.
    std::ifstream file(data() / kAttributionFileName);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "open");
    EXPECT_FALSE(std::getline(file, line));

    const nlohmann::json dump = Dump();
    ASSERT_EQ(dump["attribution"].size(), 1u);
    EXPECT_EQ(dump["attribution"][0]["name"], "open");
    ASSERT_EQ(dump["logServer"].size(), 1u);
    EXPECT_EQ(dump["logServer"][0]["url"], url);
    // The dump has to carry the very text that was sent, not merely an equal JSON value.
    EXPECT_EQ(dump["logServer"][0]["body"], received[0].body);
}

// A bot's race is nobody's to report, whether the bot plays from the start or a script hands
// the game to it.
TEST_F(TelemetryRun, ABotsRunReportsNothing) {
    ReportsOn on;
    const std::filesystem::path script = folder / "bot.txt";
    std::ofstream(script) << "f2 autoplay\n";
    const std::vector<std::vector<std::string>> runs = {{"--autoplay"},
                                                        {"--script", script.string()}};
    // Both runs use the same server and data folder, so a report from the first would still be
    // seen while checking the second; the trace names the run that failed.
    for (const auto& how : runs) {
        SCOPED_TRACE(how[0]);
        std::vector<std::string> args = {"--log-server", url};
        args.insert(args.end(), how.begin(), how.end());
        ASSERT_EQ(Run(args), 0);
        EXPECT_TRUE(server.posts().empty());
        EXPECT_FALSE(std::filesystem::exists(data() / kAttributionFileName));
        const nlohmann::json dump = Dump();
        EXPECT_TRUE(dump["attribution"].empty());
        EXPECT_TRUE(dump["logServer"].empty());
    }
}

TEST_F(TelemetryRun, ALinkTheGameWasOpenedWithIsTrackedOnceAndRemembered) {
    ReportsOn on;
    // The link is passed as a bare argument, without an option in front of it.
    ASSERT_EQ(Run({"--log-server", url, "motoway://promo?x=1"}), 0);

    std::vector<nlohmann::json> lines;
    std::ifstream file(data() / kAttributionFileName);
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    // The order matters as well as the count: the launch is tracked before the link that caused
    // it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "open");
    EXPECT_EQ(lines[1]["event"], "deeplink");
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"link", "motoway://promo?x=1"}}));

    const nlohmann::json dump = Dump();
    ASSERT_EQ(dump["attribution"].size(), 2u);
    EXPECT_EQ(dump["attribution"][1]["name"], "deeplink");
    // The link also ends up in the save, apart from the event that reports it.
    EXPECT_EQ(dump["save"]["DeepLinkUri"], "motoway://promo?x=1");
}

TEST_F(TelemetryRun, WithReportsOffNothingIsSentOrWritten) {
    // Without this the environment variable would already silence the game, and the test would
    // pass even if --no-telemetry did nothing.
    ReportsOn on;
    ASSERT_EQ(Run({"--log-server", url, "--no-telemetry"}), 0);
    EXPECT_EQ(server.received(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data() / kAttributionFileName));
    const nlohmann::json dump = Dump();
    EXPECT_TRUE(dump["attribution"].empty());
    EXPECT_TRUE(dump["logServer"].empty());
}

} // namespace
} // namespace app
