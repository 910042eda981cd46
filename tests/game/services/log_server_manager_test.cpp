/*
 * Drives a LogServerManager inside a stepped engine and compares what reaches its three outlets:
 * attribution events, HTTP documents and the save file. The fixture replaces the first two with
 * in-memory recorders and holds the wall clock, so bodies and times can be compared exactly. Tests
 * about online periods write a save before StartTelemetry, because the component takes the stored
 * list in its first frame, and then read the file back. The remaining tests call the component
 * directly, with or without that first frame, depending on whether the device and version are
 * needed.
 */
#include "game/services/log_server_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/services/adjust_event_id.h"
#include "motoway/build_settings.h"
#include "tests/game/services/telemetry_fixture.h"

namespace motoway {
namespace {

using Json = nlohmann::ordered_json;
using Periods = std::vector<std::map<std::string, std::int32_t>>;

class LogServerManagerTest : public testing_support::TelemetryFixture {
protected:
    // Save data holds times as 32-bit Unix seconds. At counts from the same origin as SetClock, so
    // a time written while the clock is held at 30 compares equal to At(30), which is 1709294430.
    static std::int32_t At(std::int64_t seconds) {
        return static_cast<std::int32_t>(kStartUnix + seconds);
    }
    // Reads the save from disk each time, so expectations on it cover what was really persisted
    // and not just the component's memory.
    userdata saved() { return ReadSave(paths().file); }
};

// --- attribution ---------------------------------------------------------------------------------

struct AttributionCase {
    const char* what;
    std::function<void(LogServerManager&)> call;
    const char* event;
    LogServerManager::Parameters parameters;
};

// Each row runs one operation on the same component, so rows must not depend on what an earlier
// one left behind. The parameters are compared in order as well as by value, so swapping two of
// them in the client fails here.
TEST_F(LogServerManagerTest, EveryOperationTracksItsEventWithItsParametersInOrder) {
    const std::vector<AttributionCase> cases = {
        {"launch", [](LogServerManager& m) { m.LogEnterFirst(); }, "open", {}},
        {"race start",
         [](LogServerManager& m) { m.LogStartBattle(); },
         "stage_start",
         {{"id", "4"}}},
        {"money",
         [](LogServerManager& m) { m.LogMoneyChange(300, "获取每日免费金币"); },
         "money_change",
         {{"id", "money"}, {"value", "300"}, {"type", "获取每日免费金币"}}},
        {"item",
         [](LogServerManager& m) { m.LogItemChange("2", "购买车辆"); },
         "item_change",
         {{"id", "money"}, {"name", "2"}, {"type", "购买车辆"}}},
        {"rewarded ad",
         [](LogServerManager& m) { m.LogRewardAd("3"); },
         "ad",
         {{"id", "3"}, {"type", "1"}}},
        {"interstitial",
         [](LogServerManager& m) { m.LogInsisteAd(); },
         "ad",
         {{"id", "插屏"}, {"type", "0"}}},
        {"guide",
         [](LogServerManager& m) { m.LogBeginXinShou(); },
         "guide_step",
         {{"id", "1"}, {"name", "开始战斗"}}},
        {"by token",
         [](LogServerManager& m) {
             m.AdjustEvent(AdjustEventID::eventdic.at("deeplink"), {{"link", "motoway://a"}});
         },
         "deeplink",
         {{"link", "motoway://a"}}},
    };
    LogServerManager& telemetry = StartTelemetry();
    // The race start row passes no level itself: its expected id "4" comes from this value, read
    // by LogStartBattle out of the game data.
    game_data::Single().userdata.nowlevel = 4;
    for (const AttributionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing with the count before the call proves that each operation tracks exactly one
        // event, and that back() belongs to this row and not to the previous one.
        const std::size_t before = attribution().events().size();
        c.call(telemetry);
        ASSERT_EQ(attribution().events().size(), before + 1);
        const auto& tracked = attribution().events().back();
        EXPECT_EQ(tracked.name, c.event);
        EXPECT_EQ(tracked.event.token(), AdjustEventID::eventdic.at(c.event));
        EXPECT_EQ(tracked.event.parameters(), c.parameters);
    }
}

// Covers both ends of the race timer: a start that was never recorded, whose elapsed seconds do
// not fit in 32 bits, and a start recorded by LogStartBattle.
TEST_F(LogServerManagerTest, ARaceIsTimedFromItsRecordedStartAndAnUnrecordedStartSaturates) {
    LogServerManager& telemetry = StartTelemetry();
    // Returns a copy of the newest event's parameters, so a later event that makes the event list
    // grow cannot invalidate the result.
    const auto stageEnd = [&] {
        const auto& p = attribution().events().back().event.parameters();
        EXPECT_EQ(attribution().events().back().name, "stage_end");
        return p;
    };
    // Never started since the player was made: the smallest date-time, far beyond 32 bits.
    telemetry.LogMissionPassEvent(7, 0);
    // The elapsed time is clamped to the largest 32-bit value, 2147483647. Without the clamp the
    // conversion could wrap to a negative or meaningless time.
    EXPECT_EQ(stageEnd(),
              (LogServerManager::Parameters{{"id", "7"}, {"time", "2147483647"}, {"result", "0"}}));
    EXPECT_EQ(telemetry.levelTime, 0);

    telemetry.LogStartBattle();
    // Shows that the start was stamped from the held clock, so moving the clock to 95 makes the
    // next event report 95 seconds.
    EXPECT_EQ(game_data::Single().userdata.ClickPlayTime.year(), 2024);
    SetClock(95);
    telemetry.LogMissionPassEvent(7, 3);
    EXPECT_EQ(stageEnd(),
              (LogServerManager::Parameters{{"id", "7"}, {"time", "95"}, {"result", "3"}}));
}

// --- documents -----------------------------------------------------------------------------------

TEST_F(LogServerManagerTest, TheLaunchDocumentCarriesTheDeviceOnceStartedAndNullsBefore) {
    LogServerManager& telemetry = StartTelemetry();
    const std::string base(build_settings::kLogServerUrl);
    const std::string app(build_settings::kAppName);

    telemetry.LogEnterFirst(); // before its own start: no device, no version yet
    ASSERT_EQ(http().sent.size(), 1u);
    EXPECT_EQ(http().sent[0].url, base);
    EXPECT_EQ(http().sent[0].headers, (engine::HttpHeaders{{"Content-Type", "application/json"}}));
    // The body is compared as text. Json is the ordered variant, which keeps keys in the order
    // written here, so the order of the fields is part of the expectation.
    EXPECT_EQ(http().sent[0].body, Json({{"event",
                                          {{"name", "启动游戏"},
                                           {"uid", "null"},
                                           {"uid_field", "adid"},
                                           {"app_name", app},
                                           {"phone_platform", "android"},
                                           {"value", 0},
                                           {"income", 0},
                                           {"version", nullptr},
                                           {"created", kStartUnix}}}})
                                       .dump());

    Step(); // Start: the device and the version are taken
    SetClock(42);
    // Both fields belong to the next document only. SentMessage puts 5 and 9 into the body and
    // sets them back to 0, as checked below, so a value set for one event does not leak into the
    // following one.
    telemetry.EventValue = 5;
    telemetry.EventIncome = 9;
    telemetry.SentMessage("x");
    ASSERT_EQ(http().sent.size(), 2u);
    EXPECT_EQ(http().sent[1].body, Json({{"event",
                                          {{"name", "x"},
                                           {"uid", "device-7"},
                                           {"uid_field", "adid"},
                                           {"app_name", app},
                                           {"phone_platform", "android"},
                                           {"value", 5},
                                           {"income", 9},
                                           {"version", "1.2.3"},
                                           {"created", kStartUnix + 42}}}})
                                       .dump());
    EXPECT_EQ(telemetry.EventValue, 0);
    EXPECT_EQ(telemetry.EventIncome, 0);
    EXPECT_EQ(telemetry.sentDocuments().size(), 2u);
}

TEST_F(LogServerManagerTest, StageAndOnlineTimeDocumentsGoOutAsWritten) {
    LogServerManager& telemetry = StartTelemetry();
    Step();
    const std::string base(build_settings::kLogServerUrl);
    const std::string app(build_settings::kAppName);

    // The stage document takes its input from public fields that must be set before the call:
    // StageLevel becomes "sid", levelTime becomes "time" and EventValue becomes "result". The last
    // two are zero again afterwards.
    telemetry.StageLevel = "12";
    telemetry.levelTime = 80;
    telemetry.EventValue = 2;
    telemetry.SendUrlLevelMessage();
    ASSERT_EQ(http().sent.size(), 1u);
    EXPECT_EQ(http().sent[0].url, base);
    EXPECT_EQ(http().sent[0].body, Json({{"stage",
                                          {{"sid", "12"},
                                           {"uid", "device-7"},
                                           {"app_name", app},
                                           {"uid_field", "adid"},
                                           {"created", kStartUnix},
                                           {"phone_platform", "android"},
                                           {"stage_version", "1.2.3"},
                                           {"time", 80},
                                           {"result", 2},
                                           {"custom", Json::object()}}}})
                                       .dump());
    EXPECT_EQ(telemetry.levelTime, 0);
    EXPECT_EQ(telemetry.EventValue, 0);

    // The capture starts just before the online time document because that call also writes its
    // whole body to the log, at error level even though nothing failed.
    engine::LogCapture log;
    telemetry.SendUrlPostOnlineTimeLog({{{"start", 10}, {"end", 20}}});
    ASSERT_EQ(http().sent.size(), 2u);
    EXPECT_EQ(http().sent[1].url, base + "online_time/");
    const std::string body = Json({{"onlinedata",
                                    {{"times", Json::array({{{"start", 10}, {"end", 20}}})},
                                     {"app_name", app},
                                     {"phone_platform", "android"},
                                     {"uid", "device-7"},
                                     {"uid_field", "adid"},
                                     {"version", "1.2.3"},
                                     {"created", kStartUnix}}}})
                                 .dump();
    EXPECT_EQ(http().sent[1].body, body);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PostOnlineTimeLog] : " + body));
}

// The answer is held by the recording client until Answer is called, which separates three
// moments: sent, answered and logged. A 503 is used so that a client that retries on server errors
// would show a second send.
TEST_F(LogServerManagerTest, TheEventAnswerIsLoggedWhenItComesAndNothingIsRetried) {
    LogServerManager& telemetry = StartTelemetry();
    Step();
    engine::LogCapture log;
    telemetry.LogEnterFirst();
    engine().time().setTimeScale(0.f); // a paused race must not hold the answer back
    Step(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Debug, "Status Code"));
    http().Answer(0, 503);
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Status Code: 503"));
    // Five further frames give a retry the chance to appear before the sends are counted.
    Step(5);
    EXPECT_EQ(http().sent.size(), 1u);
}

