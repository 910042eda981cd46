// The ad flow between the screens and the advert stand-in: what a paid video broadcasts and
// reports, when a video cannot be shown, and how the play button's interstitial starts the race.
#include "game/services/iron_source_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/sdk/advert_stand_in.h"
#include "game/audio/music.h"
#include "game/services/event_center.h"
#include "game/ui/ui_index.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

using Mode = engine::AdvertStandIn::Mode;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Words = std::vector<std::string>;

/// Hears one event of the bus: how often, and the texts it came with.
class EventProbe final : public engine::Component {
public:
    // Counts broadcasts without arguments; those with text are collected in texts instead.
    int heard = 0;
    std::vector<std::string> texts;
    void Hear() { ++heard; }
    void HearText(std::string text) { texts.push_back(std::move(text)); }
};

// Runs the ad manager inside the real game flow, with an advert service whose mode decides how
// each advert ends and one probe listening on each event.
class IronSourceManagerTest : public testing_support::InterfaceFixture {
protected:
    ~IronSourceManagerTest() override { m_bus.reset(); }

    /// The game over the first race scene, an ad flow on the stand-in in `mode`, and a menu
    /// tune playing.
    void Begin(Mode mode, bool online = true) {
        StartGame();
        // The bus has to be bound before BuildRoot, whose callback subscribes the probes.
        m_bus.emplace(EventCenter::Bind(engine()));
        platform().setInternetReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
        engine::AdvertStandIn::Settings settings;
        settings.mode = mode;
        auto sdk = std::make_unique<engine::AdvertStandIn>(engine(), settings);
        // The engine takes ownership of the service below; this pointer stays so that tests can
        // query it.
        standIn = sdk.get();
        engine().AddSystem<engine::AdvertService>(std::move(sdk));
        engine::InstallAudio(engine());

        BuildRoot({"race0"}, [this](engine::Engine& e) {
            engine::GameObject& services = e.CreateGameObject("Services");
            e.DontDestroyOnLoad(services);
            ads = &services.AddComponent<IronSourceManager>();
            services.AddComponent<music>();
            // Each event gets its own probe, stored in order, so event n is at index n - 1.
            // ShowTips is the only one that carries text and needs a different signature.
            for (int value = 1; value <= 10; ++value) {
                auto& probe = e.CreateGameObject("probe").AddComponent<EventProbe>();
                // Keeps the probe alive across scene loads, since the tests hold plain pointers to
                // it.
                e.DontDestroyOnLoad(probe.gameObject());
                const auto event = static_cast<EventTypeEnum>(value);
                if (event == EventTypeEnum::ShowTips)
                    EventCenter::AddListener(event,
                                             CallBack<std::string>(probe, &EventProbe::HearText));
                else
                    EventCenter::AddListener(event, CallBack<>(probe, &EventProbe::Hear));
                probes.push_back(&probe);
            }
        });
        // Registered once the manager is awake, as the scenes' sounds register at their start.
        music& sounds = *music::Single();
        auto clip = std::make_shared<const engine::AudioClip>("tune", 1, 1000,
                                                              std::vector<std::int16_t>(100000));
        sounds.music_key.push_back({musicclass::zhujiemian, clip, 1.f, {}});
        tune = sounds.add(musicclass::zhujiemian, ads->gameObject(), 1.f);
        // A looping tune does not end by itself, so a change in its state comes from the ad flow.
        tune->setLoop(true);
        sounds.play(musicclass::zhujiemian, false);
        ASSERT_TRUE(tune->isPlaying());
    }
    /// Runs until the interstitial asked for a second after start is in.
    void UntilInterstitialReady() {
        // The limit of 200 frames makes an interstitial that does not arrive fail the check below
        // instead of hanging the test.
        for (int i = 0; i < 200 && !standIn->IsInterstitialReady(); ++i)
            Frame();
        ASSERT_TRUE(standIn->IsInterstitialReady());
    }
    /// Enough frames for an advert shown now to be over.
    void Settle() { Frame(standIn->settings().frames + 2); }

