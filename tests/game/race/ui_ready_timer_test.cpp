// The start countdown: when each image shows, and what its end does.
#include "game/race/ui_ready_timer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/game.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

class UIReadyTimerTest : public testing_support::InterfaceFixture {
protected:
    static constexpr double kDt = 1.0 / 64.0; // exact in binary, so the switch frames are exact

    /// The index of the one image on show, −1 for none, −2 for more than one.
    int Shown() const {
        int shown = -1;
        const auto& images = timer->imglist;
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i]->gameObject().activeSelf())
                shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    /// Runs the countdown to its end; returns the seconds left at each change of image.
    std::vector<double> Run() {
        std::vector<double> switches;
        int last = Shown();
        for (int frame = 1; frame <= 200 && timer->gameObject().activeSelf(); ++frame) {
            Frame(1, kDt);
            if (Shown() != last && timer->gameObject().activeSelf())
                switches.push_back(3.0 - frame * kDt);
            last = Shown();
        }
        return switches;
    }

    void SetUp() override {
        StartGame();
        BuildRoot();
        race = game::Single();
        race->changestate(gamestate::ready);
        timer = core->readyTimer.get();
    }

    game* race = nullptr;
    UI_readyTimer* timer = nullptr;
};

TEST_F(UIReadyTimerTest, FourImagesSwitchAtQuarterStepsLastChildFirstThenTheRaceStarts) {
    timer->readyStart();
    EXPECT_EQ(timer->imglist.size(), 4u);
    EXPECT_EQ(Shown(), 3);
    // Each switch comes in the first frame below its mark: 2.25, 1.5 and 0.75 seconds left.
    EXPECT_EQ(Run(), (std::vector<double>{2.25 - kDt, 1.5 - kDt, 0.75 - kDt}));
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_EQ(race->state(), gamestate::start);
}

TEST_F(UIReadyTimerTest, ASingleImageShowsForTheWholeThreeSeconds) {
    const auto& images = timer->transform().children();
    for (std::size_t i = 1; i < images.size(); ++i)
        engine().Destroy(images[i]->gameObject());
    Frame();
    timer->readyStart(); // first shown: collects the one image left
    ASSERT_EQ(timer->imglist.size(), 1u);
    EXPECT_EQ(Shown(), 0);
    Frame(191, kDt); // one frame short of three seconds
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(race->state(), gamestate::ready);
    Frame(1, kDt);
    EXPECT_EQ(race->state(), gamestate::start);
    EXPECT_FALSE(timer->gameObject().activeSelf());
}

TEST_F(UIReadyTimerTest, StoppingHidesTheImageAndTheCountdownAndTheRaceWaits) {
    timer->readyStart();
    Frame(70, kDt);
    timer->stopready();
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(timer->gameObject().activeSelf());
    Frame(200, kDt);
    EXPECT_EQ(race->state(), gamestate::ready);
}

} // namespace
} // namespace motoway