// --- online periods ------------------------------------------------------------------------------

TEST_F(LogServerManagerTest, AColdStartMovesTheEndOfTheLastStoredPeriodAtTheFirstUpdate) {
    userdata stored;
    stored.OnlineTimeLog = {
        At(-100), 1,
        Periods{{{"start", At(-100)}, {"end", At(-90)}}, {{"start", At(-50)}, {"end", At(-40)}}}};
    WriteSave(paths().file, stored);
    StartTelemetry();
    Step(); // start: the stored list is taken, nothing opened
    EXPECT_EQ(saved().OnlineTimeLog, stored.OnlineTimeLog);

    SetClock(30);
    // 3700 frames of 1/60 second are about 61.7 seconds, enough for one periodic update but not
    // for two. The expected end is At(90), which is also only 190 seconds after the stored send
    // time At(-100), so no list is due yet.
    Step(3700, 1.0 / 60.0); // a little over a minute of play
    const Periods expected{{{"start", At(-100)}, {"end", At(-90)}},
                           {{"start", At(-50)}, {"end", At(30 + 60)}}};
    EXPECT_EQ(saved().OnlineTimeLog.time_log_list, expected);
    EXPECT_TRUE(http().sent.empty());
}

// Pins the limit from both sides: at 599 seconds the open period is only extended and saved, and
// at 600 the list is sent.
TEST_F(LogServerManagerTest, TheListIsSentAtTenMinutesAndANewOneBegins) {
    userdata stored;
    stored.OnlineTimeLog = {At(0), 0, Periods{{{"start", At(0)}, {"end", At(0)}}}};
    WriteSave(paths().file, stored);
    LogServerManager& telemetry = StartTelemetry();
    Step();

    SetClock(599);
    telemetry.OnlineTimeLogEnd();
    EXPECT_TRUE(http().sent.empty());
    EXPECT_EQ(saved().OnlineTimeLog.time_log_list, (Periods{{{"start", At(0)}, {"end", At(599)}}}));

    engine::LogCapture log;
    SetClock(600);
    telemetry.OnlineTimeLogEnd();
    ASSERT_EQ(http().sent.size(), 1u);
    const Json sent = Json::parse(http().sent[0].body);
    // The sent period already ends at 600, so the end has to be moved before the list is posted.
    // Posting first would report the earlier end, 599.
    EXPECT_EQ(sent["onlinedata"]["times"],
              Json::parse(R"([{"start":)" + std::to_string(At(0)) + R"(,"end":)" +
                          std::to_string(At(600)) + "}]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SendUrlPostOnlineTimeLog : " + std::to_string(At(600))));
    // After the send the list starts over with a single period of zero length, beginning and
    // ending at 600, with the index back at 0 and the send time set to the same moment.
    const OnlineTimeLogdata after = saved().OnlineTimeLog;
    EXPECT_EQ(after.OnlineTimeLogSendTime, At(600));
    EXPECT_EQ(after.online_time_log_index, 0);
    EXPECT_EQ(after.time_log_list, (Periods{{{"start", At(600)}, {"end", At(600)}}}));
}

