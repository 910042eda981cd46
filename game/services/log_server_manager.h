#pragma once
// The telemetry client: reports what the player does to the attribution SDK (named events with
// text parameters) and to the game's own log server (JSON documents by HTTP POST), and keeps the
// player's online periods, which survive restarts in the save. One per run, on an object of the
// first scene kept across scene loads; Instance() finds it.
//
// Sends go through the engine's HttpService and are never retried; events go to its
// AttributionService. Without either (tests, `--no-telemetry`) that half reports nothing and the
// rest works as usual.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/net/http_client.h"
#include "game/data/userdata.h"
#include "game/services/log_server_records.h"

namespace motoway {

class LogServerManager : public engine::Component {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// A document as it went out.
    struct SentDocument {
        std::string url;
        std::string body;
    };

    /// The client, or null before one was created (or after it went).
    static LogServerManager* Instance() { return s_instance; }

    bool isPause = false; ///< a pause was seen and not yet followed by a return to focus
    bool isFocus = false; ///< a return from pause is under way
    std::map<std::string, std::string> eventdic;
    std::string url; ///< base address; its path ends in "/event/"
    std::map<std::string, NeedSend> ma;
    std::map<std::string, Stage> StageDic;
    std::map<std::string, OnlineTimeLog> OnlineTimeLogDic;
    std::optional<std::string> EventName;
    std::int32_t EventValue = 0;
    std::string PhoneUid = "null";
    std::string PhoneUid_Field = "adid";
    std::string App_name;
    std::string Phone_Platform = "android";
    std::int32_t EventIncome = 0;
    std::optional<std::string> Version;
    JsonType msg;
    std::optional<std::string> StageLevel;
    std::int32_t levelTime = 0;
    static constexpr float ONLINE_TIME_LOG_PER_LOG_TIME = 60.f;
    static constexpr float ONLINE_TIME_LOG_PER_LOG = 600.f;
    static constexpr const char* ONLINE_TIME_LOG_START_KEY = "start";
    static constexpr const char* ONLINE_TIME_LOG_END_KEY = "end";
    OnlineTimeLogdata _online_data;
    bool is_init_online_time_log = false;
    float _log_time = 0.f;

    LogServerManager();

    // Attribution events.
    void LogEnterFirst();
    void LogStartBattle();
    void LogMissionPassEvent(std::int32_t stage, std::int32_t value);
    void LogMoneyChange(std::int32_t money, const std::string& reason);
    void LogItemChange(const std::string& name, const std::string& reason);
    void LogRewardAd(const std::string& id);
    void LogInsisteAd();
    void LogBeginXinShou();
    void AdjustEvent(const std::string& id);
    void AdjustEvent(const std::string& id, const Parameters& list);

    // Log-server documents.
    void SentMessage(const std::string& message);
    void SendUrlMessage();
    void SendUrlLevelMessage();
    void SendUrlPostOnlineTimeLog(const std::vector<std::map<std::string, std::int32_t>>& data);
    void Init();

    // Online periods.
    void OnlineTimeLogInit();
    void UpdataOnlineTime();
    void OnlineTimeLogStart();
    void OnlineTimeLogEnd();
    void CheckSendLog();
    void SaveOnlineTime();

    /// The documents this client handed to the HTTP client, oldest first.
    const std::vector<SentDocument>& sentDocuments() const { return m_sent; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    enum class Document { Event, Stage, OnlineTime };
    /// Starts one send: the body is made and posted at once, the answer awaited.
    void StartSend(Document document, std::string address, std::string body);
    /// Writes the event document's answer to the debug log once it is in.
    engine::Coroutine AwaitStatus(std::shared_ptr<const engine::HttpRequest> request);
    /// Unix seconds on the engine's clock.
    std::int64_t UnixNow() const;
    /// The same, as the 32-bit seconds the save keeps.
    std::int32_t UnixNow32() const;

    static LogServerManager* s_instance;
    std::vector<SentDocument> m_sent;
};

} // namespace motoway
