// The tips toast: a tip shows for two seconds of unscaled time, also while the game is frozen,
// and a new tip replaces the one on show.
#include "game/ui/ui_tips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/event_center.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

constexpr double kDt = 1.0 / 60.0;

class UITipsTest : public testing_support::HeadlessFixture {
protected:
    // m_bus is bound before the body runs, so the event bus is there when UI_tips becomes active;
    // as a member of this class it is also released before the base fixture's engine.
    UITipsTest() : m_bus(EventCenter::Bind(engine())) {
        auto& root = engine().CreateGameObject<engine::RectTransform>("UI_core");
        auto& toast = engine().CreateGameObject<engine::RectTransform>("tips", &root.transform());
        auto& text = engine()
                         .CreateGameObject<engine::RectTransform>("text", &toast.transform())
                         .AddComponent<engine::Text>();
        // UI_tips is added while the root is inactive, so tipsobj and tipstex are set before it
        // wakes.
        root.SetActive(false);
        tips = &root.AddComponent<UI_tips>();
        tips->tipsobj = toast;
        tips->tipstex = text;
        root.SetActive(true);
        Step();
    }
    bool Showing() { return tips->tipsobj->activeSelf(); }
    std::string Shown() { return tips->tipstex->text(); }

    UI_tips* tips = nullptr;

private:
    EventCenter::Binding m_bus;
};

TEST_F(UITipsTest, ATipShowsForTwoUnscaledSecondsWhileTheGameIsFrozen) {
    EXPECT_FALSE(Showing());
    engine().time().setTimeScale(0.f);
    EventCenter::Broadcast(EventTypeEnum::ShowTips, std::string("Offline"));
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(), "Offline");
    // 1.95 s is 117 frames of 1/60 s and 0.1 s is 6 more. Two seconds is 120 frames, so the checks
    // fall on 117 and 123, clear of the exact frame.
    StepSeconds(1.95, kDt);
    EXPECT_TRUE(Showing());
    StepSeconds(0.1, kDt);
    EXPECT_FALSE(Showing());
    // The list keeps a tip after the toast has hidden.
    EXPECT_THAT(tips->tiplist, testing::ElementsAre("Offline"));
}

TEST_F(UITipsTest, ANewTipReplacesTheOneOnShowAndGetsItsOwnTwoSeconds) {
    EventCenter::Broadcast(EventTypeEnum::ShowTips, std::string("first"));
    StepSeconds(1.5, kDt);
    EventCenter::Broadcast(EventTypeEnum::ShowTips, std::string("second"));
    EXPECT_EQ(Shown(), "second");
    // The first tip's time would run out 0.5 s into this wait. The toast must still be up after
    // 1.9 s, so the second broadcast has to replace the earlier timing.
    StepSeconds(1.9, kDt);
    EXPECT_TRUE(Showing());
    StepSeconds(0.2, kDt);
    EXPECT_FALSE(Showing());
    EXPECT_THAT(tips->tiplist, testing::ElementsAre("first", "second"));
}

} // namespace
} // namespace motoway
