/*
 * Checks how the player record survives on disk, using real files in a temporary folder. A start
 * tries the save first, then the backup, and makes a new player only when neither gives a record;
 * content that cannot be read is set aside under a dated name. A file that cannot even be opened
 * stops the start instead, since it may still hold good progress. Saving goes through a temporary
 * name and turns the previous save into the backup. The last tests cover reloading, the money hook
 * and the trophy cooldown routine, which must follow the current record.
 */
#include "game/data/game_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "engine/core/game_object.h"
#include "game/data/input_file.h"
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
    // The starting rank differs from player to player, so the test checks its range, 100000 up to
    // but not including 150000.
    EXPECT_GE(r.totalRank, 100000);
    EXPECT_LT(r.totalRank, 150000);
    EXPECT_EQ(r.ranking, r.totalRank);
    // The list must exist and be empty. The ASSERT stops the test before the next line would
    // dereference a missing one.
    ASSERT_TRUE(r.OnlineTimeLog.time_log_list);
    EXPECT_TRUE(r.OnlineTimeLog.time_log_list->empty());
    EXPECT_EQ(gd.dataurl, paths().file.string());
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
    EXPECT_EQ(gd.achievementnumber, 5);
    EXPECT_EQ(gd.levelcount, 1000);
    EXPECT_EQ(gd.achievementcount, 180);
    // The new player is on disk right after the start, before the test calls savedata, and the
    // temporary file is gone again.
    EXPECT_EQ(ReadSave(paths().file), r);
    EXPECT_FALSE(fs::exists(paths().temp));
}

TEST_F(GameDataTest, ASavedRecordIsLoadedAsWrittenWithTheLevelPulledBack) {
    userdata stored;
    stored.name = "Ada";
    // Sets the stored field directly instead of going through set_money, as this record only
    // serves to fill the file.
    stored.money_ = 900;
    stored.leverStar = {3, 2, 3};
    stored.nowlevel = 7;
    WriteSave(paths().file, stored);
    game_data& gd = Start();
    EXPECT_EQ(gd.userdata.name, "Ada");
    EXPECT_EQ(gd.userdata.money(), 900);
    // Three cleared levels take the indexes 0 to 2, so 3 is the furthest level that can be played
    // and the stored 7 is pulled back to it. Below, a negative index is raised to 0.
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
    // The start wrote the first save, so this second one moves it to the backup unchanged.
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

// The texts fail at different depths. The first three spoil the sealed text or its key, the next
// three decrypt properly but do not hold a usable record, and the last is empty.
std::vector<DamageCase> DamagedSaves() {
    userdata r;
    r.name = "Ada";
    // Sealing a real record gives a text that would load, so each change made to it below is the
    // sole reason for the failure.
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
        // Without this, a backup left by an earlier round could be loaded and no new player would
        // be made.
        fs::remove(paths().backup);
        testing_support::WriteAll(paths().file, c.text);
        engine::LogCapture log;
        game_data& gd = Start();
        EXPECT_EQ(gd.userdata.name, "Name");
        EXPECT_EQ(gd.userdata.hascarid, std::vector<std::string>{"1"});
        // The damaged text is kept unchanged, byte for byte.
        EXPECT_EQ(NewestBroken(), c.text);
        EXPECT_EQ(ReadSave(paths().file), gd.userdata);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "new player"));
        // Whatever goes wrong while decrypting, no log line may contain the save key.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(build_settings::kSaveKey), std::string::npos) << line.text;
    }
}

TEST_F(GameDataTest, AnUnreadableSaveFallsBackToTheBackupAndSavesItBack) {
    userdata previous;
    previous.name = "Backup Ada";
    previous.leverStar = {2};
    // One level is cleared, so index 1 is within bounds. Loading leaves it alone, and the record
    // can be compared as a whole.
    previous.nowlevel = 1;
    for (const DamageCase& c : DamagedSaves()) {
        SCOPED_TRACE(c.name);
        // Both files are written again each round, so every kind of damage meets the same good
        // backup.
        WriteSave(paths().backup, previous);
        testing_support::WriteAll(paths().file, c.text);
        engine::LogCapture log;
        game_data& gd = Start();
        EXPECT_EQ(gd.userdata, previous);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "backup"));
        // The recovered record goes back into the main file at once, so the next start no longer
        // depends on the backup.
        EXPECT_EQ(ReadSave(paths().file), previous);
        EXPECT_EQ(ReadSave(paths().backup), previous); // the junk never becomes the backup
        EXPECT_EQ(NewestBroken(), c.text);
    }
    // With the save gone altogether the backup still carries the progress.
    fs::remove(paths().file);
    EXPECT_EQ(Start().userdata, previous);
}

TEST_F(GameDataTest, OnlyWhenBothAreUnreadableIsANewPlayerMade) {
    testing_support::WriteAll(paths().file, "junk one");
    testing_support::WriteAll(paths().backup, "junk two");
    EXPECT_EQ(Start().userdata.name, "Name");
    // With both files unreadable, the newest one set aside is the save and not the backup.
    EXPECT_EQ(NewestBroken(), "junk one");

    // The start above has written a good save, which has to go so that the unreadable backup is
    // the only source left.
    fs::remove(paths().file);
    testing_support::WriteAll(paths().backup, "junk three"); // a lone unreadable backup
    EXPECT_EQ(Start().userdata.name, "Name");
    EXPECT_EQ(NewestBroken(), "junk three");
}