TEST_F(LogServerManagerTest, NoPeriodIsUpdatedWhileTheTimeScaleIsZero) {
    userdata stored;
    stored.OnlineTimeLog = {At(0), 0, Periods{{{"start", At(0)}, {"end", At(0)}}}};
    WriteSave(paths().file, stored);
    LogServerManager& telemetry = StartTelemetry();
    Step();
    engine().time().setTimeScale(0.f);
    // The counter is compared with its value after the first frame, not with zero, because that
    // frame may already have added to it.
    const float counted = telemetry._log_time;
    // 900 frames of 1/3 second would add up to 300 seconds, several update intervals, if the
    // counter ran on unscaled time.
    Step(900, 1.0 / 3.0); // five minutes of a paused race
    EXPECT_EQ(telemetry._log_time, counted);
    EXPECT_EQ(saved().OnlineTimeLog, stored.OnlineTimeLog);
}

// Feeds OnlineTimeLogEnd an index past the end, an index below zero and an empty list, in that
// order. In each case it must report the problem and leave the save as it was.
TEST_F(LogServerManagerTest, AnEmptyOrBrokenListIsReportedAndLeftAlone) {
    userdata stored;
    stored.OnlineTimeLog = {At(0), 3, Periods{{{"start", At(0)}, {"end", At(0)}}}};
    WriteSave(paths().file, stored);
    LogServerManager& telemetry = StartTelemetry();
    Step();
    engine::LogCapture log;
    telemetry.OnlineTimeLogEnd();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "OnlineTimeLogEnd error time_log_list.Count : 1 online_time_log_index 3"));
    telemetry._online_data.online_time_log_index = -1; // would index before the list
    telemetry.OnlineTimeLogEnd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "online_time_log_index -1"));
    // The index is still -1 here, yet the message expected is the one for an empty list, so
    // emptiness has to be recognised whatever the index says.
    telemetry._online_data.time_log_list->clear();
    telemetry.OnlineTimeLogEnd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "OnlineTimeLogEnd _online_data is null ！"));
    EXPECT_EQ(saved().OnlineTimeLog, stored.OnlineTimeLog);
}

