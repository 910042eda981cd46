// The time-out screens: the first one gives bike "2" and 20 seconds for free, the regular one
// gives the 20 seconds when the revive video pays; both freeze the game while up, and giving up
// reports the failed level once and ends the race.
#include "game/race/ui_timeout.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/services/event_center.h"
#include "tests/game/bike/ride_fixture.h"

namespace motoway {
namespace {

/// Listens to AdRespawn with a text argument, which the bus takes only once the event has no
/// no-argument callbacks left.
class TextListener : public engine::Component {
public:
    void Heard(std::string) {}
};

class UITimeoutTest : public testing_support::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        for (UI_timeout* screen : {firstTimeout, regularTimeout}) {
            screen->bike = Button(*screen, "give up");
            screen->addtime = Button(*screen, "more time");
        }
    }
    engine::Button& Button(UI_timeout& screen, const std::string& name) {
        return engine()
            .CreateGameObject<engine::RectTransform>(name, &screen.transform())
            .AddComponent<engine::Button>();
    }
    static void Click(const engine::Ref<engine::Button>& button) {
        engine::PointerEventData click;
        button->OnPointerClick(click);
    }
    userdata& record() { return game_data::Single().userdata; }
    /// Races until the time is out and the race is frozen.
    void TimeOut() {
        race->nowlasttime = 0.f;
        body->setVelocity({});
        Ride(2);
        ASSERT_EQ(race->state(), gamestate::gamestop);
        Ride(); // the screen's start wires its buttons
    }
    void ExpectRevived(UI_timeout& screen) {
        EXPECT_EQ(race->state(), gamestate::start);
        EXPECT_FLOAT_EQ(race->nowlasttime, 20.f);
        EXPECT_EQ(engine().time().timeScale(), 1.f);
        EXPECT_FALSE(screen.gameObject().activeSelf());
        EXPECT_TRUE(Playing(musicclass::kaichesheng));
    }
};

TEST_F(UITimeoutTest, TheFirstTimeOutGivesBikeTwoAndTwentySecondsThenTheNextShowsTheRegularScreen) {
    StartRace();
    sounds->play(musicclass::kaichesheng, true);
    TimeOut();
    ASSERT_TRUE(firstTimeout->gameObject().activeSelf());
    EXPECT_FALSE(regularTimeout->gameObject().activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 0.f);
    EXPECT_FALSE(Playing(musicclass::kaichesheng));

    Click(firstTimeout->addtime);
    EXPECT_EQ(record().hascarid, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(record().usecar, 1) << "the given bike is selected for the next race";
    EXPECT_EQ(ReadSave(paths().file).hascarid, record().hascarid);
    ExpectRevived(*firstTimeout);
    Ride();
    EXPECT_EQ(race->state(), gamestate::start);
    EXPECT_FLOAT_EQ(race->nowlasttime, 20.f - 1.f / 32.f) << "the race goes on";

    TimeOut();
    EXPECT_TRUE(regularTimeout->gameObject().activeSelf());
    EXPECT_FALSE(firstTimeout->gameObject().activeSelf());
}

TEST_F(UITimeoutTest, TheRegularScreenRevivesOnlyWhenTheVideoHasPaid) {
    record().hascarid = {"1", "2"};
    StartRace();
    TimeOut();
    ASSERT_TRUE(regularTimeout->gameObject().activeSelf());
    Click(regularTimeout->addtime);
    EXPECT_EQ(game_data::Single().WhitchAd, 2);
    Ride(5); // the video closed without reward: the screen stays, the race stays frozen
    EXPECT_TRUE(regularTimeout->gameObject().activeSelf());
    EXPECT_EQ(race->state(), gamestate::gamestop);
    EXPECT_EQ(record().hascarid, (std::vector<std::string>{"1", "2"}));

    EventCenter::Broadcast(EventTypeEnum::AdRespawn);
    ExpectRevived(*regularTimeout);
}

TEST_F(UITimeoutTest, OnlyTheRegularScreenListensForTheRevivalAndStopsWhenItGoes) {
    StartRace();
    TimeOut();
    ASSERT_TRUE(firstTimeout->gameObject().activeSelf());
    EventCenter::Broadcast(EventTypeEnum::AdRespawn);
    EXPECT_TRUE(firstTimeout->gameObject().activeSelf());
    EXPECT_EQ(race->state(), gamestate::gamestop);

    regularTimeout->gameObject().SetActive(true); // its creation subscribes
    regularTimeout->gameObject().SetActive(false);
    engine().Destroy(regularTimeout->gameObject());
    Ride();
    auto& listener = engine().CreateGameObject("listener").AddComponent<TextListener>();
    EXPECT_NO_THROW(EventCenter::AddListener(
        EventTypeEnum::AdRespawn, CallBack<std::string>(listener, &TextListener::Heard)));
}

TEST_F(UITimeoutTest, GivingUpReportsTheFailedLevelOnceAndReturnsToAFreshRace) {
    record().nowlevel = 0;
    StartRace();
    TimeOut();
    game* timedOut = race;
    const auto failed = [this] {
        std::vector<engine::AttributionEvent> found;
        for (const auto& tracked : attribution().events())
            if (tracked.name == "stage_end") found.push_back(tracked.event);
        return found;
    };
    Click(firstTimeout->bike);
    ASSERT_EQ(failed().size(), 1u);
    EXPECT_EQ(failed()[0].parameters()[0], (std::pair<std::string, std::string>{"id", "0"}));
    EXPECT_EQ(failed()[0].parameters()[2], (std::pair<std::string, std::string>{"result", "0"}));
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_FALSE(firstTimeout->gameObject().activeSelf());
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()); // the menus
    EXPECT_EQ(record().hascarid, (std::vector<std::string>{"1"}));
    Ride();
    ASSERT_NE(game::Single(), nullptr);
    EXPECT_NE(game::Single(), timedOut);
    EXPECT_EQ(game::Single()->state(), gamestate::wait);
}

} // namespace
} // namespace motoway
