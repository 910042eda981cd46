/*
 * Runs the save show and import commands as functions, with string streams in place of the
 * console. Both take the data folder and return 0 or 1, so the tests compare the exit value, the
 * two streams and the files left on disk. Saves are planted through the fixture or written raw,
 * and Start() stands for the game itself where a test needs to know what it would load. A refusal
 * must give its reason on the error stream and leave the existing save as it was.
 */
#include "game/data/save_tools.h"

#include <gtest/gtest.h>

#include <sstream>

#include <sys/stat.h>

#include "game/data/input_file.h"
#include "game/data/save_cipher.h"

#include "tests/game/data/save_fixture.h"

namespace motoway {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no save carries over from one to the next.
class SaveToolsTest : public testing_support::SaveFixture {};

TEST_F(SaveToolsTest, ShowPrintsTheDecryptedSave) {
    userdata stored;
    stored.name = "Ada";
    stored.leverStar = {3};
    WriteSave(paths().file, stored);
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 0);
    // The path goes to the error stream, which keeps the output pure JSON that the parses below
    // can take whole.
    EXPECT_EQ(err.str(), "motoway save show: the game would load " + paths().file.string() + "\n");
    EXPECT_EQ(UserdataFromJson(nlohmann::json::parse(out.str())), stored);
    // The comparison above covers the values. ordered_json keeps members as written, so this one
    // also covers their order.
    EXPECT_EQ(nlohmann::ordered_json::parse(out.str()), SaveAsJson(stored));
}

TEST_F(SaveToolsTest, ShowReportsAMissingOrUnreadableSaveAndChangesNothing) {
    std::ostringstream out, err;
    // Start() has not run, so the folder holds no save yet.
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 1);
    EXPECT_NE(err.str().find("no save"), std::string::npos) << err.str();

    testing_support::WriteAll(paths().file, "not a save");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunSaveShow(folder().path(), out2, err2), 1);
    EXPECT_EQ(out2.str(), "");
    EXPECT_NE(err2.str().find("not a readable save"), std::string::npos) << err2.str();
    EXPECT_EQ(err2.str().find(build_settings::kSaveKey), std::string::npos);
    EXPECT_EQ(testing_support::ReadAll(paths().file), "not a save");
    // Showing does not set the damaged file aside either, so no kept-aside copy may appear.
    EXPECT_TRUE(paths().BrokenFiles().empty());
}

TEST_F(SaveToolsTest, ImportWritesTheRecordThatTheGameThenLoads) {
    game_data& gd = Start(); // a new player's save is on disk
    // Taken as a copy, because the second Start() below discards this engine and binds a new one.
    const userdata before = gd.userdata;
    testing_support::WriteAll(folder() / "mine.json",
                              R"({"name":"Imported","money_":5000,"leverStar":[3,3],"nowlevel":2,)"
                              R"("hascarid":["1","4"],"datetime":"2024-01-02T03:04:05.5+01:00"})");
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveImport(folder() / "mine.json", folder().path(), out, err), 0) << err.str();
    EXPECT_EQ(ReadSave(paths().backup), before); // the replaced save can be brought back

    // A restart on the same folder, so these values come from the imported file on disk and not
    // from memory.
    const userdata& loaded = Start().userdata;
    EXPECT_EQ(loaded.name, "Imported");
    EXPECT_EQ(loaded.money(), 5000);
    EXPECT_EQ(loaded.nowlevel, 2);
    EXPECT_EQ(loaded.hascarid, (std::vector<std::string>{"1", "4"}));
    // The half second and the +01:00 offset must come back as written, not converted to another
    // zone.
    EXPECT_EQ(loaded.datetime.ToIso8601(), "2024-01-02T03:04:05.5+01:00");
}

