// The desktop advert SDK headless: what each mode says, in what order, and when.
#include "engine/sdk/advert_stand_in.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/engine/sdk/advert_recorder.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using Mode = AdvertStandIn::Mode;
using Outcome = AdvertStandIn::Outcome;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Words = std::vector<std::string>;

constexpr std::array<AdUnit, 2> kUnits{AdUnit::RewardedVideo, AdUnit::Interstitial};

class AdvertStandInTest : public testing_support::HeadlessFixture {
protected:
    // The single "available" from Init() is checked and taken here, so the tests begin with an
    // empty record. The raw pointer is kept because ownership moves to the engine.
    AdvertStandInTest() {
        auto owned = std::make_unique<AdvertStandIn>(engine(), AdvertStandIn::Settings{});
        sdk = owned.get();
        engine().AddSystem<AdvertService>(std::move(owned));
        sdk->AddListener(recorder);
        sdk->Init("5e1a9c3d", kUnits);
        Step();
        EXPECT_THAT(recorder.Take(), ElementsAre("available"));
    }
    // Switches the running SDK instead of making a new one, so the cases of a table share its
    // history and its listener.
    AdvertStandIn& Use(Mode mode) {
        sdk->setMode(mode);
        return *sdk;
    }
    /// Enough frames for anything asked for now to be over.
    void Settle() { Step(sdk->settings().frames + 2); }

    AdvertStandIn* sdk = nullptr;
    testing_support::AdvertRecorder recorder;
};

TEST_F(AdvertStandInTest, EachModeTellsAVideoInTheOrderOfARealSdk) {
    struct Case {
        Mode mode;
        bool available;
        Words heard;
        Outcome outcome;
    };
    // The modes ok and late differ only in whether the reward comes before or after "closed", so a
    // listener cannot take "closed" to mean that no reward will follow. A failed video still ends
    // with "closed".
    const Case cases[] = {
        {Mode::ok, true, {"opened", "started", "ended", "rewarded 2", "closed"}, Outcome::watched},
        {Mode::late,
         true,
         {"opened", "started", "ended", "closed", "rewarded 2"},
         Outcome::watched},
        {Mode::fail, true, {"show failed", "closed"}, Outcome::failed},
        {Mode::none, false, {"show failed", "closed"}, Outcome::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdvertStandIn::Name(c.mode));
        AdvertStandIn& ads = Use(c.mode);
        // In mode fail the video is offered and breaks only when shown; in mode none it is not
        // offered, and showing it anyway gives the same two notifications.
        EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.available);
        ads.ShowRewardedVideo("2");
        Settle();
        EXPECT_THAT(recorder.Take(), ElementsAreArray(c.heard));
        ASSERT_FALSE(ads.shown().empty());
        // The list of shown adverts grows over the cases, so the latest entry is the one that
        // belongs to this case.
        EXPECT_EQ(ads.shown().back().kind, AdvertStandIn::Kind::video);
        EXPECT_EQ(ads.shown().back().placement, "2");
        EXPECT_EQ(ads.shown().back().outcome, c.outcome);
    }
}

TEST_F(AdvertStandInTest, EachModeTellsAnInterstitialFromLoadToClose) {
    struct Case {
        Mode mode;
        Words heard;
        Outcome outcome;
    };
    // Unlike a video, a failed interstitial sends no "closed". Mode fail loads well and fails at
    // the show, while mode none fails at both steps.
    const Case cases[] = {
        {Mode::ok, {"ready", "opened", "show succeeded", "closed"}, Outcome::watched},
        {Mode::late, {"ready", "opened", "show succeeded", "closed"}, Outcome::watched},
        {Mode::fail, {"ready", "show failed"}, Outcome::failed},
        {Mode::none, {"load failed", "show failed"}, Outcome::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdvertStandIn::Name(c.mode));
        AdvertStandIn& ads = Use(c.mode);
        ads.LoadInterstitial();
        Settle();
        // Asked for even when the load has failed, so that the refusal is heard too. The one
        // Take() below covers both the load and the show.
        ads.ShowInterstitial("0");
        Settle();
        EXPECT_THAT(recorder.Take(), ElementsAreArray(c.heard));
        ASSERT_FALSE(ads.shown().empty());
        EXPECT_EQ(ads.shown().back().kind, AdvertStandIn::Kind::interstitial);
        EXPECT_EQ(ads.shown().back().outcome, c.outcome);
    }
}

