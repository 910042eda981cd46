/*
 * Runs one advert at a time, with m_current holding its index in m_shown, or nothing when the way
 * is free. A show request ends in Refuse, which records a failure, or in Begin, which occupies
 * m_current. Finish frees it again, called by EndFrame in the frames presentation and by the
 * overlay's callback otherwise. Listeners are told through m_queue, so state changes made here
 * come before the notifications about them, except interstitial readiness, which changes inside
 * the queued call.
 */
#include "engine/sdk/advert_stand_in.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/sdk/advert_overlay.h"

namespace engine {

namespace {

// At namespace scope, so queued lambdas can name these without capturing them.
const AdvertError kNoFill{509, "no advert to serve"};
const AdvertError kNotLoaded{520, "no interstitial loaded"};
const AdvertError kShowFailed{521, "the advert could not be shown"};
const AdvertError kBusy{522, "another advert is on show"};
const AdvertError kNotInitialised{523, "the SDK was not initialised for this ad unit"};

} // namespace

AdvertStandIn::AdvertStandIn(Engine& engine, Settings settings)
    : m_engine(engine), m_queue(engine.mainThread()), m_settings(settings) {
    m_settings.frames = std::max(1, m_settings.frames);
}

void AdvertStandIn::Init(std::string_view appKey, std::span<const AdUnit> units) {
    m_initialised = !appKey.empty();
    for (AdUnit unit : units) {
        // Units add up over repeated calls and none is withdrawn, whereas m_initialised follows
        // the latest key.
        m_servesVideo |= unit == AdUnit::RewardedVideo;
        m_servesInterstitial |= unit == AdUnit::Interstitial;
    }
    if (!m_initialised) {
        Log::Warning("adverts: initialised without an app key; nothing will be served");
        return;
    }
    if (m_servesVideo) {
        // Read now and captured by value: listeners hear the availability as it was at Init, even
        // if setMode is called before delivery.
        const bool available = IsRewardedVideoAvailable();
        Post([available](AdvertListener& l) { l.VideoAvailabilityChanged(available); });
    }
}

void AdvertStandIn::ValidateIntegration() {
    Log::Debug("adverts: stand-in, mode {}, {}; initialised {}, rewarded video {}, "
               "interstitial {}",
               Name(m_settings.mode),
               m_settings.presentation == Presentation::overlay ? "shown in the window"
                                                                : "closing after frames",
               m_initialised, m_servesVideo, m_servesInterstitial);
}

void AdvertStandIn::LoadInterstitial() {
    if (!m_initialised || !m_servesInterstitial) {
        // Answered straight away with m_loading left alone, so this call does not lead to a second
        // answer from EndFrame.
        m_queue.Post([this] {
            Notify([](AdvertListener& l) { l.InterstitialLoadFailed(kNotInitialised); });
        });
        return;
    }
    // A flag, not a count: several loads within one frame get a single answer.
    m_loading = true; // answered at the end of this frame
}

void AdvertStandIn::ShowInterstitial(std::string_view placement) {
    if (!m_initialised || !m_servesInterstitial)
        return Refuse(Kind::interstitial, placement, kNotInitialised);
    // Tested before the ready flag is cleared, so a request refused as busy does not use up a
    // loaded interstitial.
    if (m_current) return Refuse(Kind::interstitial, placement, kBusy);
    if (!m_interstitialReady) return Refuse(Kind::interstitial, placement, kNotLoaded);
    m_interstitialReady = false; // a shown interstitial is used up, whether or not it shows
    if (m_settings.mode == Mode::fail) return Refuse(Kind::interstitial, placement, kShowFailed);
    Begin(Kind::interstitial, placement);
}

bool AdvertStandIn::IsRewardedVideoAvailable() const {
    return m_initialised && m_servesVideo && m_settings.mode != Mode::none;
}

void AdvertStandIn::ShowRewardedVideo(std::string_view placement) {
    if (!m_initialised || !m_servesVideo) return Refuse(Kind::video, placement, kNotInitialised);
    if (m_current) return Refuse(Kind::video, placement, kBusy);
    // Past the first check, only Mode::none can make this fail, hence the no-fill error.
    if (!IsRewardedVideoAvailable()) return Refuse(Kind::video, placement, kNoFill);
    if (m_settings.mode == Mode::fail) return Refuse(Kind::video, placement, kShowFailed);
    Begin(Kind::video, placement);
}

AdvertOverlay* AdvertStandIn::overlay() const {
    return m_overlay.get();
}

void AdvertStandIn::OnApplicationPause(bool paused) {
    // Kept even with no overlay up, because Begin hands it to the next one.
    m_paused = paused;
    if (m_overlay) m_overlay->setPaused(paused);
}

void AdvertStandIn::EndFrame() {
    if (m_loading) {
        m_loading = false;
        // The mode is read here, not in LoadInterstitial, so a setMode later in the same frame
        // decides the answer.
        if (m_settings.mode == Mode::none) {
            Post([](AdvertListener& l) { l.InterstitialLoadFailed(kNoFill); });
        } else {
            m_queue.Post([this] {
                // Set just before the listeners are told, so one of them may call ShowInterstitial
                // from within InterstitialReady.
                m_interstitialReady = true;
                Notify([](AdvertListener& l) { l.InterstitialReady(); });
            });
        }
    }
    // The decrement comes last, so paused frames are not counted. With 3 frames and a show during
    // frame 10, the ends of frames 10, 11 and 12 leave 2, 1 and 0, and the advert finishes in
    // frame 12.
    if (m_current && m_settings.presentation == Presentation::frames && !m_paused &&
        --m_framesLeft <= 0)
        Finish(Outcome::watched);
}

void AdvertStandIn::Refuse(Kind kind, std::string_view placement, const AdvertError& error) {
    // m_current is left as it was, so a refusal does not disturb an advert already on show.
    m_shown.push_back(
        {kind, std::string(placement), Outcome::failed, m_engine.time().frameCount()});
    if (kind == Kind::interstitial) {
        Post([error](AdvertListener& l) { l.InterstitialShowFailed(error); });
        return;
    }
    Post([error](AdvertListener& l) { l.VideoShowFailed(error); });
    Post([](AdvertListener& l) { l.VideoClosed(); });
}

void AdvertStandIn::Begin(Kind kind, std::string_view placement) {
    // Taken before push_back, so it is the new entry's index. An index survives the vector growing
    // when later refusals are recorded; a pointer might not.
    m_current = m_shown.size();
    m_shown.push_back(
        {kind, std::string(placement), Outcome::showing, m_engine.time().frameCount()});
    if (kind == Kind::video) {
        Post([](AdvertListener& l) { l.VideoOpened(); });
        Post([](AdvertListener& l) { l.VideoStarted(); });
    } else {
        Post([](AdvertListener& l) { l.InterstitialOpened(); });
        Post([](AdvertListener& l) { l.InterstitialShowSucceeded(); });
    }
    if (m_settings.presentation == Presentation::frames) {
        m_framesLeft = m_settings.frames;
        return;
    }
    AdvertOverlay::Look look;
    if (kind == Kind::video) {
        look = {"Rewarded video", "Watch to the end for your reward", m_settings.videoSeconds};
    } else {
        look = {"Advertisement", "The game goes on when this closes",
                m_settings.interstitialSeconds};
    }
    // The callback holds a plain this, so this object must still exist when the overlay reports.
    AdvertOverlay& overlay = AdvertOverlay::Show(m_engine, look, [this](bool watched) {
        Finish(watched ? Outcome::watched : Outcome::closedEarly);
    });
    // A new overlay starts unpaused; without this, an advert begun during a pause would count down
    // in the background.
    overlay.setPaused(m_paused);
    m_overlay = overlay;
}

void AdvertStandIn::Finish(Outcome outcome) {
    // Nothing on show means nothing to close, so a repeated call posts no second set of
    // notifications.
    if (!m_current) return;
    Shown& shown = m_shown[*m_current];
    // Cleared before the close is posted, so a listener hearing it can ask for the next advert
    // without being refused as busy.
    m_current.reset();
    shown.outcome = outcome;
    // In the frames presentation no overlay was made, and there is nothing to destroy.
    if (AdvertOverlay* overlay = m_overlay.get()) m_engine.Destroy(overlay->gameObject());
    m_overlay = nullptr;

    if (shown.kind == Kind::interstitial) {
        Post([](AdvertListener& l) { l.InterstitialClosed(); });
        return;
    }
    if (outcome != Outcome::watched) {
        Post([](AdvertListener& l) { l.VideoClosed(); });
        return;
    }
    // Copied because the lambda runs later, when m_shown may have grown and moved its entries.
    const std::string placement = shown.placement;
    const auto rewarded = [placement](AdvertListener& l) { l.VideoRewarded(placement); };
    Post([](AdvertListener& l) { l.VideoEnded(); });
    if (m_settings.mode == Mode::late) {
        Post([](AdvertListener& l) { l.VideoClosed(); });
        Post(rewarded);
    } else {
        Post(rewarded);
        Post([](AdvertListener& l) { l.VideoClosed(); });
    }
}

const char* AdvertStandIn::Name(Mode mode) {
    switch (mode) {
    case Mode::ok:
        return "ok";
    case Mode::none:
        return "none";
    case Mode::fail:
        return "fail";
    case Mode::late:
        return "late";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new Mode is left out.
    return "?";
}

const char* AdvertStandIn::Name(Kind kind) {
    return kind == Kind::video ? "video" : "interstitial";
}

const char* AdvertStandIn::Name(Outcome outcome) {
    switch (outcome) {
    case Outcome::showing:
        return "showing";
    case Outcome::watched:
        return "watched";
    case Outcome::closedEarly:
        return "closedEarly";
    case Outcome::failed:
        return "failed";
    }
    return "?";
}

} // namespace engine
