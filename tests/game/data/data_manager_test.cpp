/*
 * Checks the manager that holds the text, bike and level tables: how one instance is found or
 * made, how rows past the last level are worked out, how a language code picks a text column, and
 * what remains after a table fails to load. Tables are registered as CSV text under fixed resource
 * names, and this has to happen before a manager is made, because making it loads them. The
 * broken-table test builds its own engines, so that each case starts with no tables registered.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "tests/game/data/temp_folder.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

// Each cell of the "hi" row spells its own column's code, so a wrong column shows up in the
// answer. The "short" row ends after English to leave the later cells missing.
constexpr const char* kTexts =
    "Id,English,Germany,Korean,Chinese,Japanese,Arabic,Portugal,Russian\n"
    "hi,en,de,ko,zh,ja,ar,pt,ru\n"
    "short,only english\n";
constexpr const char* kBikes = "Id,Name,Modelurl,Money\n1,Wren,Prefabs/Bikes/bike_01,0\n";
// Every column rises by the same step from row to row (10, 200, 50, 20, 5 and 10), which makes the
// rows expected past the end easy to work out by hand.
constexpr const char* kLevels =
    "Id,Time,Distance,Money,BaseMoney,Cardensity,Propdensity\n"
    "1,60,800,200,100,80,150\n"
    "2,70,1000,250,120,85,160\n"
    "3,80,1200,300,140,90,170\n";

class DataManagerTest : public testing_support::HeadlessFixture {
protected:
    // A null argument leaves that table unregistered, which is not the same as registering an
    // empty one.
    void RegisterTables(const char* texts, const char* bikes, const char* levels) {
        auto& res = engine().resources();
        if (texts) res.RegisterText("Datas/LanguageData", texts);
        if (bikes) res.RegisterText("Datas/CarData", bikes);
        if (levels) res.RegisterText("Datas/LevelData", levels);
    }
};

TEST_F(DataManagerTest, InstanceMakesOneManagerThatLoadsEveryTable) {
    RegisterTables(kTexts, kBikes, kLevels);
    DataManager& dm = DataManager::Instance(engine());
    EXPECT_EQ(&DataManager::Instance(engine()), &dm);
    EXPECT_EQ(dm.gameObject().name(), "DataManager");
    EXPECT_FALSE(dm.loadError());
    EXPECT_EQ(dm.list_LanguageData.size(), 2u);
    ASSERT_EQ(dm.list_CarData.size(), 1u);
    EXPECT_EQ(dm.list_CarData[0].Modelurl, "Prefabs/Bikes/bike_01");
    EXPECT_EQ(dm.list_LevelData.size(), 3u);
    EXPECT_EQ(&DataManager::GetItemDataByIndex(dm.list_CarData, 0), &dm.list_CarData[0]);
    // The table has one row, so index 1 is the first invalid index; it must throw, not read past
    // the end.
    EXPECT_THROW(DataManager::GetItemDataByIndex(dm.list_CarData, 1), std::out_of_range);
}

TEST_F(DataManagerTest, InstanceTakesAnExistingManagerAndComplainsAboutASecond) {
    RegisterTables(kTexts, kBikes, kLevels);
    auto& first = engine().CreateGameObject("first").AddComponent<DataManager>();
    engine().CreateGameObject("second").AddComponent<DataManager>();
    // Capturing starts once both components exist, so the error expected below has to come from
    // the Instance call and not from adding the second manager.
    engine::LogCapture log;
    EXPECT_EQ(&DataManager::Instance(engine()), &first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager的实例在当前场景不唯一"));
    log.Clear();
    EXPECT_EQ(&DataManager::Instance(engine()), &first);
    EXPECT_TRUE(log.lines().empty()); // only the lookup that had to search complains
}

TEST_F(DataManagerTest, ADestroyedManagerIsReplacedByAFreshOne) {
    RegisterTables(kTexts, kBikes, kLevels);
    DataManager& old = DataManager::Instance(engine());
    // Grows the old manager's list to six rows. The count of three at the end therefore shows that
    // the new manager read the table again and took nothing over.
    old.getleverdata(5);
    engine().Destroy(old.gameObject());
    // The manager has to be gone after one engine step; nothing here expects it to vanish during
    // Destroy itself.
    Step();
    EXPECT_EQ(DataManager::Existing(), nullptr);
    DataManager& fresh = DataManager::Instance(engine());
    EXPECT_EQ(fresh.list_LevelData.size(), 3u);
}

TEST_F(DataManagerTest, LevelsPastTheEndContinueTheLastStepInEveryColumn) {
    RegisterTables(kTexts, kBikes, kLevels);
    DataManager& dm = DataManager::Instance(engine());
    // This reference is used again after the list has grown, so adding rows must not move the
    // existing ones. A container that reallocates on growth would leave it dangling.
    LevelData& fourth = dm.getleverdata(3);
    LevelData& fifth = dm.getleverdata(4);
    // The last step is added once per row: distance goes from 1200 to 1400 to 1600, and car
    // density from 90 to 95 to 100. The Id follows the same rule.
    const std::vector<std::string> want4{"4", "90", "1400", "350", "160", "95", "180"};
    const std::vector<std::string> want5{"5", "100", "1600", "400", "180", "100", "190"};
    for (auto [row, want] : {std::pair{&fourth, want4}, std::pair{&fifth, want5}}) {
        const std::vector<std::string> got{row->Id, row->Time, row->Distance, row->Money,
                                           row->BaseMoney, row->Cardensity(), row->Propdensity()};
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(dm.list_LevelData.size(), 5u);
    EXPECT_EQ(&dm.getleverdata(3), &fourth); // made once, then kept
    EXPECT_EQ(&dm.getleverdata(1), &dm.list_LevelData[1]);
    // Index 9 lies seven steps past the last table row: 1200 + 7 * 200 = 2600.
    EXPECT_EQ(dm.getleverdata(9).Distance, "2600"); // reaching far fills the gap on the way
    EXPECT_EQ(dm.list_LevelData.size(), 10u);
    EXPECT_THROW(dm.getleverdata(-1), std::out_of_range);
}

// The last step is 2000000000 - 1 = 1999999999, so the next distance would be 3999999999. Less
// 2^32 (4294967296) that is -294967297.
TEST_F(DataManagerTest, ExtrapolationWrapsIn32Bits) {
    RegisterTables(kTexts, kBikes,
                   "Id,Time,Distance,Money,BaseMoney,Cardensity,Propdensity\n"
                   "1,1,1,1,1,1,1\n"
                   "2,1,2000000000,1,1,1,1\n");
    EXPECT_EQ(DataManager::Instance(engine()).getleverdata(2).Distance, "-294967297");
}

TEST_F(DataManagerTest, LanguageCodesPickTheirColumn) {
    RegisterTables(kTexts, kBikes, kLevels);
    const DataManager& dm = DataManager::Instance(engine());
    // Codes 6 and 40 share the Chinese column. Codes 41, 0 and -3 have no column of their own and
    // get English, the same text that 10 asks for.
    const std::pair<int, const char*> cases[] = {
        {1, "ar"},  {6, "zh"},  {40, "zh"}, {15, "de"}, {22, "ja"}, {23, "ko"}, {28, "pt"},
        {30, "ru"}, {10, "en"}, {41, "en"}, {0, "en"},  {-3, "en"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(dm.GetLocalText("hi", code), text) << code;
    // A missing cell gives an empty text, neither the English one nor nullopt.
    EXPECT_EQ(dm.GetLocalText("short", 15), ""); // the row has no German cell
}

TEST_F(DataManagerTest, TextLookupUsesTheFirstRowAndThePlayersLanguage) {
    testing_support::TempFolder folder;
    RegisterTables(kTexts, kBikes, kLevels);
    DataManager& dm = DataManager::Instance(engine());
    // The duplicate goes straight into the loaded list, so no check made while loading can reject
    // it, and the lookup alone decides which row wins.
    LanguageData twin;
    twin.Id = "hi";
    twin.English = "second";
    dm.list_LanguageData.push_back(twin);
    EXPECT_EQ(dm.getlanguage("hi", 10), "en");
    EXPECT_EQ(dm.getlanguage("HI", 10), "HI"); // exact ids only; an unknown id shows itself

    // The one-argument form reads the language of the player record.
    engine::EngineConfig config;
    config.dataDir = folder.path();
    engine::Engine saveEngine(config);
    // Single() below is used while this binding is still in scope. The record belongs to a second
    // engine whose data folder is temporary.
    auto binding = game_data::Bind(saveEngine);
    game_data::Single().userdata.language = 22;
    EXPECT_EQ(dm.GetLocalText("hi"), "ja");
}

TEST_F(DataManagerTest, NoTextsWhileTheTextTableIsEmpty) {
    // A header without rows is a valid table, so there is no load error. The lookup then answers
    // nullopt instead of echoing the id.
    RegisterTables("Id,English\n", kBikes, kLevels);
    const DataManager& dm = DataManager::Instance(engine());
    EXPECT_FALSE(dm.loadError());
    EXPECT_EQ(dm.GetLocalText("hi", 10), std::nullopt);
}

struct BrokenTableCase {
    const char* name;
    const char* texts;
    const char* bikes;
    const char* levels;
    const char* table;
    int line;
    // Rows left after the failure. Tables load in the order texts, bikes, levels, so those before
    // the broken one keep their rows. The last two cases also keep the level rows, unlike the bad
    // density.
    std::size_t textRows, bikeRows, levelRows;
};

TEST_F(DataManagerTest, ABrokenTableIsReportedAndLeavesTheLaterTablesEmpty) {
    const BrokenTableCase cases[] = {
        {"texts missing", nullptr, kBikes, kLevels, "Datas/LanguageData", 0, 0, 0, 0},
        {"bikes missing", kTexts, nullptr, kLevels, "Datas/CarData", 0, 2, 0, 0},
        {"duplicate bike", kTexts, "Id,Name\n1,a\n1,b\n", kLevels, "Datas/CarData", 3, 2, 0, 0},
        {"density not whole", kTexts, kBikes, "Id,Cardensity\n1,5\n2,x\n", "Datas/LevelData", 3,
         2, 1, 0},
        {"one level only", kTexts, kBikes, "Id,Time,Distance,Money,BaseMoney\n1,60,800,200,100\n",
         "Datas/LevelData", 0, 2, 1, 1},
        {"last level not whole", kTexts, kBikes,
         "Id,Time,Distance,Money,BaseMoney\n1,60,800,200,100\n2,60.5,900,200,100\n",
         "Datas/LevelData", 3, 2, 1, 2},
    };
    for (const BrokenTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        auto& res = fresh.resources();
        if (c.texts) res.RegisterText("Datas/LanguageData", c.texts);
        if (c.bikes) res.RegisterText("Datas/CarData", c.bikes);
        if (c.levels) res.RegisterText("Datas/LevelData", c.levels);

        engine::LogCapture checkLog;
        // The standalone check runs first, and its error is the reference for the manager's. The
        // second log capture then shows that the manager reports the error itself.
        const std::optional<TableError> checked = CheckTables(res);
        ASSERT_TRUE(checked);
        EXPECT_TRUE(checkLog.Contains(engine::LogLevel::Error, checked->what()));
        EXPECT_EQ(checked->table(), c.table);
        EXPECT_EQ(checked->line(), c.line);

        engine::LogCapture log;
        DataManager& dm = DataManager::Instance(fresh);
        ASSERT_TRUE(dm.loadError());
        EXPECT_EQ(dm.loadError()->what(), std::string(checked->what()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, checked->what()));
        EXPECT_EQ(dm.list_LanguageData.size(), c.textRows);
        EXPECT_EQ(dm.list_CarData.size(), c.bikeRows);
        EXPECT_EQ(dm.list_LevelData.size(), c.levelRows);
    }
}

} // namespace
} // namespace motoway
