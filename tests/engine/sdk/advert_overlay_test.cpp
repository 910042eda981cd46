// The advert as the window shows it: an overlay that takes the presses, counts down on unscaled
// time and pays a video only when it ran to its end.
#include "engine/sdk/advert_overlay.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/sdk/advert_stand_in.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_service.h"
#include "tests/engine/sdk/advert_recorder.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr std::array<AdUnit, 2> kUnits{AdUnit::RewardedVideo, AdUnit::Interstitial};
// A frame of 0.1 s, so the 5 s video below takes about 50 frames.
constexpr double kDt = 0.1;

class AdvertOverlayTest : public testing_support::WidgetFixture {
protected:
    AdvertOverlayTest() {
        engine().AddSystem<TextService>();
        AdvertStandIn::Settings settings;
        settings.presentation = AdvertStandIn::Presentation::overlay;
        settings.videoSeconds = 5.f;
        auto owned = std::make_unique<AdvertStandIn>(engine(), settings);
        sdk = owned.get();
        engine().AddSystem<AdvertService>(std::move(owned));
        sdk->AddListener(recorder);
        sdk->Init("5e1a9c3d", kUnits);

        // A button of the game's interface, filling the screen under any advert.
        auto& under = MakeRect("menu", &canvas->transform(),
                               {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
        under.gameObject().AddComponent<Image>();
        // The unary plus turns the lambda into a plain function pointer. Such a function can
        // capture nothing, which is why the counter is static.
        under.gameObject().AddComponent<Button>().onClick.Add(
            HandlerList<>::Handler(+[] { ++s_pressedUnder; }));
        // A static outlives a single test, so it is reset for each one.
        s_pressedUnder = 0;
        Step(1, kDt);
        // Throws away what Init() caused to be heard, so a test sees only its own notifications.
        recorder.Take();
    }
    // Finds the control by its path in the scene, so it must be called while the overlay is up. If
    // the control is missing the test fails here and goes on with (0, 0) instead of throwing.
    glm::vec2 CloseControl() {
        auto at = InterfaceClickPoint(engine(), "AdvertOverlay/close");
        EXPECT_TRUE(at.has_value());
        return at.value_or(glm::vec2(0.f));
    }

    static inline int s_pressedUnder = 0;
    AdvertStandIn* sdk = nullptr;
    testing_support::AdvertRecorder recorder;
};

TEST_F(AdvertOverlayTest, AVideoClosedEarlyPaysNothingAndNothingBeneathIsPressed) {
    sdk->ShowRewardedVideo("1");
    Step(1, kDt);
    ASSERT_NE(sdk->overlay(), nullptr);
    Click({960.f, 540.f});
    EXPECT_EQ(s_pressedUnder, 0);
    Click(CloseControl());
    Step(2, kDt);

    EXPECT_THAT(recorder.Take(), ElementsAre("opened", "started", "closed"));
    EXPECT_EQ(sdk->shown().at(0).outcome, AdvertStandIn::Outcome::closedEarly);
    EXPECT_EQ(sdk->overlay(), nullptr);
    EXPECT_EQ(engine().Find("AdvertOverlay"), nullptr);
    // The same point as the first click. Now the press reaches the button, which shows that the
    // advert was what held it back before.
    Click({960.f, 540.f});
    EXPECT_EQ(s_pressedUnder, 1);
}

TEST_F(AdvertOverlayTest, TheCountdownRunsOnUnscaledTimeAndAWatchedVideoPays) {
    // On scaled time the countdown would stand still at 5.
    engine().time().setTimeScale(0.f); // as the game freezes itself for a video
    sdk->ShowRewardedVideo("2");
    StepSeconds(2.5, kDt);
    ASSERT_NE(sdk->overlay(), nullptr);
    // After 2.5 of the 5 seconds 2.5 are left, and the display rounds up to 3.
    EXPECT_EQ(sdk->overlay()->shownCountdown(), "3");
    EXPECT_THAT(recorder.Take(), ElementsAre("opened", "started"));

    // Brings the total to 5.2 s, a little past the end so that frame rounding does not matter.
    StepSeconds(2.7, kDt);
    EXPECT_THAT(recorder.Take(), ElementsAre("ended", "rewarded 2", "closed"));
    EXPECT_EQ(sdk->shown().at(0).outcome, AdvertStandIn::Outcome::watched);
    EXPECT_EQ(engine().Find("AdvertOverlay"), nullptr);
}

} // namespace
} // namespace engine
