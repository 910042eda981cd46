// The window system's focus and pause changes reach the game's components once each, in the
// order a phone gives them, whatever order they came in.
#include "engine/platform/app_lifecycle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

/// Writes down the application callbacks the engine hands it.
class AppStateRecorder : public Component {
public:
    // Borrowed from the test, which has to set it before the first callback, since both overrides
    // write through it unchecked.
    Calls* calls = nullptr;
    void OnApplicationPause(bool paused) override {
        calls->push_back(paused ? "pause(true)" : "pause(false)");
    }
    void OnApplicationFocus(bool focused) override {
        calls->push_back(focused ? "focus(true)" : "focus(false)");
    }
};

using K = AppEvent::Kind;

// One table row. The events are fed in order to a fresh AppLifecycle, and calls is the complete
// expected record, so an extra callback fails the case just as a missing one does.
struct LifecycleCase {
    const char* name;
    std::vector<K> events;
    Calls calls;
};

// WithParamInterface adds only the parameter, because HeadlessFixture already brings the gtest
// base class.
class AppLifecycleOrder : public testing_support::HeadlessFixture,
                          public testing::WithParamInterface<LifecycleCase> {};

TEST_P(AppLifecycleOrder, DeliversEachChangeOnceInTheCanonicalOrder) {
    Calls calls;
    engine().CreateGameObject("recorder").AddComponent<AppStateRecorder>().calls = &calls;
    Step(); // the engine tells only started components
    // The callbacks go through the engine's broadcasts, so a case covers the whole path from a
    // window event to a component's override.
    AppLifecycle lifecycle([this](bool paused) { engine().BroadcastApplicationPause(paused); },
                           [this](bool focused) { engine().BroadcastApplicationFocus(focused); });
    for (K kind : GetParam().events)
        lifecycle.Feed({kind});
    EXPECT_EQ(calls, GetParam().calls);
}

// Only the whole sequence is compared, not which event set off which call. Paused alone already
// stands for focus(false) and then pause(true), so a FocusLost after it adds nothing. With Paused,
// FocusGained, Resumed, the focus comes back before the resume, yet pause(false) must still be
// recorded ahead of focus(true).
INSTANTIATE_TEST_SUITE_P(
    Table, AppLifecycleOrder,
    testing::Values(LifecycleCase{"GoingAwayAndBackInThePhonesOrder",
                                  {K::FocusLost, K::Paused, K::Resumed, K::FocusGained},
                                  {"focus(false)", "pause(true)", "pause(false)", "focus(true)"}},
                    LifecycleCase{"FocusLostReportedAfterThePause",
                                  {K::Paused, K::FocusLost},
                                  {"focus(false)", "pause(true)"}},
                    LifecycleCase{"ResumeReportedAfterTheFocusCameBack",
                                  {K::Paused, K::FocusGained, K::Resumed},
                                  {"focus(false)", "pause(true)", "pause(false)", "focus(true)"}},
                    LifecycleCase{"RepeatsOfADeliveredStateAreDropped",
                                  {K::FocusLost, K::FocusLost, K::Paused, K::FocusLost, K::Paused,
                                   K::Resumed, K::Resumed, K::FocusGained, K::FocusGained},
                                  {"focus(false)", "pause(true)", "pause(false)", "focus(true)"}},
                    LifecycleCase{
                        "TheAppStartsFocusedAndRunning", {K::FocusGained, K::Resumed}, {}},
                    LifecycleCase{"ResumedWhileUnfocusedOnlyUnpauses",
                                  {K::Paused, K::Resumed, K::Resumed, K::FocusGained},
                                  {"focus(false)", "pause(true)", "pause(false)", "focus(true)"}},
                    LifecycleCase{"BlurAndFocusWithoutAPause",
                                  {K::FocusLost, K::FocusGained, K::FocusLost},
                                  {"focus(false)", "focus(true)", "focus(false)"}},
                    LifecycleCase{"PauseAfterABlurOnlyPauses",
                                  {K::FocusLost, K::Resumed, K::Paused},
                                  {"focus(false)", "pause(true)"}},
                    LifecycleCase{"ResizesAreNoneOfItsBusiness", {K::Resized}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Feeds no FocusGained, so the focus must stay lost even after the app resumes.
TEST(AppLifecycle, TracksTheStateItDelivered) {
    int deliveries = 0;
    // Both callbacks raise the same counter, so it gives the total of pause and focus deliveries
    // together.
    AppLifecycle lifecycle([&](bool) { ++deliveries; }, [&](bool) { ++deliveries; });
    EXPECT_TRUE(lifecycle.focused());
    EXPECT_FALSE(lifecycle.paused());
    lifecycle.Feed({K::Paused});
    EXPECT_FALSE(lifecycle.focused());
    EXPECT_TRUE(lifecycle.paused());
    lifecycle.Feed({K::Resumed});
    EXPECT_FALSE(lifecycle.focused());
    EXPECT_FALSE(lifecycle.paused());
    // Paused makes two deliveries, the lost focus and the pause, and Resumed makes one, which
    // gives three. The starting state, focused and running, is not delivered at all.
    EXPECT_EQ(deliveries, 3);
}

} // namespace
} // namespace engine
