/*
 * Checks a tracker that appends each event to a file as one JSON line and also keeps it in memory.
 * The first test sends events through trackEvent, then compares the file, read back line by line,
 * with events(). The second gives it a path that cannot be opened, where only the events in memory
 * are left to check.
 */
#include "engine/sdk/attribution_sdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/game/data/temp_folder.h"

namespace engine {
namespace {

// ordered_json keeps the keys in file order, so dump() can be compared as exact text. parse throws
// on a malformed line, which fails the test.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(AttributionFile, AppendsOneLinePerEventAndKeepsThemInOrder) {
    testing_support::TempFolder folder;
    const auto file = folder / "attribution.jsonl";
    // The temporary stream closes at the end of this statement, so the line is written out before
    // the tracker appends to the file.
    std::ofstream(file) << R"({"event":"open","token":"aaaaaa","parameters":{}})" << '\n';

    AttributionFile sdk({file, {{"open", "aaaaaa"}, {"deeplink", "bbbbbb"}}});
    AttributionEvent link("bbbbbb");
    link.addCallbackParameter("link", "motoway://a");
    link.addCallbackParameter("also", "two");
    sdk.trackEvent(link);
    sdk.trackEvent(AttributionEvent("zzzzzz"));
    // A parameter that is not UTF-8 still makes a line.
    AttributionEvent odd("aaaaaa");
    odd.addCallbackParameter("id", std::string("\xff\xfe", 2));
    sdk.trackEvent(odd);

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u); // what was there stays
    EXPECT_EQ(
        lines[1].dump(),
        R"({"event":"deeplink","token":"bbbbbb","parameters":{"link":"motoway://a","also":"two"}})");
    // A token with no configured name gives null in the file and an empty name in events().
    EXPECT_EQ(lines[2].dump(), R"({"event":null,"token":"zzzzzz","parameters":{}})");
    EXPECT_EQ(lines[3]["event"], "open");

    ASSERT_EQ(sdk.events().size(), 3u);
    EXPECT_EQ(sdk.events()[0].name, "deeplink");
    EXPECT_EQ(sdk.events()[0].event.parameters().size(), 2u);
    EXPECT_EQ(sdk.events()[1].name, "");
}

TEST(AttributionFile, AFileThatCannotBeWrittenCostsOneWarningAndKeepsTheEvents) {
    testing_support::TempFolder folder;
    // Opening a file stream creates no directories, so the absent folder makes the write fail.
    AttributionFile sdk({folder / "missing" / "attribution.jsonl", {}});
    LogCapture log;
    sdk.trackEvent(AttributionEvent("aaaaaa"));
    sdk.trackEvent(AttributionEvent("bbbbbb"));
    std::size_t warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(sdk.events().size(), 2u);
}

} // namespace
} // namespace engine