// --- pause and focus -----------------------------------------------------------------------------

struct LifecycleCase {
    const char* what;
    std::vector<char> calls; ///< 'p' pause handler, 'f' focus handler
    bool closed;             ///< the open period was closed (its end moved)
    bool opened;             ///< a new period was opened
    bool isPause, isFocus;
};

// Three rows extend one another: f p, f p p and f p p f. Read together they show that the first
// pause closes the period, a second pause sets isFocus, and the focus call after it opens a new
// period and clears both flags. Focus calls with no pause before them change nothing.
TEST_F(LogServerManagerTest, PauseAndFocusSequencesCloseAndOpenPeriods) {
    const std::vector<LifecycleCase> cases = {
        {"focus lost, paused", {'f', 'p'}, true, false, true, false},
        {"away and back", {'f', 'p', 'p', 'f'}, true, true, false, false},
        {"focus alone", {'f', 'f'}, false, false, false, false},
        {"back without a focus event yet", {'f', 'p', 'p'}, true, false, true, true},
        {"paused first, then two focus calls", {'p', 'f', 'f'}, true, true, false, false},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.what);
        userdata stored;
        stored.OnlineTimeLog = {At(0), 0, Periods{{{"start", At(0)}, {"end", At(0)}}}};
        // Every row writes a fresh save and starts the client again, so periods and flags from the
        // row before do not carry over.
        WriteSave(paths().file, stored);
        LogServerManager& telemetry = StartTelemetry();
        Step();
        // Moves the clock away from the stored end, so a closed period, ending at 30, can be told
        // from an untouched one, ending at 0.
        SetClock(30);
        // Both handlers receive true in every call, so the differences between the rows come from
        // the order of the calls and not from the argument.
        for (char call : c.calls)
            call == 'p' ? telemetry.OnApplicationPause(true) : telemetry.OnApplicationFocus(true);
        const auto list = saved().OnlineTimeLog.time_log_list.value();
        EXPECT_EQ(list[0].at("end"), c.closed ? At(30) : At(0));
        EXPECT_EQ(list.size(), c.opened ? 2u : 1u);
        EXPECT_EQ(telemetry.isPause, c.isPause);
        EXPECT_EQ(telemetry.isFocus, c.isFocus);
    }
}

// The flags are logged as they were on entry: the pause call still prints False for the flag it is
// about to set, and the focus call after it prints True.
TEST_F(LogServerManagerTest, EachHandlerLogsItsFlagsFirst) {
    LogServerManager& telemetry = StartTelemetry();
    Step();
    engine::LogCapture log;
    telemetry.OnApplicationPause(true);
    telemetry.OnApplicationFocus(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "OnApplicationPause  False  False"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "OnApplicationFocus  True  False"));
}

} // namespace
} // namespace motoway
