#include "game/data/save_tools.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/data/save_fixture.h"

namespace motoway {
namespace {

namespace fs = std::filesystem;

class SaveToolsTest : public testing_support::SaveFixture {};

TEST_F(SaveToolsTest, ShowPrintsTheDecryptedSave) {
    userdata stored;
    stored.name = "Ada";
    stored.leverStar = {3};
    WriteSave(paths().file, stored);
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(UserdataFromJson(nlohmann::json::parse(out.str())), stored);
    EXPECT_EQ(nlohmann::ordered_json::parse(out.str()), SaveAsJson(stored));
}

TEST_F(SaveToolsTest, ShowReportsAMissingOrUnreadableSaveAndChangesNothing) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 1);
    EXPECT_NE(err.str().find("no save"), std::string::npos) << err.str();

    testing_support::WriteAll(paths().file, "not a save");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunSaveShow(folder().path(), out2, err2), 1);
    EXPECT_EQ(out2.str(), "");
    EXPECT_NE(err2.str().find("not a readable save"), std::string::npos) << err2.str();
    EXPECT_EQ(err2.str().find(build_settings::kSaveKey), std::string::npos);
    EXPECT_EQ(testing_support::ReadAll(paths().file), "not a save");
    EXPECT_FALSE(fs::exists(paths().broken));
}

TEST_F(SaveToolsTest, ImportWritesTheRecordThatTheGameThenLoads) {
    game_data& gd = Start(); // a new player's save is on disk
    const userdata before = gd.userdata;
    testing_support::WriteAll(folder() / "mine.json",
                              R"({"name":"Imported","money_":5000,"leverStar":[3,3],"nowlevel":2,)"
                              R"("hascarid":["1","4"],"datetime":"2024-01-02T03:04:05.5+01:00"})");
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveImport(folder() / "mine.json", folder().path(), out, err), 0) << err.str();
    EXPECT_EQ(ReadSave(paths().backup), before); // the replaced save can be brought back

    const userdata& loaded = Start().userdata;
    EXPECT_EQ(loaded.name, "Imported");
    EXPECT_EQ(loaded.money(), 5000);
    EXPECT_EQ(loaded.nowlevel, 2);
    EXPECT_EQ(loaded.hascarid, (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(loaded.datetime.ToIso8601(), "2024-01-02T03:04:05.5+01:00");
}

TEST_F(SaveToolsTest, ImportRefusesABadFileAndWritesNothing) {
    Start();
    const std::string before = testing_support::ReadAll(paths().file);
    const std::pair<const char*, const char*> cases[] = {
        {"{\"name\":", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"money_":"lots"})", "\"money_\""},
        {R"({"leverStar":[1],"nowlevel":4})", "\"nowlevel\""},
    };
    for (auto [text, fault] : cases) {
        SCOPED_TRACE(text);
        testing_support::WriteAll(folder() / "bad.json", text);
        std::ostringstream out, err;
        EXPECT_EQ(RunSaveImport(folder() / "bad.json", folder().path(), out, err), 1);
        EXPECT_NE(err.str().find(fault), std::string::npos) << err.str();
        EXPECT_EQ(testing_support::ReadAll(paths().file), before);
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveImport(folder() / "missing.json", folder().path(), out, err), 1);
    EXPECT_EQ(testing_support::ReadAll(paths().file), before);
}

} // namespace
} // namespace motoway
