#pragma once
// The desktop advertising SDK. It serves adverts from nowhere, behaves as its Mode says, and
// keeps a record of every show for tests and the state dump.
//
// Notifications, each handed to the main-thread queue (so a listener hears it at the start of
// the next frame):
//   init            VideoAvailabilityChanged(available)
//   load            InterstitialReady at the end of the frame it was asked in
//                   (Mode::none: InterstitialLoadFailed instead; nothing is ever ready)
//   video shown     VideoOpened, VideoStarted; when watched VideoEnded, VideoRewarded, VideoClosed
//                   (Mode::late: VideoEnded, VideoClosed, VideoRewarded); closed early only
//                   VideoClosed
//   video failed    VideoShowFailed, VideoClosed: a video asked for always closes
//   interstitial    InterstitialOpened, InterstitialShowSucceeded, later InterstitialClosed
//   interstitial    InterstitialShowFailed only (not loaded, used up, Mode::fail, or another
//    failed         advert on show)
//
// How a shown advert runs: headless it closes, watched, a fixed number of frames after its show
// (frames, never the clock); in the window it is an AdvertOverlay whose countdown runs on
// unscaled time, closing watched when it runs out, or early from its close control.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/sdk/advert_sdk.h"

namespace engine {

class AdvertOverlay;
class Engine;

class AdvertStandIn final : public AdvertSdk {
public:
    enum class Mode {
        ok,   ///< every advert there and paid
        none, ///< no rewarded video, no interstitial ever loads
        fail, ///< shows fail
        late, ///< a video's reward comes after its close
    };
    enum class Presentation { frames, overlay };

    struct Settings {
        Mode mode = Mode::ok;
        Presentation presentation = Presentation::frames;
        int frames = 3;                  ///< frames: frames from a show to its close
        float videoSeconds = 5.f;        ///< overlay: a video's countdown, unscaled seconds
        float interstitialSeconds = 3.f; ///< overlay: an interstitial's countdown
    };

    enum class Kind { video, interstitial };
    enum class Outcome {
        showing,     ///< on show now
        watched,     ///< ran to its end (a video: paid)
        closedEarly, ///< closed before its end (a video: not paid)
        failed,      ///< could not be shown
    };
    struct Shown {
        Kind kind = Kind::video;
        std::string placement;
        Outcome outcome = Outcome::showing;
        long frame = 0; ///< the engine's frame count when it was asked for
    };

    AdvertStandIn(Engine& engine, Settings settings);

    void Init(std::string_view appKey, std::span<const AdUnit> units) override;
    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return m_interstitialReady; }
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void OnApplicationPause(bool paused) override;
    void EndFrame() override;

    const Settings& settings() const { return m_settings; }
    /// From the next call on (an advert on show goes on as it began).
    void setMode(Mode mode) { m_settings.mode = mode; }
    /// Every show asked for, oldest first.
    const std::vector<Shown>& shown() const { return m_shown; }
    /// An advert is on show now.
    bool showing() const { return m_current.has_value(); }
    bool paused() const { return m_paused; }
    /// The overlay on show, or null (none on show, or the frames presentation).
    AdvertOverlay* overlay() const;

    static const char* Name(Mode mode);
    static const char* Name(Kind kind);
    static const char* Name(Outcome outcome);

private:
    template <class F> void Post(F tell) {
        m_queue.Post([this, tell] { Notify(tell); });
    }
    /// Records a show that fails at once, with its notifications.
    void Refuse(Kind kind, std::string_view placement, const AdvertError& error);
    void Begin(Kind kind, std::string_view placement);
    void Finish(Outcome outcome);

    Engine& m_engine;
    MainThreadQueue& m_queue;
    Settings m_settings;
    bool m_initialised = false;
    bool m_servesVideo = false;
    bool m_servesInterstitial = false;
    bool m_loading = false;
    bool m_interstitialReady = false; ///< changes with the notification that says so
    bool m_paused = false;
    std::vector<Shown> m_shown;
    std::optional<std::size_t> m_current; ///< the entry of m_shown on show
    int m_framesLeft = 0;
    Ref<AdvertOverlay> m_overlay;
};

} // namespace engine