TEST_F(GameDataTest, DamagedSavesAreKeptWithATimeStampTheThreeNewest) {
    for (int round = 1; round <= 5; ++round) {
        testing_support::WriteAll(paths().file, "junk " + std::to_string(round));
        Start();
    }
    // The list runs from newest to oldest, so of five rounds the files of rounds 5, 4 and 3
    // remain.
    const std::vector<fs::path> kept = paths().BrokenFiles();
    ASSERT_EQ(kept.size(), kBrokenSavesKept);
    EXPECT_EQ(testing_support::ReadAll(kept[0]), "junk 5");
    EXPECT_EQ(testing_support::ReadAll(kept[1]), "junk 4");
    EXPECT_EQ(testing_support::ReadAll(kept[2]), "junk 3");
    // The fixture's clock reads 12:00:00 for the first save kept aside, a second on for each.
    EXPECT_EQ(kept[2].filename(), "userdata.broken-20240301T120002Z");
}

TEST_F(GameDataTest, ASecondSaveKeptAsideInTheSameSecondTakesANameOfItsOwn) {
    // With the clock held, both files get the same time stamp. The second must take the suffix -02
    // and not replace the first.
    HoldClockStill();
    for (const char* text : {"same second one", "same second two"}) {
        testing_support::WriteAll(paths().file, text);
        Start();
    }
    EXPECT_EQ(testing_support::ReadAll(paths().BrokenAt(kClockStart)), "same second one");
    fs::path second = paths().BrokenAt(kClockStart);
    second += "-02";
    EXPECT_EQ(testing_support::ReadAll(second), "same second two");
}