    /// The ids of the "ad" events reported so far.
    Words AdReports() {
        Words ids;
        for (const auto& tracked : attribution().events())
            if (tracked.name == "ad") ids.push_back(tracked.event.parameters().at(0).second);
        return ids;
    }
    /// How often each reward event 1..9 was broadcast.
    std::vector<int> Broadcasts() {
        // Only the nine events without arguments are counted; the tenth probe collects the tips.
        std::vector<int> heard;
        for (int i = 0; i < 9; ++i)
            heard.push_back(probes[static_cast<std::size_t>(i)]->heard);
        return heard;
    }
    const Words& Tips() { return probes.back()->texts; }
    gamestate Race() { return game::Single()->state(); }
    // Calls the button's handler directly with the index screen's own object, without going
    // through input.
    void PressPlay() { core->index->touchplay(core->index->gameObject()); }

    engine::AdvertStandIn* standIn = nullptr;
    IronSourceManager* ads = nullptr;
    engine::AudioSource* tune = nullptr;
    std::vector<EventProbe*> probes; ///< events 1..10 in order

private:
    std::optional<EventCenter::Binding> m_bus;
};

// The expected result of Broadcasts when one event was heard once. A value outside 1 to 9 gives
// all zeros, so OnlyEvent(0) stands for no broadcast.
std::vector<int> OnlyEvent(int value) {
    std::vector<int> heard(9, 0);
    if (value >= 1 && value <= 9) heard[static_cast<std::size_t>(value - 1)] = 1;
    return heard;
}

TEST_F(IronSourceManagerTest, APaidVideoFreezesTheGameThenBroadcastsAndReportsItsKind) {
    struct Case {
        std::int32_t kind;
        Words reports;
    };
    // Kinds 1 to 3 report their number and then a name, the others only the number. Kind 12 is
    // reported too but has no event, so OnlyEvent(12) expects silence.
    const Case cases[] = {
        {1, {"1", "关卡双倍"}},
        {2, {"2", "关卡复活"}},
        {3, {"3", "刷新奖杯"}},
        {6, {"6"}},
        {9, {"9"}},
        {12, {"12"}},
    };
    Begin(Mode::ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Reports and counts pile up over the loop, so each case looks only at what was added
        // since this point.
        const std::size_t reported = AdReports().size();
        const std::vector<int> before = Broadcasts();
        game_data::Single().ShowRewardAD(c.kind);
        // Checked with no frame in between: the freeze and the pause happen inside the call that
        // shows the video.
        EXPECT_EQ(engine().time().timeScale(), 0.f);
        EXPECT_TRUE(tune->isPaused());
        Settle();
        const Words reports = AdReports();
        EXPECT_THAT(Words(reports.begin() + static_cast<std::ptrdiff_t>(reported), reports.end()),
                    ElementsAreArray(c.reports));
        std::vector<int> heard = Broadcasts();
        for (std::size_t i = 0; i < heard.size(); ++i)
            heard[i] -= before[i];
        EXPECT_EQ(heard, OnlyEvent(c.kind));
        EXPECT_EQ(engine().time().timeScale(), 1.f);
        EXPECT_TRUE(tune->isPlaying());
        // The reward flag must be used up by the payment, or a later video could pay without being
        // earned.
        EXPECT_FALSE(ads->isGetReward);
    }
}

TEST_F(IronSourceManagerTest, ARewardAfterTheCloseIsPaidWhenTheNextVideoClosesWithItsKind) {
    Begin(Mode::late);
    game_data::Single().ShowRewardAD(2);
    Settle();
    // The video closed before its reward came, so nothing was paid. The reward is only noted in
    // isGetReward, while the game already runs again.
    EXPECT_THAT(AdReports(), ElementsAre());
    EXPECT_EQ(Broadcasts(), OnlyEvent(0));
    EXPECT_TRUE(ads->isGetReward);
    EXPECT_EQ(engine().time().timeScale(), 1.f);

    // The close of this video finds the flag set and pays, but with its own kind: 6 is reported
    // and broadcast, and kind 2 stays unpaid.
    game_data::Single().ShowRewardAD(6);
    Settle();
    EXPECT_THAT(AdReports(), ElementsAre("6"));
    EXPECT_EQ(Broadcasts(), OnlyEvent(6));
}

TEST_F(IronSourceManagerTest, ARevivingVideoThatPaysNothingStillUnfreezesTheGame) {
    Begin(Mode::fail);
    engine().time().setTimeScale(0.f); // the time-out screen is up
    game_data::Single().ShowRewardAD(2);
    Settle();
    // The scale becomes 1 and does not return to the 0 it had before the video, so the game is not
    // left frozen.
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(Broadcasts(), OnlyEvent(0));
    EXPECT_THAT(AdReports(), ElementsAre());
}

