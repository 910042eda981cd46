// The refresh-trophy dialog: the video's reward clears the trophy's cooldown only while the
// dialog is up; declining or a video without reward leaves it; both ways out play "out".
#include "game/road/jump_.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/services/event_center.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class JumpTest : public testing_support::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        engine::GameObject& obj =
            engine().CreateGameObject<engine::RectTransform>("refresh", &core->transform());
        // Kept inactive while it is wired up, so the buttons and the animator are in place before
        // Open() first activates the dialog.
        obj.SetActive(false);
        dialog = &obj.AddComponent<jump_>();
        dialog->yes = Button(obj, "yes");
        dialog->no = Button(obj, "no");
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorParameter out;
        out.name = "out";
        out.type = engine::AnimatorParameterType::Trigger;
        controller->parameters.push_back(out);
        engine::AnimatorLayer layer;
        layer.name = "Base";
        // The only state has no transition, so nothing uses up the "out" trigger once it is set.
        // Closing() relies on this to read it afterwards.
        layer.states.emplace_back().name = "in";
        controller->layers.push_back(layer);
        auto& animator = obj.AddComponent<engine::Animator>();
        animator.setController(controller);
        dialog->clip = animator;
        // Only trophy 1 has time left. The zeros around it let a test compare the whole list and
        // see that its length and the other entries are unchanged.
        game_data::Single().userdata.List_TrophyTime = {0.f, 600.f, 0.f};
    }
    engine::Button& Button(engine::GameObject& parent, const std::string& name) {
        return engine()
            .CreateGameObject<engine::RectTransform>(name, &parent.transform())
            .AddComponent<engine::Button>();
    }
    /// Opens the dialog for trophy 1, as a trophy row does.
    void Open() {
        // The id is set before activation, so the dialog already knows its trophy when it wakes.
        dialog->id = 1;
        dialog->gameObject().SetActive(true);
        Frame();
    }
    // Calls the button's click handler directly, so neither a pointer position nor a layout is
    // needed.
    static void Click(const engine::Ref<engine::Button>& button) {
        engine::PointerEventData click;
        button->OnPointerClick(click);
    }
    float Cooldown() { return game_data::Single().userdata.List_TrophyTime[1]; }
    bool Closing() { return dialog->clip->GetBool("out"); }

    jump_* dialog = nullptr;
};

TEST_F(JumpTest, DecliningPlaysOutAndLeavesTheCooldown) {
    Open();
    Click(dialog->no);
    EXPECT_TRUE(Closing());
    EXPECT_FLOAT_EQ(Cooldown(), 600.f);
    // The test controller has no closing clip to make this call, so the test sends it by object
    // name. A true result shows that a receiver was found, and end() is what finally hides the
    // dialog.
    EXPECT_TRUE(engine().SendMessage("refresh", "end")) << "the closing animation's last call";
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(JumpTest, TheVideosRewardClearsTheCooldownAndCloses) {
    Open();
    Click(dialog->yes);
    // Clicking yes records which ad was asked for and changes nothing else that is checked here.
    // The cooldown waits for the AdRefreshTrophy broadcast.
    EXPECT_EQ(game_data::Single().WhitchAd, 3);
    Frame(3); // no reward yet (or a video closed without one): all stays
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_FALSE(Closing());
    EXPECT_FLOAT_EQ(Cooldown(), 600.f);

    EventCenter::Broadcast(EventTypeEnum::AdRefreshTrophy);
    EXPECT_FLOAT_EQ(Cooldown(), 0.f);
    EXPECT_EQ(game_data::Single().userdata.List_TrophyTime, (std::vector<float>{0.f, 0.f, 0.f}));
    EXPECT_TRUE(Closing());
}

TEST_F(JumpTest, ARewardAfterTheDialogClosedResetsNothing) {
    Open();
    Click(dialog->no);
    // Hides the dialog as the closing animation would, so the broadcast below arrives while it is
    // down and the 600 s must survive.
    dialog->end();
    Frame();
    EventCenter::Broadcast(EventTypeEnum::AdRefreshTrophy);
    EXPECT_FLOAT_EQ(Cooldown(), 600.f);

    Open(); // shown again, it listens again
    EventCenter::Broadcast(EventTypeEnum::AdRefreshTrophy);
    EXPECT_FLOAT_EQ(Cooldown(), 0.f);
}

} // namespace
} // namespace motoway