// Damaged content may be set aside and replaced, but a file that cannot be opened may hold intact
// progress. The start therefore throws and leaves the files as they were.
TEST_F(GameDataTest, ASaveThatCannotBeOpenedStopsTheGameAndTouchesNothing) {
    userdata previous;
    previous.name = "Backup Ada";
    struct Case {
        const char* name;
        const char* blocked; ///< the file that cannot be opened
        void (*make)(const fs::path&);
    };
    // Opening a FIFO for reading normally waits until something opens it for writing, so a loader
    // that does this would hang the test instead of failing it.
    const Case cases[] = {
        {"a FIFO", "userdata", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", "userdata", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO as the backup of a damaged save", "userdata.bak",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"unreadable", "userdata",
         [](const fs::path& p) {
             testing_support::WriteAll(p, "the player's progress");
             ::chmod(p.c_str(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "unreadable" && ::geteuid() == 0) {
            // Permission bits do not stop root; the FIFO and the folder take the same path.
            continue;
        }
        // The case before may have left a folder or a FIFO under either name; remove_all clears
        // both kinds and accepts a name that is not there.
        fs::remove_all(paths().file);
        fs::remove_all(paths().backup);
        // A blocked save gets a good backup beside it, which must not be used in its place. To
        // reach a blocked backup, the save itself has to be damaged.
        if (std::string(c.blocked) == "userdata") {
            WriteSave(paths().backup, previous);
        } else {
            testing_support::WriteAll(paths().file, "damaged");
        }
        const fs::path blocked = folder() / c.blocked;
        c.make(blocked);
        // The type is noted before the start so that the check below can tell whether the blocked
        // file was replaced.
        const auto before = fs::status(blocked).type();
        try {
            Start();
            ADD_FAILURE() << "the game started";
        } catch (const SaveAccessError& e) {
            // The message must contain the full path, so that the player can find the file in
            // question.
            EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(fs::status(blocked).type(), before);
        EXPECT_TRUE(paths().BrokenFiles().empty());
        EXPECT_FALSE(fs::exists(paths().temp));
        if (std::string(c.blocked) == "userdata") {
            EXPECT_EQ(ReadSave(paths().backup), previous);
        } else {
            EXPECT_EQ(testing_support::ReadAll(paths().file), "damaged");
        }
        ::chmod(blocked.c_str(), 0600);
    }
}

TEST_F(GameDataTest, AnOversizedSaveCountsAsDamaged) {
    userdata previous;
    previous.name = "Backup Ada";
    WriteSave(paths().backup, previous);
    testing_support::WriteAll(paths().file, "");
    // Extends the empty file to one byte over the limit, the smallest size that must be refused.
    fs::resize_file(paths().file, kMaxInputFileBytes + 1);
    EXPECT_EQ(Start().userdata, previous);
    ASSERT_EQ(paths().BrokenFiles().size(), 1u);
    // The full size shows that the file was set aside whole, not cut at the limit.
    EXPECT_EQ(fs::file_size(paths().BrokenFiles()[0]), kMaxInputFileBytes + 1);
}

TEST_F(GameDataTest, ANumberTheGameCannotWriteNeverLosesTheSave) {
    // Earlier builds read 1e39 as infinity, wrote it as null and refused that on the next load.
    testing_support::WriteAll(
        paths().file,
        RijndaelEncrypt(R"({"name":"Ada","List_TrophyTime":[5,1e39]})", build_settings::kSaveKey));
    game_data& gd = Start();
    EXPECT_EQ(gd.userdata.name, "Ada");
    // 1e39 is beyond the float range, whose largest value is about 3.4e38, so it is held at that
    // maximum instead of becoming infinity.
    EXPECT_EQ(gd.userdata.List_TrophyTime,
              (std::vector<float>{5.f, std::numeric_limits<float>::max()}));
    // JSON has no way to write NaN. The save must still succeed and give a file that the next
    // start accepts.
    gd.userdata.List_TrophyTime.push_back(std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(gd.savedata());
    EXPECT_EQ(Start().userdata.name, "Ada");
    EXPECT_TRUE(paths().BrokenFiles().empty());
}

struct BlockedCase {
    const char* name;
    void (*block)(const SavePaths&);
};

TEST_F(GameDataTest, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
    // Both obstacles hit the step before the real save is touched: the temporary file either
    // cannot be created in the folder or finds a folder under its name.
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
        // The raw text is compared later, so even saving the same record again would count as a
        // change.
        const std::string before = testing_support::ReadAll(paths().file);

        c.block(paths());
        gd.userdata.set_money(20);
        engine::LogCapture log;
        // A failed save is reported by the return value and a warning. An exception here would end
        // the game, which has to go on.
        EXPECT_FALSE(gd.savedata());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be saved"));
        EXPECT_EQ(testing_support::ReadAll(paths().file), before);
        EXPECT_EQ(gd.userdata.money(), 20); // the game keeps running on its record

        ::chmod(paths().folder.c_str(), 0755);
        // Undoes whichever obstacle was set up, so that the next save can succeed and the next
        // case starts normally.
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
    // Asks for the instance again, because the reference taken before the reload belongs to the
    // old one.
    EXPECT_EQ(game_data::Single().userdata.name, "Ada");
}

TEST_F(GameDataTest, LoadingNeverRunsTheMoneyHook) {
    userdata stored;
    stored.money_ = 300;
    WriteSave(paths().file, stored);
    int calls = 0;
    userdata::SetMoneyHook([&](std::int32_t) { ++calls; });
    EXPECT_EQ(Start().userdata.money(), 300);
    // The hook is shared by the whole program and refers to a local counter, so it must be removed
    // before this test ends.
    userdata::SetMoneyHook(nullptr);
    EXPECT_EQ(calls, 0);
}

// Runs the cooldown routine, as the interface root does.
class CooldownRunner : public engine::Component {
public:
    // The routine runs on this component and not on the game data, which lets it carry on when a
    // reload replaces the instance.
    void Start() override { StartCoroutine(game_data::CountTime()); }
};

TEST_F(GameDataTest, TrophyCooldownsTickOncePerScaledSecondAndStopAtZeroOrBelow) {
    game_data& gd = Start();
    gd.userdata.List_TrophyTime = {3.f, 0.5f, 0.f, -2.f};
    engine().CreateGameObject("root").AddComponent<CooldownRunner>();
    // Advances in steps of 0.02 seconds. Adding 0.5 rounds the step count, so 0.98 seconds give 49
    // steps even if the product falls slightly below 49.
    const auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i)
            engine().Step(0.02);
    };
    run(0.98);
    EXPECT_EQ(game_data::Single().userdata.List_TrophyTime,
              (std::vector<float>{3.f, 0.5f, 0.f, -2.f}))
        << "the first tick comes a second after the start";
    // Brings the total to 1.04 seconds, just past the first tick. A tick takes off a whole second,
    // so 0.5 ends at -0.5, while 0 and -2 were not above zero and stay.
    run(0.06);
    EXPECT_EQ(game_data::Single().userdata.List_TrophyTime,
              (std::vector<float>{2.f, -0.5f, 0.f, -2.f}));

    engine().time().setTimeScale(0.f); // a time-out screen or a video: nothing counts
    run(5);
    EXPECT_EQ(game_data::Single().userdata.List_TrophyTime,
              (std::vector<float>{2.f, -0.5f, 0.f, -2.f}));
    engine().time().setTimeScale(1.f);

    // A reload mid-count: the routine counts on the new record, not the one that went.
    game_data::Single().savedata();
    game_data::reloaddata();
    // The first entry needs two ticks to go from 2 to 0, and any further tick in this time must
    // leave it there.
    run(3);
    EXPECT_EQ(game_data::Single().userdata.List_TrophyTime,
              (std::vector<float>{0.f, -0.5f, 0.f, -2.f}));
    // The file still holds the 2 written by the explicit save before the reload, although the
    // record in memory has reached 0.
    EXPECT_EQ(ReadSave(paths().file).List_TrophyTime, (std::vector<float>{2.f, -0.5f, 0.f, -2.f}))
        << "the routine itself never writes the file";
}

} // namespace
} // namespace motoway
