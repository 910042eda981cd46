#include "game/data/game_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "game/data/save_cipher.h"
#include "tests/game/data/save_fixture.h"

namespace motoway {
namespace {

namespace fs = std::filesystem;

class GameDataTest : public testing_support::SaveFixture {};

TEST_F(GameDataTest, FirstStartMakesAndSavesANewPlayer) {
    game_data& gd = Start();
    const userdata& r = gd.userdata;
    EXPECT_EQ(r.name, "Name");
    EXPECT_EQ(r.money(), 0);
    EXPECT_EQ(r.language, 10);
    EXPECT_EQ(r.hascarid, std::vector<std::string>{"1"});
    EXPECT_GE(r.totalRank, 100000);
    EXPECT_LT(r.totalRank, 150000);
    EXPECT_EQ(r.ranking, r.totalRank);
    ASSERT_TRUE(r.OnlineTimeLog.time_log_list);
    EXPECT_TRUE(r.OnlineTimeLog.time_log_list->empty());
    EXPECT_EQ(gd.dataurl, paths().file.string());
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
    EXPECT_EQ(gd.achievementnumber, 5);
    EXPECT_EQ(gd.levelcount, 1000);
    EXPECT_EQ(gd.achievementcount, 180);
    EXPECT_EQ(ReadSave(paths().file), r);
    EXPECT_FALSE(fs::exists(paths().temp));
}

TEST_F(GameDataTest, ASavedRecordIsLoadedAsWrittenWithTheLevelPulledBack) {
    userdata stored;
    stored.name = "Ada";
    stored.money_ = 900;
    stored.leverStar = {3, 2, 3};
    stored.nowlevel = 7;
    WriteSave(paths().file, stored);
    game_data& gd = Start();
    EXPECT_EQ(gd.userdata.name, "Ada");
    EXPECT_EQ(gd.userdata.money(), 900);
    EXPECT_EQ(gd.userdata.nowlevel, 3);

    stored.nowlevel = -2;
    WriteSave(paths().file, stored);
    EXPECT_EQ(Start().userdata.nowlevel, 0);
}

TEST_F(GameDataTest, EverySaveKeepsThePreviousOneAsTheBackup) {
    game_data& gd = Start();
    EXPECT_FALSE(fs::exists(paths().backup)); // nothing came before the first save
    const userdata first = gd.userdata;
    gd.userdata.set_money(50);
    ASSERT_TRUE(gd.savedata());
    EXPECT_EQ(ReadSave(paths().backup), first);
    gd.userdata.set_money(80);
    ASSERT_TRUE(gd.savedata());
    EXPECT_EQ(ReadSave(paths().backup).money_, 50);
    EXPECT_EQ(ReadSave(paths().file).money_, 80);
}

struct DamageCase {
    const char* name;
    std::string text; ///< what the damaged save holds
};

std::vector<DamageCase> DamagedSaves() {
    userdata r;
    r.name = "Ada";
    const std::string good = SealRecord(r, build_settings::kSaveKey);
    return {
        {"bad Base64", "!!" + good.substr(2)},
        {"cut short", good.substr(0, good.size() - 8)},
        {"another key", SealRecord(r, "ABCDEFGHIJKLMNOPQRSTUVWX")},
        {"not JSON", RijndaelEncrypt("{\"name\":", build_settings::kSaveKey)},
        {"JSON null", RijndaelEncrypt("null", build_settings::kSaveKey)},
        {"null leverStar", RijndaelEncrypt("{\"leverStar\":null}", build_settings::kSaveKey)},
        {"empty file", ""},
    };
}

TEST_F(GameDataTest, AnUnreadableSaveWithoutBackupIsKeptAsideForANewPlayer) {
    for (const DamageCase& c : DamagedSaves()) {
        SCOPED_TRACE(c.name);
        fs::remove(paths().backup);
        testing_support::WriteAll(paths().file, c.text);
        engine::LogCapture log;
        game_data& gd = Start();
        EXPECT_EQ(gd.userdata.name, "Name");
        EXPECT_EQ(gd.userdata.hascarid, std::vector<std::string>{"1"});
        EXPECT_EQ(testing_support::ReadAll(paths().broken), c.text);
        EXPECT_EQ(ReadSave(paths().file), gd.userdata);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "new player"));
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(build_settings::kSaveKey), std::string::npos) << line.text;
    }
}