TEST_F(AdvertStandInTest, AnInterstitialIsReadyOnlyOnceLoadedAndAShowUsesItUp) {
    AdvertStandIn& ads = Use(Mode::ok);
    // Nothing has been loaded yet, so the show is refused.
    ads.ShowInterstitial("0");
    Settle();
    EXPECT_THAT(recorder.Take(), ElementsAre("show failed"));

    ads.LoadInterstitial();
    // Loading is not immediate, even in mode ok: the flag turns true together with the "ready"
    // notification, two steps later.
    EXPECT_FALSE(ads.IsInterstitialReady());
    Step(); // answered at the end of this frame, told at the start of the next
    EXPECT_FALSE(ads.IsInterstitialReady());
    Step();
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_THAT(recorder.Take(), ElementsAre("ready"));

    ads.ShowInterstitial("0");
    // The loaded advert is used up by the call itself, before "opened" is heard. A second show
    // without a new load therefore ends in "show failed".
    EXPECT_FALSE(ads.IsInterstitialReady());
    Settle();
    ads.ShowInterstitial("0");
    Settle();
    EXPECT_THAT(recorder.Take(), ElementsAre("opened", "show succeeded", "closed", "show failed"));
}

/// Asks for a video from its first Update and notes, for every notification, whether the frame
/// was under way when it came.
class AskingProbe final : public Component, public AdvertListener {
public:
    AdvertSdk* sdk = nullptr;
    // True from Update() until OnGUI() of the same frame. A notification sent between those two
    // calls would be noted as true.
    bool inFrame = false;
    std::vector<bool> heardInFrame;
    std::vector<long> heardAtFrame;

    void Update() override {
        inFrame = true;
        // Asks from inside a frame, the case in which an immediate answer would reach the listener
        // in the middle of an update. The flag keeps later frames from asking again.
        if (!asked) sdk->ShowRewardedVideo("1");
        asked = true;
    }
    void OnGUI() override { inFrame = false; }
    void VideoOpened() override { Note(); }
    void VideoStarted() override { Note(); }
    void VideoEnded() override { Note(); }
    void VideoRewarded(const std::string&) override { Note(); }
    void VideoClosed() override { Note(); }

private:
    // Both lists grow together, so entry i of each describes the same notification.
    void Note() {
        heardInFrame.push_back(inFrame);
        heardAtFrame.push_back(time().frameCount());
    }
    bool asked = false;
};

TEST_F(AdvertStandInTest, NotificationsComeBetweenFramesAndAShowEndsWithinAFewFrames) {
    AdvertStandIn& ads = Use(Mode::ok);
    auto& probe = engine().CreateGameObject("probe").AddComponent<AskingProbe>();
    probe.sdk = &ads;
    ads.AddListener(probe);
    // The probe asks in its first Update(), which belongs to the next frame, hence the + 1.
    const long askedAt = engine().time().frameCount() + 1;
    Settle();
    // Unregistered before the probe's object goes away with the engine, so that the SDK is not
    // left holding a reference to it.
    ads.RemoveListener(probe);

    // Opened, started, ended, rewarded and closed. The count comes first, because an empty list
    // would satisfy the Each() check.
    ASSERT_EQ(probe.heardInFrame.size(), 5u);
    EXPECT_THAT(probe.heardInFrame, testing::Each(false));
    // Even "opened" waits until the frame after the request. The last notification may come at
    // most the configured number of frames after that.
    EXPECT_EQ(probe.heardAtFrame.front(), askedAt + 1);
    EXPECT_LE(probe.heardAtFrame.back(), askedAt + ads.settings().frames + 1);
}

TEST_F(AdvertStandInTest, APausedApplicationHoldsTheAdvertOnShow) {
    AdvertStandIn& ads = Use(Mode::ok);
    ads.ShowRewardedVideo("1");
    ads.OnApplicationPause(true);
    // Four times the length of a whole show, yet nothing follows "started": frames that pass
    // during a pause do not count towards the advert.
    Step(ads.settings().frames * 4);
    EXPECT_THAT(recorder.Take(), ElementsAre("opened", "started"));
    ads.OnApplicationPause(false);
    // After the pause the same advert goes on to its end and still pays, without "opened" or
    // "started" being sent again.
    Settle();
    EXPECT_THAT(recorder.Take(), ElementsAre("ended", "rewarded 1", "closed"));
}

} // namespace
} // namespace engine
