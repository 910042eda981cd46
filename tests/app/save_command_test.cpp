/*
 * Calls the save command in-process against a fresh temporary folder for each test. Run puts a
 * program name before the arguments, empties both streams and returns what the command returned:
 * an exit code, or no value when the arguments are not a save command. The tests then look at that
 * code, at the text left in out and err, and at the userdata file an import writes into the data
 * folder.
 */
#include "app/save_command.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/single_instance.h"

namespace app {
namespace {

using testing::HasSubstr;

class SaveCommand : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // mkdtemp overwrites the six X characters in place, so it needs a mutable string, and dir
        // can be taken from it only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "motoway-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // These are just paths: the data folder does not exist yet, so a first import has to
        // create it.
        defaults = {dir / "data", dir / "assets"};
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Log::SetConsoleEnabled(true);
    }
    // Clearing the streams first means a test sees the text of its latest call alone, even after
    // several runs.
    std::optional<int> Run(std::vector<std::string> args) {
        args.insert(args.begin(), "motoway");
        out.str({});
        err.str({});
        return RunSaveCommand(args, defaults, out, err);
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed to a command.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    std::filesystem::path dir;
    DefaultPaths defaults;
    std::ostringstream out, err;
};

TEST_F(SaveCommand, OtherArgumentsAreNotASaveCommand) {
    EXPECT_FALSE(Run({"--headless"}).has_value());
    EXPECT_FALSE(Run({}).has_value());
}

TEST_F(SaveCommand, ImportThenShowGivesTheRecordBack) {
    const std::string file =
        Write("me.json", R"({"name": "Rider", "money_": 4242, "hascarid": ["1"]})");
    ASSERT_EQ(Run({"save", "import", file}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(defaults.dataDir / "userdata"));

    ASSERT_EQ(Run({"save", "show"}), 0) << err.str();
    const nlohmann::json shown = nlohmann::json::parse(out.str());
    EXPECT_EQ(shown["name"], "Rider");
    EXPECT_EQ(shown["money_"], 4242);
}

TEST_F(SaveCommand, ImportWaitsForTheGameOnTheFolderToClose) {
    const std::string file = Write("me.json", R"({"name": "Rider", "hascarid": ["1"]})");
    // No import has run yet, so the folder to be locked has to be made by hand.
    std::filesystem::create_directories(defaults.dataDir);
    {
        // The lock lives as long as this object; the closing brace of the block releases it, which
        // lets the last import succeed.
        const auto game = engine::SingleInstance::Lock(defaults.dataDir);
        ASSERT_EQ(game.outcome, engine::SingleInstance::Outcome::First);
        EXPECT_EQ(Run({"save", "import", file}), 1);
        EXPECT_EQ(err.str(),
                  "motoway save: the game is running on this data folder; close it first\n");
        EXPECT_FALSE(std::filesystem::exists(defaults.dataDir / "userdata"));
        // This still fails with 1, but because no save exists yet; the next check tells the two
        // causes apart by the absence of "running".
        EXPECT_EQ(Run({"save", "show"}), 1) << "looking needs no lock";
        EXPECT_THAT(err.str(), testing::Not(HasSubstr("running")));
    }
    EXPECT_EQ(Run({"save", "import", file}), 0) << err.str();
}

TEST_F(SaveCommand, BadInputIsReportedAndChangesNothing) {
    const std::string good = Write("good.json", R"({"money_": 5, "hascarid": ["1"]})");
    ASSERT_EQ(Run({"save", "import", good, "--data-dir", (dir / "other").string()}), 0);
    std::ifstream before(dir / "other" / "userdata");
    const std::string saved((std::istreambuf_iterator<char>(before)), {});

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const std::string other = (dir / "other").string();
    // Code 1 means a well-formed command that failed, code 2 arguments that are incomplete or
    // unknown. Write runs while the table is built, so bad.json exists before the loop starts.
    const Case cases[] = {
        {{"save", "import", Write("bad.json", "not json"), "--data-dir", other}, 1, "not JSON"},
        {{"save", "import", (dir / "missing.json").string(), "--data-dir", other},
         1,
         "missing.json"},
        {{"save", "show", "--data-dir", (dir / "empty").string()}, 1, "no save"},
        {{"save"}, 2, "motoway save:"},
        {{"save", "import"}, 2, "motoway save:"},
        {{"save", "show", "--bogus"}, 2, "motoway save:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args.back();
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.args.back();
    }
    // Comparing the bytes after all the cases shows that neither failed import touched the save
    // already in that folder.
    std::ifstream after(dir / "other" / "userdata");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), saved);
}

} // namespace
} // namespace app
