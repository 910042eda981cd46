// The tips toast of the first scene: a video asked for offline explains itself there.
#include "content/interface/interface_tips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/text_ids.h"
#include "game/ui/ui_tips.h"
#include "tests/content/first_scene_fixture.h"

namespace content::interface {
namespace {

class InterfaceTipsTest : public content_testing::FirstSceneFixture {};

TEST_F(InterfaceTipsTest, AVideoAskedForOfflineShowsTheOfflineTipOnTheToast) {
    engine().LoadSceneNow(kFirstScene);
    Step(2);
    engine::GameObject* root = engine().Find("Interface/UI_core");
    ASSERT_NE(root, nullptr);
    auto* tips = root->GetComponent<motoway::UI_tips>();
    ASSERT_TRUE(tips && tips->tipsobj && tips->tipstex);
    engine::GameObject* toast = tips->tipsobj.get();
    EXPECT_EQ(toast->name(), "tips");
    EXPECT_EQ(&toast->transform(), root->transform().GetChild(root->transform().childCount() - 1))
        << "the toast is drawn over the rest of the interface";
    EXPECT_FALSE(toast->activeSelf());

    // The engine's platform has no network until told, and nothing here serves adverts.
    motoway::game_data::Single().ShowRewardAD(1);
    const std::string offline =
        *motoway::DataManager::Instance(engine()).GetLocalText(motoway::text_ids::kNoNetworkTip);
    EXPECT_EQ(offline.rfind("No internet", 0), 0u) << offline;
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(tips->tipstex->text(), offline);
    EXPECT_THAT(tips->tiplist, testing::ElementsAre(offline));
    Step(125);
    EXPECT_FALSE(toast->activeSelf());
}

} // namespace
} // namespace content::interface
