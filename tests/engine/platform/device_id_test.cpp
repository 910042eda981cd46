/*
 * Checks how a device identifier is made, recognised, kept in a file and replaced when that file
 * is damaged. Each test has its own temporary folder and log capture. One call of
 * LoadOrCreateDeviceId stands for one start of the program, and a second call on the same folder
 * for the next start.
 */
#include "engine/platform/device_id.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/data/temp_folder.h"

namespace engine {
namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::WriteAll;

class DeviceId : public ::testing::Test {
protected:
    // The warnings are expected here, so they are kept off the console and checked through the
    // capture; the destructor switches the console back on for later tests.
    DeviceId() { Log::SetConsoleEnabled(false); }
    ~DeviceId() override { Log::SetConsoleEnabled(true); }

    std::filesystem::path file() const { return folder / std::string(kDeviceIdFileName); }

    TempFolder folder;
    LogCapture log;
};

TEST_F(DeviceId, NewIdentifiersAreRandomHex) {
    const std::string a = NewDeviceId(), b = NewDeviceId();
    EXPECT_TRUE(IsDeviceId(a)) << a;
    EXPECT_TRUE(IsDeviceId(b)) << b;
    EXPECT_NE(a, b);
    // In turn: empty, 31 digits, upper-case digits, 33 digits, and 32 characters of which one is a
    // space.
    for (const char* bad :
         {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
          "0123456789abcdef0123456789abcdefa", "0123456789abcdef 123456789abcdef"})
        EXPECT_FALSE(IsDeviceId(bad)) << bad;
}

TEST_F(DeviceId, MadeOnceAndReadBackOnLaterStarts) {
    const std::string first = LoadOrCreateDeviceId(folder.path());
    EXPECT_TRUE(IsDeviceId(first));
    EXPECT_EQ(ReadAll(file()), first + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(kDeviceIdFileName) + ".tmp")));

    EXPECT_EQ(LoadOrCreateDeviceId(folder.path()), first);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceId, ADamagedFileIsReplacedWithAWarning) {
    // The last text holds a well-formed identifier but has one newline too many, so it counts as
    // damaged too.
    for (const char* damaged : {"", "not an id\n", "0123456789ABCDEF0123456789ABCDEF\n",
                                "0123456789abcdef0123456789abcdef\n\n"}) {
        WriteAll(file(), damaged);
        log.Clear();
        const std::string id = LoadOrCreateDeviceId(folder.path());
        EXPECT_TRUE(IsDeviceId(id)) << damaged;
        EXPECT_EQ(ReadAll(file()), id + "\n") << damaged;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << damaged;
    }
}

TEST_F(DeviceId, AnIdentifierThatCannotBeKeptStillServesThisRun) {
    // A folder that does not exist, and a file that is really a folder (unreadable, and nothing
    // can be renamed over it).
    const std::string missing = LoadOrCreateDeviceId(folder / "missing");
    EXPECT_TRUE(IsDeviceId(missing));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "for this run only"));

    std::filesystem::create_directories(file() / "inside");
    // Drops the warnings of the first part, so the checks below can only be met by the next call.
    log.Clear();
    const std::string blocked = LoadOrCreateDeviceId(folder.path());
    EXPECT_TRUE(IsDeviceId(blocked));
    // Neither identifier could be stored, so each call made a new one.
    EXPECT_NE(blocked, missing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "for this run only"));
    EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(kDeviceIdFileName) + ".tmp")));
}

} // namespace
} // namespace engine
