// Whole runs of the game reporting to a log server of the test's own, on 127.0.0.1.
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/run.h"
#include "app/telemetry.h"
#include "engine/core/log.h"
#include "tests/game/data/temp_folder.h"

namespace app {
namespace {

/// A log server: keeps every POST it receives and answers 200.
class LocalLogServer {
public:
    struct Received {
        std::string path, contentType, body;
    };

    LocalLogServer() {
        m_server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_received.push_back({request.path, request.get_header_value("Content-Type"),
                                  request.body});
            response.status = 200;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        m_server.wait_until_ready();
    }
    ~LocalLogServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/event/"; }
    std::vector<Received> received() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Received> m_received;
};

/// Turns reports back on for one test (the test process turns them off for every game).
class ReportsOn {
public:
    ReportsOn() { unsetenv("MOTOWAY_NO_TELEMETRY"); }
    ~ReportsOn() { setenv("MOTOWAY_NO_TELEMETRY", "1", 1); }
};

class TelemetryRun : public testing::Test {
protected:
    TelemetryRun() { engine::Log::SetConsoleEnabled(false); }
    ~TelemetryRun() override { engine::Log::SetConsoleEnabled(true); }

    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"motoway", "--headless", "--frames", "30", "--assets",
                                   MOTOWAY_TEST_ASSETS_DIR, "--data-dir", data().string(),
                                   "--dump", (folder / "out.json").string()});
        std::ostringstream out, err;
        const int code = Main(args, out, err);
        EXPECT_EQ(err.str(), "");
        return code;
    }
    nlohmann::json Dump() const {
        std::ifstream in(folder / "out.json");
        return nlohmann::json::parse(in);
    }
    std::filesystem::path data() const { return folder / "data"; }

    testing_support::TempFolder folder;
    LocalLogServer server;
};

TEST_F(TelemetryRun, ALaunchSendsItsDocumentAndTracksOpen) {
    ReportsOn on;
    ASSERT_EQ(Run({"--log-server", server.url()}), 0);

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/event/");
    EXPECT_EQ(received[0].contentType, "application/json");
    const nlohmann::json launch = nlohmann::json::parse(received[0].body);
    EXPECT_EQ(launch["event"]["name"], "启动游戏");
    EXPECT_EQ(launch["event"]["uid_field"], "adid");
    EXPECT_EQ(launch["event"]["phone_platform"], "android");

    std::ifstream file(data() / kAttributionFileName);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "open");
    EXPECT_FALSE(std::getline(file, line));

    const nlohmann::json dump = Dump();
    ASSERT_EQ(dump["attribution"].size(), 1u);
    EXPECT_EQ(dump["attribution"][0]["name"], "open");
    ASSERT_EQ(dump["logServer"].size(), 1u);
    EXPECT_EQ(dump["logServer"][0]["url"], server.url());
    EXPECT_EQ(dump["logServer"][0]["body"], received[0].body);
}

TEST_F(TelemetryRun, WithReportsOffNothingIsSentOrWritten) {
    ReportsOn on;
    ASSERT_EQ(Run({"--log-server", server.url(), "--no-telemetry"}), 0);
    EXPECT_TRUE(server.received().empty());
    EXPECT_FALSE(std::filesystem::exists(data() / kAttributionFileName));
    const nlohmann::json dump = Dump();
    EXPECT_TRUE(dump["attribution"].empty());
    EXPECT_TRUE(dump["logServer"].empty());
}

} // namespace
} // namespace app