TEST_F(SaveToolsTest, ImportRefusesABadFileAndWritesNothing) {
    Start();
    // The sealed bytes are kept, so after each refusal a partial or altered write would show.
    const std::string before = testing_support::ReadAll(paths().file);
    // Each pair is an input and a piece of the message it must cause. The two large numbers fail
    // at different stages: 1e999 overflows a double, so the parser refuses it, while 1e39 parses
    // as a double and then exceeds the float limit of about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"name\":", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"money_":"lots"})", "\"money_\""},
        {R"({"hascarid":["1"],"leverStar":[1],"nowlevel":4})", "\"nowlevel\""},
        // Records the game could load but not play: a player with no bike.
        {"{}", "\"hascarid\" is missing"},
        {R"({"frameCount":2,"save":{"hascarid":["1"]}})", "\"hascarid\" is missing"},
        {R"({"hascarid":["2"]})", "starter bike"},
        {R"({"hascarid":"1"})", "\"hascarid\": expected a list"},
        // The game would load these changed; an import takes a record as it is or not at all.
        {R"({"hascarid":["1"],"List_TrophyTime":[1e39]})", "beyond the float range"},
        {R"({"hascarid":["1"],"volume":1e999})", "not JSON"},
    };
    // The brackets balance, so this is well-formed JSON with a starter bike, and the depth limit
    // is what has to refuse it. Without a limit, a recursive reader could run out of stack on
    // 20000 levels.
    std::string deep = R"({"hascarid":["1"],"x":)";
    deep += std::string(20000, '[') + std::string(20000, ']') + "}";
    for (auto [text, fault] : cases) {
        SCOPED_TRACE(text);
        testing_support::WriteAll(folder() / "bad.json", text);
        std::ostringstream out, err;
        EXPECT_EQ(RunSaveImport(folder() / "bad.json", folder().path(), out, err), 1);
        EXPECT_NE(err.str().find(fault), std::string::npos) << err.str();
        EXPECT_EQ(testing_support::ReadAll(paths().file), before);
    }
    testing_support::WriteAll(folder() / "deep.json", deep);
    ASSERT_EQ(::mkfifo((folder() / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(folder() / "folder.json");
    testing_support::WriteAll(folder() / "huge.json", "");
    // One byte over the cap, made by resizing so that no large content has to be written.
    fs::resize_file(folder() / "huge.json", kMaxInputFileBytes + 1);
    const std::pair<fs::path, const char*> files[] = {
        {folder() / "missing.json", "missing.json"},
        {folder() / "deep.json", "nested deeper than 64 levels"},
        {folder() / "fifo.json", "not a regular file"}, // would block with no writer
        {folder() / "folder.json", "not a regular file"},
        {"/dev/zero", "not a regular file"}, // would read until memory runs out
        {folder() / "huge.json", "larger than 16 MB"},
    };
    // These inputs are paths rather than texts, since what is wrong with most of them is the kind
    // or size of the file.
    for (const auto& [file, fault] : files) {
        SCOPED_TRACE(file.string());
        std::ostringstream out, err;
        EXPECT_EQ(RunSaveImport(file, folder().path(), out, err), 1);
        EXPECT_NE(err.str().find(fault), std::string::npos) << err.str();
        EXPECT_EQ(testing_support::ReadAll(paths().file), before);
    }
}

TEST_F(SaveToolsTest, ImportLeavesASaveItCannotOpenAlone) {
    ASSERT_EQ(::mkfifo(paths().file.c_str(), 0600), 0);
    // The same minimal record with the starter bike, so the refusal comes from the save in place
    // and not from the input.
    testing_support::WriteAll(folder() / "mine.json", R"({"hascarid":["1"]})");
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveImport(folder() / "mine.json", folder().path(), out, err), 1);
    EXPECT_NE(err.str().find("nothing was written"), std::string::npos) << err.str();
    // The pipe must still be there: an import that replaced the save by renaming a new file over
    // it would have removed it.
    EXPECT_TRUE(fs::is_fifo(paths().file));
}

TEST_F(SaveToolsTest, ShowFallsBackToTheBackupAsTheGameWouldAndSaysSo) {
    userdata previous;
    previous.name = "Backup Ada";
    WriteSave(paths().backup, previous);
    testing_support::WriteAll(paths().file, "damaged");
    std::ostringstream out, err;
    // A usable backup is enough for success, even though the main save is damaged.
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 0) << err.str();
    EXPECT_EQ(UserdataFromJson(nlohmann::json::parse(out.str())), previous);
    EXPECT_NE(err.str().find("would load " + paths().backup.string()), std::string::npos)
        << err.str();
    // The reason for passing over the main save is reported as well, after its path and a colon.
    EXPECT_NE(err.str().find(paths().file.string() + ": "), std::string::npos) << err.str();
    EXPECT_EQ(testing_support::ReadAll(paths().file), "damaged"); // showing changes nothing
    EXPECT_TRUE(paths().BrokenFiles().empty());
}

TEST_F(SaveToolsTest, ShowRefusesASaveItCannotOpenOrThatIsTooDeep) {
    std::string deep = R"({"name":"deep","x":)";
    deep += std::string(20000, '[') + std::string(20000, ']') + "}";
    // Sealed directly from text, because a userdata record could not hold this nesting. The right
    // key opens it, so the fault found is the depth and not the cipher.
    testing_support::WriteAll(paths().file, RijndaelEncrypt(deep, build_settings::kSaveKey));
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveShow(folder().path(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("nested deeper than 64 levels"), std::string::npos) << err.str();

    fs::remove(paths().file);
    ASSERT_EQ(::mkfifo(paths().file.c_str(), 0600), 0);
    // New streams, so that text from the first run cannot satisfy the checks on the second.
    std::ostringstream out2, err2;
    EXPECT_EQ(RunSaveShow(folder().path(), out2, err2), 1); // and does not wait for a writer
    EXPECT_NE(err2.str().find("not a regular file"), std::string::npos) << err2.str();
}

} // namespace
} // namespace motoway
