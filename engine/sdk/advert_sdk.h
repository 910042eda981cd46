#pragma once
// The advertising SDK as the game sees it: rewarded videos and interstitials, shown on request,
// and fourteen notifications that tell a listener what became of them. AdvertSdk is the one
// interface a real SDK would sit behind; AdvertStandIn (advert_stand_in.h) is the desktop one.
//
// Notifications never reach a listener from inside the call that caused them: an SDK hands
// them to the engine's main-thread queue, which delivers them at the start of a frame, before
// anything of that frame runs. Listeners may change the time scale, broadcast and call screens
// from them.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

/// What an SDK is initialised to serve.
enum class AdUnit { RewardedVideo, Interstitial };

/// Why an advert could not be loaded or shown.
struct AdvertError {
    int code = 0;
    std::string description;
};

/// Every notification an SDK gives, each a no-op until overridden.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;

    virtual void VideoOpened() {}
    virtual void VideoClosed() {}
    virtual void VideoAvailabilityChanged(bool /*available*/) {}
    virtual void VideoStarted() {}
    virtual void VideoEnded() {}
    /// The video earned its reward; `placement` is the one it was shown for.
    virtual void VideoRewarded(const std::string& /*placement*/) {}
    virtual void VideoShowFailed(const AdvertError& /*error*/) {}

    virtual void InterstitialReady() {}
    virtual void InterstitialLoadFailed(const AdvertError& /*error*/) {}
    virtual void InterstitialShowSucceeded() {}
    virtual void InterstitialShowFailed(const AdvertError& /*error*/) {}
    virtual void InterstitialClicked() {}
    virtual void InterstitialOpened() {}
    virtual void InterstitialClosed() {}
};

class AdvertSdk {
public:
    virtual ~AdvertSdk() = default;

    virtual void Init(std::string_view appKey, std::span<const AdUnit> units) = 0;
    /// Writes one diagnostic line on how the SDK is wired in.
    virtual void ValidateIntegration() = 0;

    /// Asks for an interstitial; InterstitialReady or InterstitialLoadFailed follows.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    /// Shows the loaded interstitial (which is then used up). `placement` names the occasion.
    virtual void ShowInterstitial(std::string_view placement) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows a rewarded video; VideoRewarded carries `placement` back.
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;
    /// The end of each frame, on the main thread: where an SDK that runs inside the engine
    /// moves its adverts on.
    virtual void EndFrame() {}

    /// Main thread. A listener hears each notification once, in the order they were added;
    /// adding one twice adds it once. It must be removed before it goes.
    void AddListener(AdvertListener& listener);
    void RemoveListener(AdvertListener& listener);

protected:
    /// Main thread: tells every listener, in order. A listener removed by an earlier one in the
    /// same round is not told.
    template <class F> void Notify(F&& tell) {
        const std::vector<AdvertListener*> round = m_listeners;
        for (AdvertListener* listener : round)
            if (Listening(*listener)) tell(*listener);
    }

private:
    bool Listening(const AdvertListener& listener) const;

    std::vector<AdvertListener*> m_listeners;
};

/// Holds the engine's advertising SDK, so the game finds it with GetSystem<AdvertService>.
class AdvertService final : public EngineSystem {
public:
    explicit AdvertService(std::unique_ptr<AdvertSdk> sdk) : m_sdk(std::move(sdk)) {}
    AdvertSdk& sdk() { return *m_sdk; }

    void EndFrame() override { m_sdk->EndFrame(); }

private:
    std::unique_ptr<AdvertSdk> m_sdk;
};

} // namespace engine