TEST_F(GameDataTest, AnUnreadableSaveFallsBackToTheBackupAndSavesItBack) {
    userdata previous;
    previous.name = "Backup Ada";
    previous.leverStar = {2};
    previous.nowlevel = 1;
    for (const DamageCase& c : DamagedSaves()) {
        SCOPED_TRACE(c.name);
        WriteSave(paths().backup, previous);
        testing_support::WriteAll(paths().file, c.text);
        engine::LogCapture log;
        game_data& gd = Start();
        EXPECT_EQ(gd.userdata, previous);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "backup"));
        EXPECT_EQ(ReadSave(paths().file), previous);
        EXPECT_EQ(ReadSave(paths().backup), previous); // the junk never becomes the backup
        EXPECT_EQ(testing_support::ReadAll(paths().broken), c.text);
    }
    // With the save gone altogether the backup still carries the progress.
    fs::remove(paths().file);
    EXPECT_EQ(Start().userdata, previous);
}

TEST_F(GameDataTest, OnlyWhenBothAreUnreadableIsANewPlayerMade) {
    testing_support::WriteAll(paths().file, "junk one");
    testing_support::WriteAll(paths().backup, "junk two");
    EXPECT_EQ(Start().userdata.name, "Name");
    EXPECT_EQ(testing_support::ReadAll(paths().broken), "junk one");

    fs::remove(paths().file);
    testing_support::WriteAll(paths().backup, "junk three"); // a lone unreadable backup
    EXPECT_EQ(Start().userdata.name, "Name");
    EXPECT_EQ(testing_support::ReadAll(paths().broken), "junk three");
}

struct BlockedCase {
    const char* name;
    void (*block)(const SavePaths&);
};

TEST_F(GameDataTest, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
    const BlockedCase cases[] = {
        {"read-only folder", [](const SavePaths& p) { ::chmod(p.folder.c_str(), 0555); }},
        {"temporary name taken", [](const SavePaths& p) { fs::create_directory(p.temp); }},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only folder" && ::geteuid() == 0) {
            // Permission bits do not stop root; the other case blocks the write instead.
            continue;
        }
        game_data& gd = Start();
        gd.userdata.set_money(10);
        ASSERT_TRUE(gd.savedata());
        const std::string before = testing_support::ReadAll(paths().file);

        c.block(paths());
        gd.userdata.set_money(20);
        engine::LogCapture log;
        EXPECT_FALSE(gd.savedata());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be saved"));
        EXPECT_EQ(testing_support::ReadAll(paths().file), before);
        EXPECT_EQ(gd.userdata.money(), 20); // the game keeps running on its record

        ::chmod(paths().folder.c_str(), 0755);
        fs::remove_all(paths().temp);
        EXPECT_TRUE(gd.savedata());
        EXPECT_EQ(ReadSave(paths().file).money_, 20);
    }
}

TEST_F(GameDataTest, ReloadMakesAFreshInstanceFromTheFile) {
    game_data& first = Start();
    first.userdata.name = "Ada";
    first.savedata();
    first.userdata.name = "unsaved";
    game_data::reloaddata();
    EXPECT_EQ(game_data::Single().userdata.name, "Ada");
}

TEST_F(GameDataTest, LoadingNeverRunsTheMoneyHook) {
    userdata stored;
    stored.money_ = 300;
    WriteSave(paths().file, stored);
    int calls = 0;
    userdata::SetMoneyHook([&](std::int32_t) { ++calls; });
    EXPECT_EQ(Start().userdata.money(), 300);
    userdata::SetMoneyHook(nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace motoway