TEST_F(IronSourceManagerTest, AVideoThatCannotBeShownTipsWhyAndLeavesTheGameAsItWas) {
    Begin(Mode::none, false);
    // Neither the frozen 0 nor the normal 1, so any change of the time scale would show.
    engine().time().setTimeScale(0.5f);
    // Offline at first, with no video either: the tip names the connection. Once online, the
    // second try names the missing video.
    game_data::Single().ShowRewardAD(1);
    platform().setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    game_data::Single().ShowRewardAD(1);
    Settle();
    EXPECT_THAT(Tips(), ElementsAre("Offline", "No video"));
    EXPECT_EQ(engine().time().timeScale(), 0.5f);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_TRUE(standIn->shown().empty());
}

TEST_F(IronSourceManagerTest, BeforeAnInterstitialIsLoadedPlayStartsTheRaceAtOnce) {
    Begin(Mode::ok);
    // Begin runs too few frames for the interstitial to be loaded, and this test depends on that.
    ASSERT_FALSE(standIn->IsInterstitialReady());
    PressPlay();
    EXPECT_EQ(Race(), gamestate::ready);
    EXPECT_EQ(core->index->playnum, 0);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_TRUE(standIn->shown().empty());
}

TEST_F(IronSourceManagerTest, WithAdvertsOffPlayStartsTheRaceAtOnceAndLeavesItsCounter) {
    Begin(Mode::ok);
    UntilInterstitialReady();
    // Setting this flag to true turns adverts off, despite its name.
    game_data::Single().userdata.isopenadvertisement = true;
    // A value other than 0, so that a reset or a count by the play button would be noticed.
    core->index->playnum = 7;
    PressPlay();
    EXPECT_EQ(Race(), gamestate::ready);
    EXPECT_EQ(core->index->playnum, 7);
    EXPECT_TRUE(tune->isPlaying());
    // An interstitial is loaded, yet the call refuses it and returns false, so the caller knows
    // that no close will follow.
    EXPECT_FALSE(game_data::Single().ShowInterstitial(99));
    EXPECT_TRUE(standIn->shown().empty());
}

TEST_F(IronSourceManagerTest, AShownInterstitialStartsTheRaceOnceAtItsCloseAndIsReloaded) {
    Begin(Mode::ok);
    UntilInterstitialReady();
    PressPlay();
    EXPECT_EQ(Race(), gamestate::wait);
    EXPECT_TRUE(tune->isPaused());
    // The race has to wait through every frame of the advert; the single Frame after the loop
    // brings the close that starts it.
    for (int frame = 0; frame < standIn->settings().frames; ++frame) {
        Frame();
        EXPECT_EQ(Race(), gamestate::wait) << "frame " << frame << " of the advert";
    }
    Frame();
    EXPECT_EQ(Race(), gamestate::ready);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(core->index->playnum, 0);
    EXPECT_THAT(AdReports(), ElementsAre("插屏"));
    ASSERT_EQ(standIn->shown().size(), 1u);
    EXPECT_EQ(standIn->shown()[0].placement, "0");
    EXPECT_EQ(standIn->shown()[0].outcome, engine::AdvertStandIn::Outcome::watched);
    // Becoming ready again proves the reload, since the loaded interstitial was used up by being
    // shown.
    UntilInterstitialReady();
}

TEST_F(IronSourceManagerTest, AnInterstitialThatFailsToShowStillStartsTheRaceAndIsReloaded) {
    Begin(Mode::fail);
    UntilInterstitialReady();
    PressPlay();
    EXPECT_EQ(Race(), gamestate::wait);
    // The failure must lead on to the race just as a close does, or the player would stay on the
    // menu; only the report is left out.
    Settle();
    EXPECT_EQ(Race(), gamestate::ready);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_THAT(AdReports(), ElementsAre());
    UntilInterstitialReady();
}

TEST_F(IronSourceManagerTest, TheAchievementsInterstitialNeitherStartsARaceNorReloads) {
    Begin(Mode::ok);
    UntilInterstitialReady();
    // Called with 99, where the play button's advert has placement "0"; this number decides what
    // happens at the close.
    EXPECT_TRUE(game_data::Single().ShowInterstitial(99));
    Frame(90);
    EXPECT_EQ(Race(), gamestate::wait);
    EXPECT_THAT(AdReports(), ElementsAre("插屏"));
    // After 90 frames the advert is over and reported, but none has been loaded in its place.
    EXPECT_FALSE(standIn->IsInterstitialReady());
}

} // namespace
} // namespace motoway
