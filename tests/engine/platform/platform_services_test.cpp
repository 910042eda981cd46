/*
 * Checks two kinds of platform services: the desktop kind, which answers from its settings, and
 * the fixed kind that an Engine starts out with. The fixture builds desktop services over one
 * temporary folder, so building them a second time acts as the next start of the same
 * installation. Addresses to open go to a recording opener, so no test starts a real program.
 */
#include "engine/platform/platform_services.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device_id.h"
#include "tests/game/data/temp_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::TempFolder;

/// Records what it is asked to open; spawns nothing.
class FakeOpener final : public UrlOpener {
public:
    // The list is held by reference and must outlive the opener. This lets a test read it after
    // the opener itself has been moved into the services.
    explicit FakeOpener(std::vector<std::string>& opened, bool succeeds = true)
        : m_opened(opened), m_succeeds(succeeds) {}
    bool Open(const std::string& address) override {
        // Recorded before the result is returned, so an attempt that fails is listed too.
        m_opened.push_back(address);
        return m_succeeds;
    }

private:
    std::vector<std::string>& m_opened;
    bool m_succeeds;
};

class PlatformServicesTest : public ::testing::Test {
protected:
    PlatformServicesTest() { Log::SetConsoleEnabled(false); }
    ~PlatformServicesTest() override { Log::SetConsoleEnabled(true); }

    // Each call makes new services that share the fixture's folder and list. The settings own the
    // opener through a unique_ptr, so they have to be moved, not copied. Without a forced value
    // the reachability is not fixed by the test, so tests that check it pass one.
    std::unique_ptr<DesktopPlatformServices>
    Desktop(std::optional<NetworkReachability> forced = std::nullopt, bool openSucceeds = true) {
        DesktopPlatformSettings s;
        s.dataFolder = folder.path();
        s.version = "1.2.3";
        s.forcedReachability = forced;
        s.opener = std::make_unique<FakeOpener>(opened, openSucceeds);
        return std::make_unique<DesktopPlatformServices>(std::move(s));
    }

    TempFolder folder;
    // A fixture member, so it outlives the services that a test body creates and the openers
    // inside them.
    std::vector<std::string> opened;
    LogCapture log;
};

TEST_F(PlatformServicesTest, DesktopAnswersFromItsSettingsAndKeepsOneDeviceId) {
    auto first = Desktop();
    EXPECT_EQ(first->dataFolder(), folder.path());
    EXPECT_EQ(first->version(), "1.2.3");
    // Nothing is written until the identifier is asked for.
    EXPECT_FALSE(std::filesystem::exists(folder / std::string(kDeviceIdFileName)));
    const std::string id = first->deviceId();
    EXPECT_TRUE(IsDeviceId(id));
    // Asked twice, the same object must give the same identifier; the next line asks a new object,
    // which can only know it from the folder.
    EXPECT_EQ(first->deviceId(), id);
    EXPECT_EQ(Desktop()->deviceId(), id); // the next start of the same installation

    // Forcing the value keeps the result independent of the network the tests run on.
    EXPECT_EQ(Desktop(NetworkReachability::NotReachable)->internetReachability(),
              NetworkReachability::NotReachable);
    EXPECT_EQ(Desktop(NetworkReachability::ReachableViaLocalAreaNetwork)->internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(PlatformServicesTest, OpenUrlPassesOnlyCheckedAddressesToTheOpener) {
    auto desktop = Desktop();
    EXPECT_TRUE(desktop->OpenURL("https://example.org/page"));
    EXPECT_FALSE(desktop->OpenURL("--version"));
    EXPECT_FALSE(desktop->OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(desktop->OpenURL(""));
    EXPECT_TRUE(desktop->OpenURL("motoway://level/7"));
    // Five addresses were tried and two arrived, in call order: a refused address must not reach
    // the opener at all.
    EXPECT_THAT(opened, ElementsAre("https://example.org/page", "motoway://level/7"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'--version'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'file:///etc/passwd'"));

    // An opener that cannot start reports it.
    EXPECT_FALSE(Desktop(std::nullopt, false)->OpenURL("mailto:rider@example.org"));
}

TEST_F(PlatformServicesTest, TheEnginesDefaultTouchesNothingAndCanBeReplaced) {
    EngineConfig config;
    config.dataDir = folder.path();
    Engine engine(config);
    // The engine hands out the base type, and the cast gives access to the setters and the record
    // of the fixed kind. The assertion has to stop the test on null, because the pointer is used
    // from here on.
    auto* fixed = dynamic_cast<FixedPlatformServices*>(&engine.platform());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(engine.platform().dataFolder(), folder.path());
    EXPECT_EQ(engine.platform().internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(IsDeviceId(engine.platform().deviceId()));
    EXPECT_TRUE(engine.platform().OpenURL("https://example.org"));
    EXPECT_FALSE(engine.platform().OpenURL("-x"));
    EXPECT_THAT(fixed->openedAddresses(), ElementsAre("https://example.org"));
    // Asking for an identifier and opening an address have left no file, whereas the desktop kind
    // stores its identifier in this folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    fixed->setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The identifier set here has the accepted form, 32 lower-case hex digits.
    fixed->setDeviceId("feedfacefeedfacefeedfacefeedface");
    fixed->setOpenSucceeds(false);
    EXPECT_EQ(engine.platform().internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine.platform().deviceId(), "feedfacefeedfacefeedfacefeedface");
    EXPECT_FALSE(engine.platform().OpenURL("https://example.org"));

    // The engine takes ownership of the new services, so do not use the fixed pointer past this
    // line.
    engine.SetPlatform(Desktop());
    EXPECT_EQ(engine.platform().version(), "1.2.3");
}

} // namespace
} // namespace engine
