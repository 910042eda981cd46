#pragma once
// The ad flow: the one component that talks to the advertising SDK. It starts the SDK, keeps an
// interstitial loaded, shows adverts when game_data asks (with the advert kind in WhitchAd),
// and turns the SDK's notifications into game events: a paid video broadcasts the event bus
// member whose value is its kind, and every paid reward and closed interstitial is reported.
//
// The race waits for the main menu's interstitial: when one is shown, the race starts once it
// closes or fails to show, never before and never twice. One per run, on an object of the
// first scene kept across scene loads; Instance() finds it. Without the engine's
// AdvertService there is never an advert: videos explain why not, interstitials are skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/sdk/advert_sdk.h"

namespace motoway {

class IronSourceManager : public engine::Component, public engine::AdvertListener {
public:
    /// The ad flow, or null while there is none.
    static IronSourceManager* Instance() { return instance; }

    bool isGetReward = false; ///< the current video earned its reward (raised by the SDK)
    bool isPlayAd = false;    ///< not used
    std::string isID;         ///< the SDK's app key, the build's
    float waitSecond = 1.f;   ///< seconds of game time before an interstitial is (re)loaded
    engine::CoroutineHandle InterstitialC; ///< the pending load delay, if any

    IronSourceManager();

    /// Shows a rewarded video, freezing the game's time and sounds; or, offline or without a
    /// video, broadcasts ShowTips with the localised reason and changes nothing else.
    void ShowVideo();
    /// Shows the loaded interstitial unless the player turned adverts off or none is ready.
    /// True when the SDK was asked to show one (its close or failure follows).
    bool ShowInterstitial();
    /// Waits waitSecond seconds of scaled time, then calls `FinishAction`.
    engine::Coroutine WaitSomeTime(std::function<void()> FinishAction);
    void myLoadInterstitial();
    /// Cancels a pending load delay and starts a new one.
    void myReloadInterstitial();

    // The SDK's notifications; those not named here are received and ignored.
    void VideoRewarded(const std::string& placement) override;
    void VideoClosed() override;
    void InterstitialClosed() override;
    void InterstitialShowFailed(const engine::AdvertError& error) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The engine's SDK, or null.
    engine::AdvertSdk* Sdk() const;
    /// The main menu's play(), with its counter cleared and the sounds back.
    void StartRaceAfterInterstitial();

    static IronSourceManager* instance;
    engine::AdvertSdk* m_subscribedTo = nullptr;
    /// A kind-0 interstitial was asked for and the race waits for it to end.
    bool m_raceWaits = false;
};

} // namespace motoway
