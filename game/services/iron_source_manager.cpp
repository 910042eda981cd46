/*
 * Drives adverts from request to result. OnEnable subscribes to the SDK, Start initialises it and
 * schedules the first interstitial load, and the Show methods pass on the kind found in
 * game_data's WhitchAd. The answers arrive later as notifications, which read WhitchAd again, so
 * it must keep its value until the advert has closed or failed. Two flags link request and answer:
 * isGetReward for a video and m_raceWaits for the menu's interstitial.
 */
#include "game/services/iron_source_manager.h"

#include <array>

#include <motoway/build_settings.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/advert_sdk.h"
#include "game/audio/music.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/text_ids.h"
#include "game/race/ui_core.h"
#include "game/services/event_center.h"
#include "game/services/log_server_manager.h"
#include "game/ui/ui_index.h"

namespace motoway {

IronSourceManager* IronSourceManager::instance = nullptr;

namespace {

constexpr std::array<engine::AdUnit, 2> kAdUnits{engine::AdUnit::RewardedVideo,
                                                 engine::AdUnit::Interstitial};

void PauseAllSounds() {
    if (music* sounds = music::Single()) sounds->stop();
}

void ResumeAllSounds() {
    if (music* sounds = music::Single()) sounds->play();
}

void ReportRewardAd(const std::string& id) {
    if (LogServerManager* telemetry = LogServerManager::Instance()) telemetry->LogRewardAd(id);
}

} // namespace

IronSourceManager::IronSourceManager() : isID(build_settings::kAdAppKey) {}

engine::AdvertSdk* IronSourceManager::Sdk() const {
    auto* service = engine().GetSystem<engine::AdvertService>();
    return service ? &service->sdk() : nullptr;
}

void IronSourceManager::Awake() {
    instance = this;
}

void IronSourceManager::OnEnable() {
    // Once for the component's life: notifications keep coming while it is switched off.
    if (m_subscribedTo) return;
    // Stays null without an advert service, so a later OnEnable tries again.
    m_subscribedTo = Sdk();
    if (m_subscribedTo) m_subscribedTo->AddListener(*this);
}

void IronSourceManager::Start() {
    if (engine::AdvertSdk* sdk = Sdk()) {
        sdk->Init(isID, kAdUnits);
        sdk->ValidateIntegration();
    }
    InterstitialC = StartCoroutine(WaitSomeTime([this] { myLoadInterstitial(); }));
}

void IronSourceManager::OnDestroy() {
    // Uses the stored pointer, so the listener is removed from the same SDK it was added to.
    if (m_subscribedTo) m_subscribedTo->RemoveListener(*this);
    m_subscribedTo = nullptr;
    // A newer component may have taken the slot in its Awake; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void IronSourceManager::OnApplicationPause(bool paused) {
    if (engine::AdvertSdk* sdk = Sdk()) sdk->OnApplicationPause(paused);
}

// The action is taken by value because it has to live in the coroutine across the wait, after the
// caller's temporary is gone.
engine::Coroutine IronSourceManager::WaitSomeTime(std::function<void()> FinishAction) {
    co_await engine::WaitForSeconds{waitSecond};
    FinishAction();
}

void IronSourceManager::myLoadInterstitial() {
    if (engine::AdvertSdk* sdk = Sdk()) sdk->LoadInterstitial();
}

void IronSourceManager::myReloadInterstitial() {
    // Without the stop, two delays could run side by side and each would load an interstitial.
    if (InterstitialC) StopCoroutine(InterstitialC);
    InterstitialC = StartCoroutine(WaitSomeTime([this] { myLoadInterstitial(); }));
}

void IronSourceManager::ShowVideo() {
    engine::AdvertSdk* sdk = Sdk();
    const bool available = sdk && sdk->IsRewardedVideoAvailable();
    const bool online =
        engine().platform().internetReachability() != engine::NetworkReachability::NotReachable;
    if (available && online) {
        // Stopping scaled time also holds up a pending WaitSomeTime; VideoClosed sets both running
        // again.
        time().setTimeScale(0.f);
        PauseAllSounds();
        sdk->ShowRewardedVideo(std::to_string(game_data::Single().WhitchAd));
        return;
    }
    // Being offline takes precedence: the no-video text is used only when the network is
    // reachable. If the text has no translation, its id is shown instead.
    const std::string_view id = online ? text_ids::kNoVideoTip : text_ids::kNoNetworkTip;
    std::string tip = DataManager::Instance(engine()).GetLocalText(id).value_or(std::string(id));
    EventCenter::Broadcast(EventTypeEnum::ShowTips, std::move(tip));
}

bool IronSourceManager::ShowInterstitial() {
    engine::AdvertSdk* sdk = Sdk();
    const game_data& data = game_data::Single();
    if (data.userdata.isopenadvertisement || !sdk || !sdk->IsInterstitialReady()) return false;
    // Set before the SDK is called, so that a failure reported from within the call would already
    // find it.
    m_raceWaits = data.WhitchAd == 0;
    sdk->ShowInterstitial(std::to_string(data.WhitchAd));
    return true;
}

void IronSourceManager::VideoRewarded(const std::string&) {
    // Only noted here; the payout waits for VideoClosed.
    isGetReward = true;
}

void IronSourceManager::VideoClosed() {
    if (isGetReward) {
        const std::int32_t kind = game_data::Single().WhitchAd;
        // Every kind is reported by number, and kinds 1 to 3 a second time under a label. Kind 2,
        // for example, reports "2", broadcasts AdRespawn and then reports its label. A kind
        // outside 1 to 9 is reported but broadcasts nothing.
        ReportRewardAd(std::to_string(kind));
        switch (kind) {
        case 1:
            EventCenter::Broadcast(EventTypeEnum::AdDoubleLevelReward);
            ReportRewardAd("关卡双倍");
            break;
        case 2:
            EventCenter::Broadcast(EventTypeEnum::AdRespawn);
            ReportRewardAd("关卡复活");
            break;
        case 3:
            EventCenter::Broadcast(EventTypeEnum::AdRefreshTrophy);
            ReportRewardAd("刷新奖杯");
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            // The cast relies on the enumeration's values matching the kinds: 6 becomes
            // AdFreeMoney.
            EventCenter::Broadcast(static_cast<EventTypeEnum>(kind));
            break;
        default:
            break;
        }
        isGetReward = false;
    }
    // Done with or without a reward, since ShowVideo froze the game in both cases. The scale
    // becomes 1, not whatever it was before the video.
    time().setTimeScale(1.f);
    ResumeAllSounds();
}

void IronSourceManager::InterstitialClosed() {
    if (LogServerManager* telemetry = LogServerManager::Instance()) telemetry->LogInsisteAd();
    if (game_data::Single().WhitchAd != 0) return;
    myReloadInterstitial();
    StartRaceAfterInterstitial();
}

void IronSourceManager::InterstitialShowFailed(const engine::AdvertError& error) {
    engine::Log::Debug("interstitial not shown: {} ({})", error.description, error.code);
    myReloadInterstitial();
    // StartRaceAfterInterstitial lowers m_raceWaits, so a second failure notice does not start the
    // race again.
    if (m_raceWaits && game_data::Single().WhitchAd == 0) StartRaceAfterInterstitial();
}

void IronSourceManager::StartRaceAfterInterstitial() {
    m_raceWaits = false;
    if (UI_core* core = UI_core::Single())
        if (UI_index* menu = core->index.get()) {
            menu->play();
            menu->playnum = 0;
        }
    ResumeAllSounds();
}

} // namespace motoway
