// The trophy-won popup: shown, it celebrates, switches the rig and the won trophy's camera on
// and shows what that camera films; hidden, it switches them off and stays hidden.
#include "game/road/jiangbei.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/raw_image.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei_cube.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class JiangbeiTest : public testing_support::RewardsFixture {
protected:
    engine::GameObject& TrophyCamera(int id) { return rig->transform().GetChild(id)->gameObject(); }
};

TEST_F(JiangbeiTest, ShowingItSwitchesOnTheWonTrophysCameraAndHidingSwitchesItOff) {
    win->gameObject().SetActive(true);
    jiangbei& popup = *parts.popup;
    popup.id = 2;
    popup.gameObject().SetActive(true);
    EXPECT_TRUE(popup.par->isPlaying());
    EXPECT_TRUE(rig->gameObject().activeSelf());
    EXPECT_EQ(popup.jiangbeicube.get(), &rig->gameObject());
    EXPECT_TRUE(TrophyCamera(2).activeSelf());
    EXPECT_FALSE(TrophyCamera(1).activeSelf());
    EXPECT_EQ(parts.popupImage->texture(),
              TrophyCamera(2).GetComponent<engine::Camera>()->targetTexture());

    // Hidden with the results screen: it comes back hidden when the screen comes back.
    win->gameObject().SetActive(false);
    EXPECT_FALSE(TrophyCamera(2).activeSelf());
    EXPECT_FALSE(rig->gameObject().activeSelf());
    EXPECT_FALSE(popup.gameObject().activeSelf());
    win->gameObject().SetActive(true);
    EXPECT_FALSE(popup.gameObject().activeInHierarchy());
    EXPECT_FALSE(rig->gameObject().activeSelf());
}

TEST_F(JiangbeiTest, ATrophyTheRigDoesNotHoldShowsNothingAndBreaksNothing) {
    win->gameObject().SetActive(true);
    parts.popup->id = 9;
    parts.popup->gameObject().SetActive(true);
    EXPECT_TRUE(rig->gameObject().activeSelf());
    EXPECT_EQ(parts.popupImage->texture(), nullptr);
    parts.popup->gameObject().SetActive(false);
    EXPECT_FALSE(rig->gameObject().activeSelf());
}

} // namespace
} // namespace motoway
