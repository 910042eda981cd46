/*
 * Reports play along two routes. Attribution events look up a token in eventdic and go to the SDK
 * through AdjustEvent; log-server documents are filled from member fields, turned into JSON and
 * posted by StartSend. Those fields act as a shared inbox: they are set before a send, and the
 * send clears the counters. Online periods are kept as a list in the save, extended from Update
 * and posted as a whole by CheckSendLog. Start has to run before any post, because it fills in the
 * device id and version that the documents carry.
 */
#include "game/services/log_server_manager.h"

#include <motoway/build_settings.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/net/http_service.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/platform_services.h"
#include "engine/sdk/attribution_sdk.h"
#include "game/data/game_data.h"
#include "game/services/adjust_event_id.h"

namespace motoway {

namespace {

constexpr const char* kLaunchEvent = "启动游戏";

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// A name without a token gives an empty string, where map::at would throw.
std::string TokenOf(const std::map<std::string, std::string>& tokens, const std::string& name) {
    const auto it = tokens.find(name);
    return it == tokens.end() ? std::string() : it->second;
}

} // namespace

LogServerManager* LogServerManager::s_instance = nullptr;

LogServerManager::LogServerManager()
    : eventdic(AdjustEventID::eventdic), url(build_settings::kLogServerUrl),
      App_name(build_settings::kAppName) {}

void LogServerManager::Awake() {
    s_instance = this;
    // Both flags down is the normal running state; the pause and focus handlers at the end of the
    // class move them.
    isPause = false;
    isFocus = false;
}

void LogServerManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void LogServerManager::Start() {
    PhoneUid_Field = "adid";
    PhoneUid = engine().platform().deviceId();
    Version = engine().platform().version();
    OnlineTimeLogInit();
}

void LogServerManager::Update() {
    UpdataOnlineTime();
}

std::int64_t LogServerManager::UnixNow() const {
    // Integer division drops the fraction: 1,999,999,999 nanoseconds count as 1 second.
    return engine().clock().Now().unixNanoseconds / 1'000'000'000;
}

std::int32_t LogServerManager::UnixNow32() const {
    // Seconds beyond 2,147,483,647 stay at that value instead of wrapping to a negative time. The
    // detour through double is exact for whole numbers of this size.
    return engine::Mathf::SaturateToInt(static_cast<double>(UnixNow()));
}

// --- attribution ------------------------------------------------------------------------------

void LogServerManager::AdjustEvent(const std::string& id) {
    AdjustEvent(id, {});
}

// Here `id` is the SDK's token, not an event name, so the callers in this class pass the name
// through TokenOf first. Without an attribution service the event is dropped silently.
void LogServerManager::AdjustEvent(const std::string& id, const Parameters& list) {
    auto* service = engine().GetSystem<engine::AttributionService>();
    if (!service) return;
    engine::AttributionEvent event(id);
    for (const auto& [key, value] : list)
        event.addCallbackParameter(key, value);
    service->sdk().trackEvent(event);
}

void LogServerManager::LogEnterFirst() {
    engine::Log::Debug("{}", kLaunchEvent);
    // SendUrlMessage takes the name from this member, so it must be set first.
    EventName = kLaunchEvent;
    SendUrlMessage();
    AdjustEvent(TokenOf(eventdic, "open"));
}

void LogServerManager::LogStartBattle() {
    userdata& record = game_data::Single().userdata;
    // LogMissionPassEvent measures the stage from this moment. It is only set in memory here; no
    // save is written.
    record.ClickPlayTime = date_time::Now(engine().clock());
    AdjustEvent(TokenOf(eventdic, "stage_start"), {{"id", std::to_string(record.nowlevel)}});
}

void LogServerManager::LogMissionPassEvent(std::int32_t stage, std::int32_t value) {
    // A start that was never recorded leaves the smallest date-time, two thousand years back:
    // far more seconds than 32 bits hold, so the count stops at the largest it can be.
    const date_time started = game_data::Single().userdata.ClickPlayTime;
    // This is clock time, not game time, so pauses count towards the stage. Part seconds are cut
    // off: 90.9 seconds are reported as 90.
    const std::int64_t ticks = date_time::Now(engine().clock()).ticks() - started.ticks();
    levelTime =
        engine::Mathf::SaturateToInt(static_cast<double>(ticks / date_time::kTicksPerSecond));
    AdjustEvent(TokenOf(eventdic, "stage_end"), {{"id", std::to_string(stage)},
                                                 {"time", std::to_string(levelTime)},
                                                 {"result", std::to_string(value)}});
    // Cleared so that this stage's time does not end up in a later stage record.
    levelTime = 0;
}

void LogServerManager::LogMoneyChange(std::int32_t money, const std::string& reason) {
    AdjustEvent(TokenOf(eventdic, "money_change"),
                {{"id", "money"}, {"value", std::to_string(money)}, {"type", reason}});
}

void LogServerManager::LogItemChange(const std::string& name, const std::string& reason) {
    engine::Log::Debug("{}{}", reason, name);
    AdjustEvent(TokenOf(eventdic, "item_change"),
                {{"id", "money"}, {"name", name}, {"type", reason}});
}

void LogServerManager::LogRewardAd(const std::string& id) {
    // Shares the "ad" event with LogInsisteAd; the type tells them apart, "1" here and "0" there.
    AdjustEvent(TokenOf(eventdic, "ad"), {{"id", id}, {"type", "1"}});
}

void LogServerManager::LogInsisteAd() {
    AdjustEvent(TokenOf(eventdic, "ad"), {{"id", "插屏"}, {"type", "0"}});
}

void LogServerManager::LogBeginXinShou() {
    AdjustEvent(TokenOf(eventdic, "guide_step"), {{"id", "1"}, {"name", "开始战斗"}});
}

// --- log server ---------------------------------------------------------------------------------

void LogServerManager::Init() {
    EventIncome = 0;
    EventValue = 0;
}

void LogServerManager::SentMessage(const std::string& message) {
    EventName = message;
    SendUrlMessage();
}

void LogServerManager::SendUrlMessage() {
    // The values are matched to the record's fields by position, so their order must follow its
    // declaration. The counters are copied in before the lines below reset them; otherwise the
    // record would carry zeros.
    NeedSend record{EventName,  PhoneUid,    PhoneUid_Field, App_name, Phone_Platform,
                    EventValue, EventIncome, Version,        UnixNow()};
    EventValue = 0;
    EventIncome = 0;
    ma["event"] = std::move(record);
    StartSend(Document::Event, url, nlohmann::ordered_json(ma).dump());
}

void LogServerManager::SendUrlLevelMessage() {
    Stage record{StageLevel,     PhoneUid, App_name,  PhoneUid_Field, UnixNow(),
                 Phone_Platform, Version,  levelTime, EventValue,     {}};
    EventValue = 0;
    EventIncome = 0;
    levelTime = 0;
    StageDic["stage"] = std::move(record);
    // ordered_json keeps fields in the order they were inserted instead of sorting them by name.
    StartSend(Document::Stage, url, nlohmann::ordered_json(StageDic).dump());
}

void LogServerManager::SendUrlPostOnlineTimeLog(
    const std::vector<std::map<std::string, std::int32_t>>& data) {
    OnlineTimeLog record{data,           App_name, Phone_Platform, PhoneUid,
                         PhoneUid_Field, Version,  UnixNow()};
    EventValue = 0;
    EventIncome = 0;
    OnlineTimeLogDic["onlinedata"] = std::move(record);
    std::string body = nlohmann::ordered_json(OnlineTimeLogDic).dump();
    engine::Log::Error("[PostOnlineTimeLog] : {}", body);
    // The path is appended without a separator, so `url` has to end in a slash.
    StartSend(Document::OnlineTime, url + "online_time/", std::move(body));
}

// Posts one document and, for event documents only, waits to log the status. Without an HTTP
// service, nothing is sent or recorded.
void LogServerManager::StartSend(Document document, std::string address, std::string body) {
    auto* service = engine().GetSystem<engine::HttpService>();
    if (!service) return;
    // Post must come before the moves below, which empty both strings. It also means that m_sent
    // lists only requests the client accepted.
    auto request = service->client().Post(address, body, {{"Content-Type", "application/json"}});
    if (!request) return; // refused or over the limit; the client said why
    m_sent.push_back({std::move(address), std::move(body)});
    if (document != Document::Event) return; // nobody reads their answer
    // The post is already on its way at this point; an inactive object merely goes without the
    // status line.
    if (gameObject().activeInHierarchy()) StartCoroutine(AwaitStatus(std::move(request)));
}

// The request is held by value, so the coroutine shares ownership and can still read the response
// after StartSend has returned.
engine::Coroutine
LogServerManager::AwaitStatus(std::shared_ptr<const engine::HttpRequest> request) {
    co_await engine::WaitForHttp{request};
    engine::Log::Debug("Status Code: {}", request->response().status);
}

// --- online periods -----------------------------------------------------------------------------

void LogServerManager::OnlineTimeLogInit() {
    // From here on the class works on its own copy, and SaveOnlineTime writes it back. The flag
    // below keeps the start and end methods idle until the copy exists; otherwise an empty one
    // could replace the saved list.
    _online_data = game_data::Single().userdata.OnlineTimeLog;
    is_init_online_time_log = true;
}

void LogServerManager::UpdataOnlineTime() {
    // Counts scaled time, so it stands still while the time scale is 0, as during a rewarded
    // video.
    _log_time += time().deltaTime();
    if (_log_time > ONLINE_TIME_LOG_PER_LOG_TIME) {
        _log_time = 0.f;
        OnlineTimeLogEnd();
    }
}

// Moves the current period's end to now. It can run many times for one period: started at 1000 and
// called at 1060 and 1120, the period reads 1000 to 1120. The regular calls from Update keep the
// saved end close to the truth if the game stops without notice.
void LogServerManager::OnlineTimeLogEnd() {
    if (!is_init_online_time_log) return;
    auto& list = _online_data.time_log_list;
    if (!list || list->empty()) {
        engine::Log::Debug("OnlineTimeLogEnd _online_data is null ！");
        return;
    }
    const std::int32_t index = _online_data.online_time_log_index;
    // List and index both come from the save and may disagree, so the index is checked before use.
    if (index >= 0 && static_cast<std::size_t>(index) < list->size()) {
        (*list)[static_cast<std::size_t>(index)][ONLINE_TIME_LOG_END_KEY] = UnixNow32();
        // Comes before the save because it may post and empty the list and open a new period; the
        // save then stores that result.
        CheckSendLog();
        SaveOnlineTime();
    } else {
        engine::Log::Error(
            "OnlineTimeLogEnd error time_log_list.Count : {} online_time_log_index {}",
            list->size(), index);
    }
}

void LogServerManager::OnlineTimeLogStart() {
    if (!is_init_online_time_log) return;
    const std::int32_t now = UnixNow32();
    auto& list = _online_data.time_log_list;
    if (!list) list.emplace();
    if (list->empty()) {
        // A fresh list restarts the posting interval, and -1 lets the increment below land on 0,
        // the first period. With three periods and index 2, the new one becomes index 3.
        _online_data.OnlineTimeLogSendTime = now;
        _online_data.online_time_log_index = -1;
    }
    // The end starts equal to the start, so a period that is never extended has length zero rather
    // than no end.
    list->push_back({{ONLINE_TIME_LOG_START_KEY, now}, {ONLINE_TIME_LOG_END_KEY, now}});
    _log_time = 0.f;
    _online_data.online_time_log_index += 1;
    SaveOnlineTime();
}

void LogServerManager::CheckSendLog() {
    const std::int32_t now = UnixNow32();
    // Widened to 64 bits before subtracting, so the difference cannot overflow 32 bits.
    if (static_cast<std::int64_t>(now) - _online_data.OnlineTimeLogSendTime <
        static_cast<std::int64_t>(ONLINE_TIME_LOG_PER_LOG))
        return;
    _online_data.OnlineTimeLogSendTime = now;
    // The list is the body of the post, so it is sent before being cleared. OnlineTimeLogStart
    // then finds it empty and sets the index back to 0; without that call the old index would
    // point past the end.
    SendUrlPostOnlineTimeLog(
        _online_data.time_log_list.value_or(std::vector<std::map<std::string, std::int32_t>>{}));
    engine::Log::Warning("SendUrlPostOnlineTimeLog : {}", now);
    if (_online_data.time_log_list) _online_data.time_log_list->clear();
    OnlineTimeLogStart();
}

// Writes the whole save, not just the online periods.
void LogServerManager::SaveOnlineTime() {
    game_data& data = game_data::Single();
    data.userdata.OnlineTimeLog = _online_data;
    data.savedata();
}

// --- pause and focus ----------------------------------------------------------------------------

void LogServerManager::OnApplicationPause(bool) {
    engine::Log::Debug("OnApplicationPause  {}  {}", TrueFalse(isPause), TrueFalse(isFocus));
    if (!isPause) {
        OnlineTimeLogEnd();
        isPause = true;
    } else {
        isFocus = true;
    }
}

void LogServerManager::OnApplicationFocus(bool) {
    engine::Log::Debug("OnApplicationFocus  {}  {}", TrueFalse(isPause), TrueFalse(isFocus));
    // A new period needs isFocus to be up already. If focus is reported straight after the pause,
    // that call only raises the flag, and the next focus call starts the period and lowers both
    // flags.
    if (isFocus) {
        OnlineTimeLogStart();
        isPause = false;
        isFocus = false;
    } else if (isPause) {
        isFocus = true;
    }
}

} // namespace motoway
