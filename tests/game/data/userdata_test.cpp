/*
 * Pins the JSON form of the player record and the rules for reading it back. UserdataToJson and
 * UserdataFromJson are tested against fixed texts and against each other, from a default record to
 * one with its members changed. Wrong types make the reader throw, while numbers beyond a float
 * are clamped and noted in a RecordRepairs list that the caller passes in. The money hook is
 * shared by all records, so the last test installs it and clears it again.
 */
#include "game/data/userdata.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace motoway {
namespace {

TEST(Userdata, ANewRecordIsWrittenMemberByMemberInTheSavesOrder) {
    // Comparing the dumped text, not parsed values, also fixes the member order, the number format
    // and which empty members are [] and which null.
    EXPECT_EQ(
        UserdataToJson(userdata{}).dump(),
        R"({"name":"Name","money_":0,"ranking":100000,"Country":33,"totalRank":100000,)"
        R"("lastTotalStar":0,"usecar":0,"nowlevel":0,"volume":0.5,"hasadvertisement":false,)"
        R"("isopenadvertisement":false,"datetime":"2021-01-01T00:00:00","isopenweather":true,)"
        R"("isOpenSucccessModelRad":false,"rankshow":false,"isshowscene":false,)"
        R"("isscenelist":false,"hascarid":[],"leverStar":[],"getachievement":[],)"
        R"("List_TrophyTime":[],"ClickPlayTime":"0001-01-01T00:00:00",)"
        R"("OnlineTimeLog":{"OnlineTimeLogSendTime":0,"online_time_log_index":0,)"
        R"("time_log_list":null},"language":0,"DeepLinkUri":null})");
}

// The values differ from the defaults, so a member skipped by the writer or the reader falls back
// to its default and breaks the equality check.
userdata EveryMemberSet() {
    userdata r;
    r.name = "Zoë 日本";
    r.money_ = 123456;
    r.ranking = 4321;
    r.Country = 7;
    r.totalRank = 140000;
    r.lastTotalStar = 12;
    r.usecar = 3;
    r.nowlevel = 2;
    r.volume = 0.1f;
    r.hasadvertisement = true;
    r.isopenadvertisement = true;
    // The fraction counts units of 100 ns and the offset is in minutes: 1234567 and 120 are
    // written as ".1234567+02:00".
    r.datetime = date_time::FromParts(2024, 5, 3, 18, 4, 5, 1234567, date_time::Kind::Local, 120);
    r.isopenweather = false;
    r.isOpenSucccessModelRad = true;
    r.rankshow = true;
    r.isshowscene = true;
    r.isscenelist = true;
    r.language = 23;
    r.hascarid = {"1", "3", "2"};
    r.leverStar = {3, 1};
    r.getachievement = {1, 2, 0};
    r.List_TrophyTime = {59.5f, -0.5f, 0.f};
    r.DeepLinkUri = "motoway://gift?code=7";
    r.ClickPlayTime = date_time::FromParts(2024, 5, 3, 18, 0, 1, 5, date_time::Kind::Local, -420);
    // The second map is empty, so the list must keep an element with nothing in it.
    r.OnlineTimeLog = {60, 2,
                       std::vector<std::map<std::string, std::int32_t>>{{{"a", 1}, {"b", 2}}, {}}};
    return r;
}

TEST(Userdata, EveryMemberSurvivesTheJsonText) {
    const userdata r = EveryMemberSet();
    const std::string text = UserdataToJson(r).dump();
    EXPECT_EQ(UserdataFromJson(nlohmann::json::parse(text)), r);
    // Widened to a double, 0.1f would print as 0.10000000149011612.
    EXPECT_NE(text.find(R"("volume":0.1,)"), std::string::npos) << text; // the float's own digits
    EXPECT_NE(text.find(R"("datetime":"2024-05-03T18:04:05.1234567+02:00")"), std::string::npos);
    // The closing quote matters: without it the search would also hit the stored "money_".
    EXPECT_EQ(text.find("\"money\""), std::string::npos);
}

TEST(Userdata, ReaderTakesAnyOrderIgnoresTheUnknownAndKeepsDefaults) {
    const userdata r = UserdataFromJson(nlohmann::json::parse(
        R"({"DeepLinkUri":"x://y","leverStar":[1,2,3],"shiny":{"new":true},"money":999,)"
        R"("money_":50,"name":null,"getachievement":null,"OnlineTimeLog":{"online_time_log_index":4}})"));
    // Starts from the defaults, so the null name and the absent members must leave them as they
    // are.
    userdata want;
    want.DeepLinkUri = "x://y";
    want.leverStar = {1, 2, 3};
    want.money_ = 50; // "money" is not a stored member
    want.OnlineTimeLog.online_time_log_index = 4;
    EXPECT_EQ(r, want);
    EXPECT_TRUE(r.List_TrophyTime.empty());
}

TEST(Userdata, ReaderRejectsValuesTheRecordCannotHold) {
    // Null is not accepted everywhere: leverStar refuses it, while name and getachievement take it
    // in the test above. 4294967296 is 2^32 and would wrap to 0 in 32 bits, so the range has to be
    // checked before narrowing. For lists the fault gives the position, as in "hascarid[1]".
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"leverStar":null})", "\"leverStar\""},
        {R"({"money_":"5"})", "\"money_\""},
        {R"({"money_":4294967296})", "\"money_\""},
        {R"({"nowlevel":1.5})", "\"nowlevel\""},
        {R"({"rankshow":1})", "\"rankshow\""},
        {R"({"datetime":"yesterday"})", "\"datetime\""},
        {R"({"hascarid":["1",2]})", "\"hascarid[1]\""},
        {R"({"List_TrophyTime":{}})", "\"List_TrophyTime\""},
        {R"({"OnlineTimeLog":{"time_log_list":[{"a":"b"}]}})", "OnlineTimeLog.time_log_list[0].a"},
    };
    for (auto [text, fault] : cases) {
        SCOPED_TRACE(text);
        try {
            UserdataFromJson(nlohmann::json::parse(text));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(Userdata, ANumberBeyondAFloatIsReadClampedAndNoted) {
    struct Case {
        const char* json;
        // Cases that do not mention volume expect its default of 0.5.
        float volume;
        std::vector<float> trophyTimes;
        const char* repair; ///< nullptr: nothing to repair
    };
    // The limit follows float rounding. The largest float is about 3.40282347e38 and the next step
    // would be about 2e31 higher, so values up to half that step, near 3.40282357e38, still round
    // to it. 3.4028235e38 is below that point and needs no repair; 3.4028236e38 is above it and is
    // clamped.
    const Case cases[] = {
        {R"({"List_TrophyTime":[12.5,1e39]})", 0.5f, {12.5f, kFloatMax}, "List_TrophyTime[1]"},
        {R"({"List_TrophyTime":[-1e39]})", 0.5f, {-kFloatMax}, "List_TrophyTime[0]"},
        {R"({"volume":1e300})", kFloatMax, {}, "\"volume\""},
        {R"({"volume":3.4028234e38,"List_TrophyTime":[0]})", kFloatMax, {0.f}, nullptr},
        // The largest float as written: a shade above it as a double, but nothing lost.
        {R"({"volume":3.4028235e38})", kFloatMax, {}, nullptr},
        {R"({"volume":3.4028236e38})", kFloatMax, {}, "\"volume\""},
        // What earlier versions wrote for an infinity.
        {R"({"List_TrophyTime":[3.5,null]})", 0.5f, {3.5f, 0.f}, "List_TrophyTime[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RecordRepairs repairs;
        const userdata r = UserdataFromJson(nlohmann::json::parse(c.json), repairs);
        EXPECT_EQ(r.volume, c.volume);
        EXPECT_EQ(r.List_TrophyTime, c.trophyTimes);
        if (c.repair) {
            // One bad number gives exactly one note, and the note names the member and, in a list,
            // the position.
            ASSERT_EQ(repairs.size(), 1u);
            EXPECT_NE(repairs[0].find(c.repair), std::string::npos) << repairs[0];
        } else {
            EXPECT_TRUE(repairs.empty());
        }
    }
}

TEST(Userdata, ANonFiniteFloatIsWrittenClampedSoTheSaveStaysReadable) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    userdata r;
    r.volume = nan;
    r.List_TrophyTime = {inf, -inf, nan, 2.5f};
    // Must exist before the record is written, since the warnings checked below are logged during
    // that call.
    engine::LogCapture log;
    const std::string text = UserdataToJson(r).dump();
    // The comma keeps the two ordinary nulls out of the search: time_log_list and DeepLinkUri both
    // stand last in their objects, so a brace follows them.
    EXPECT_EQ(text.find("null,"), std::string::npos) << text; // the old way: infinity as null
    RecordRepairs repairs;
    const userdata back = UserdataFromJson(nlohmann::json::parse(text), repairs);
    // The writer has already clamped the values, so the reader finds nothing to repair.
    EXPECT_TRUE(repairs.empty());
    EXPECT_EQ(back.volume, 0.f);
    // Infinities become the largest float with their sign, and a NaN becomes 0.
    EXPECT_EQ(back.List_TrophyTime, (std::vector<float>{kFloatMax, -kFloatMax, 0.f, 2.5f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "List_TrophyTime[2]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "volume"));
}

TEST(Userdata, SettingMoneyRunsTheHookAndReadingItDoesNot) {
    std::vector<std::int32_t> shown;
    userdata::SetMoneyHook([&](std::int32_t v) { shown.push_back(v); });
    // Reading a record fills money_ without calling set_money, so loading a save does not trigger
    // the hook.
    userdata r = UserdataFromJson(nlohmann::json::parse(R"({"money_":70})"));
    EXPECT_TRUE(shown.empty());
    // 70 + 30 = 100 is stored, and the hook runs once with the new total rather than the
    // difference.
    r.set_money(r.money() + 30);
    EXPECT_EQ(r.money_, 100);
    EXPECT_EQ(shown, std::vector<std::int32_t>{100});
    // The hook captures the local list by reference and would outlive it, so it has to be cleared
    // before the test ends.
    userdata::SetMoneyHook(nullptr);
    r.set_money(5); // no hook installed: nothing to call
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace motoway
