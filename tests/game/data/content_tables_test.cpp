// The tables the game ships, as the build copies them beside the executable.
#include <gtest/gtest.h>

#include <set>

#include "content/bike_placeholders.h"
#include "game/data/data_manager.h"
#include "game/data/text_ids.h"
#include "game/data/text_number.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class ShippedTables : public testing_support::HeadlessFixture {
protected:
    // The asset folder has to be set before any table is read. CheckTables returns nothing when
    // the tables are sound, and a failure here ends the setup before a test uses bad rows.
    void SetUp() override {
        engine().resources().setAssetsDir(MOTOWAY_TEST_ASSETS_DIR);
        ASSERT_EQ(CheckTables(engine().resources()), std::nullopt);
    }
    DataManager& data() { return DataManager::Instance(engine()); }
};

// Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. Text that
// does not parse is reported and then counts as 0, so the caller's comparison still runs.
std::int32_t Whole(const std::string& text) {
    auto v = ParseInt32(text);
    EXPECT_TRUE(v) << "'" << text << "' is not a whole number";
    return v.value_or(0);
}

TEST_F(ShippedTables, BikesRiseInPriceSpeedAndPowerAndHaveTemplates) {
    const auto& bikes = data().list_CarData;
    ASSERT_GE(bikes.size(), 8u);
    EXPECT_EQ(bikes[0].Id, "1"); // the starter
    EXPECT_EQ(bikes[1].Id, "2"); // the first time-out's gift
    // The placeholders must be registered before the loop asks the resources for each model.
    content::RegisterBikePlaceholders(engine());
    // A hard stop, because the loop uses the same index for both lists.
    ASSERT_EQ(bikes.size(), content::kBikeModelPaths.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        SCOPED_TRACE(bikes[i].Id);
        EXPECT_TRUE(ids.insert(bikes[i].Id).second);
        EXPECT_EQ(bikes[i].Modelurl, content::kBikeModelPaths[i]);
        EXPECT_TRUE(engine().resources().Has(bikes[i].Modelurl));
        EXPECT_TRUE(ParseDecimal(bikes[i].Maxsspeed) && ParseDecimal(bikes[i].Addspeed));
        // The first row has no predecessor, and i - 1 would wrap around on an unsigned index.
        if (i == 0) continue;
        EXPECT_GT(Whole(bikes[i].Money), Whole(bikes[i - 1].Money));
        EXPECT_GT(Whole(bikes[i].Maxsspeed), Whole(bikes[i - 1].Maxsspeed));
        EXPECT_GT(Whole(bikes[i].Addspeed), Whole(bikes[i - 1].Addspeed));
    }
}

// Speeds are compared by cross-multiplying, which avoids division: a distance of 1200 in 60 after
// 1000 in 50 passes, since 1200 × 50 equals 1000 × 60. This relies on times being positive.
TEST_F(ShippedTables, LevelsGetHarderAndExtendSensiblyToLevelOneThousand) {
    DataManager& dm = data();
    const std::size_t authored = dm.list_LevelData.size();
    ASSERT_GE(authored, 30u);
    for (std::size_t i = 0; i < authored; ++i) {
        const LevelData& l = dm.list_LevelData[i];
        SCOPED_TRACE(l.Id);
        // Ids count from 1 while rows count from 0, so row 0 must hold level 1.
        EXPECT_EQ(Whole(l.Id), static_cast<int>(i) + 1);
        if (i == 0) continue;
        const LevelData& p = dm.list_LevelData[i - 1];
        EXPECT_GT(Whole(l.Distance), Whole(p.Distance));
        EXPECT_GT(Whole(l.Time), Whole(p.Time));
        EXPECT_GT(Whole(l.Money), Whole(p.Money));
        EXPECT_GE(l.cardensity, p.cardensity);
        EXPECT_GE(l.propdensity, p.propdensity);
        // The speed a level asks for (distance over time) never drops: later levels are harder.
        EXPECT_GE(Whole(l.Distance) * Whole(p.Time), Whole(p.Distance) * Whole(l.Time));
    }
    // Starts at the first level past the table, where getleverdata has to extend the authored
    // rows. The loop ends at the first bad level, so one fault in the extension does not print
    // hundreds of failures.
    for (std::int32_t k = static_cast<std::int32_t>(authored); k < 1000; ++k) {
        const LevelData& l = dm.getleverdata(k);
        if (Whole(l.Time) > 0 && Whole(l.Distance) > 0 && Whole(l.Money) > 0 && l.cardensity >= 1 &&
            l.propdensity >= 1)
            continue;
        ADD_FAILURE() << "level " << l.Id << ": time " << l.Time << ", distance " << l.Distance
                      << ", money " << l.Money << ", densities " << l.cardensity << "/"
                      << l.propdensity;
        break;
    }
    // The argument is a zero-based index, so 999 is level 1000.
    const LevelData& last = dm.getleverdata(999);
    EXPECT_EQ(last.Id, "1000");
    // Even the far levels ask for a speed the bikes in the garage can ride.
    const double speed = Whole(last.Distance) / static_cast<double>(Whole(last.Time));
    // Maxsspeed is on the speed scale, 2.7 times the body's speed, so it is divided before being
    // compared with distance over time. A top speed of 270 would allow 100 per second.
    EXPECT_LT(speed, Whole(dm.list_CarData.back().Maxsspeed) / 2.7);
}

TEST_F(ShippedTables, EveryTextIdHasEveryLanguageAndNothingElseIsThere) {
    const auto& rows = data().list_LanguageData;
    std::set<std::string> inTable;
    for (const LanguageData& row : rows) {
        SCOPED_TRACE(row.Id);
        for (const std::string* text : {&row.English, &row.Germany, &row.Korean, &row.Chinese,
                                        &row.Japanese, &row.Arabic, &row.Portugal, &row.Russian})
            EXPECT_FALSE(text->empty());
        inTable.insert(row.Id);
    }
    std::set<std::string> named;
    for (std::string_view id : text_ids::kAll) named.insert(std::string(id));
    // A set drops repeats, so a smaller size than the list means that two entries share an id.
    EXPECT_EQ(named.size(), text_ids::kAll.size()) << "an id is named twice";
    // Equality works both ways: an id without a row fails, and so does a row that no id names.
    EXPECT_EQ(inTable, named);
    // The settings page lists each language in its own words.
    EXPECT_EQ(data().GetLocalText(text_ids::kLanguageName, 15), "Deutsch");
    EXPECT_EQ(data().GetLocalText(text_ids::kLanguageName, 6), "中文");
}

} // namespace
} // namespace motoway
