#include "content/interface/interface_wiring.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/raw_image.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei.h"
#include "game/road/jiangbei_cube.h"
#include "tests/content/first_scene_fixture.h"

namespace content::interface {
namespace {

using engine::GameObject;
using motoway::gamestate;

// The first scene on a 1280 x 720 screen, over the first level's race scene, a new player.
class InterfaceWiringTest : public content_testing::FirstSceneFixture {
protected:
    InterfaceWiringTest() {
        engine().setScreenSize(1280, 720);
        engine().LoadSceneNow(kFirstScene);
        Step(2);
        core = motoway::UI_core::Single();
    }
    /// Steps until `done` holds, at most `frames` frames; whether it came to hold.
    template <class Done> bool StepUntil(int frames, Done done) {
        for (int i = 0; i < frames && !done(); ++i)
            Step(1);
        return done();
    }

    motoway::UI_core* core = nullptr;
};

// A new player's first time-out shows the first screen; its more-time button, pressed by path,
// gives bike "2" and 20 seconds, and the race rides on where it stopped.
TEST_F(InterfaceWiringTest, TheFirstTimeOutsRevivePressedByPathGivesTheBikeAndTheRaceGoesOn) {
    ASSERT_NE(core, nullptr);
    Play("f4 click Interface/UI_core/menu/index/play\n"
         "f6 pointer down 640 300\n");
    motoway::game* race = motoway::game::Single();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(StepUntil(60 * 15, [&] { return race->state() == gamestate::start; }));
    Step(60);
    race->nowlasttime = 0.1f;
    ASSERT_TRUE(StepUntil(60 * 15, [&] { return race->state() == gamestate::gamestop; }));
    ASSERT_TRUE(core->timeout_nodieed && core->timeout);
    EXPECT_TRUE(core->timeout_nodieed->gameObject().activeSelf());
    EXPECT_FALSE(core->timeout->gameObject().activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 0.f);
    const auto& owned = motoway::game_data::Single().userdata.hascarid;
    ASSERT_EQ(std::count(owned.begin(), owned.end(), "2"), 0);

    Play("f1 click Interface/UI_core/timeout_nodieed/panel/addtime\n");
    Step(3);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "2"), 1) << "bike 2 is given";
    EXPECT_EQ(race->state(), gamestate::start);
    EXPECT_NEAR(race->nowlasttime, 20.f, 0.1f);
    EXPECT_EQ(engine().time().timeScale(), 1.f);
    EXPECT_FALSE(core->timeout_nodieed->gameObject().activeSelf());
    const float revivedAt = race->nowdistance;
    Step(120);
    EXPECT_EQ(motoway::game::Single(), race) << "the same race goes on";
    EXPECT_GT(race->nowdistance, revivedAt + 1.f);
}

// The refresh dialog pops in when shown; its close button, pressed by path, fires "out", and the
// dialog hides when the closing animation ends, not before. Shown again, it pops in afresh and
// stays up.
TEST_F(InterfaceWiringTest, TheRefreshDialogClosesAtTheEndOfItsOutAnimation) {
    ASSERT_NE(core, nullptr);
    engine::Transform* found = core->transform().Find("jump");
    ASSERT_NE(found, nullptr);
    GameObject& dialog = found->gameObject();
    const engine::Transform& panel = *dialog.transform().Find("panel");
    ASSERT_FALSE(dialog.activeSelf());

    dialog.SetActive(true);
    Step(1);
    EXPECT_LT(panel.localScale().x, 0.95f) << "popping in";
    Step(20);
    EXPECT_NEAR(panel.localScale().x, 1.f, 1e-3f);

    Play("f1 click Interface/UI_core/jump/panel/no\n");
    Step(8); // the press, its release and about a tenth of a second of closing
    EXPECT_TRUE(dialog.activeSelf()) << "still closing";
    Step(12);
    EXPECT_FALSE(dialog.activeSelf()) << "hidden at the end of the closing";

    dialog.SetActive(true);
    Step(1);
    EXPECT_LT(panel.localScale().x, 0.95f) << "pops in again";
    Step(40);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_NEAR(panel.localScale().x, 1.f, 1e-3f);
}

// A trophy won on the results screen: the popup switches the rig and that trophy's camera on
// and shows what the camera films; closing the screen switches them off.
TEST_F(InterfaceWiringTest, TheNewTrophyPopupShowsItsTrophysCameraPicture) {
    ASSERT_TRUE(core && core->win);
    ASSERT_NE(motoway::jiangbei_cube::Single, nullptr);
    GameObject& rig = motoway::jiangbei_cube::Single->gameObject();
    ASSERT_FALSE(rig.activeSelf());
    core->win->gameObject().SetActive(true);
    core->win->addjiangbei(3);
    Step(1);
    ASSERT_TRUE(core->win->jiangbei_);
    const motoway::jiangbei& popup = *core->win->jiangbei_;
    EXPECT_TRUE(popup.gameObject().activeInHierarchy());
    EXPECT_TRUE(rig.activeSelf());
    GameObject& camera = rig.transform().GetChild(3)->gameObject();
    EXPECT_TRUE(camera.activeSelf());
    ASSERT_TRUE(popup.jiangbei_img && popup.par);
    EXPECT_EQ(popup.jiangbei_img->texture(),
              camera.GetComponent<engine::Camera>()->targetTexture());
    EXPECT_TRUE(popup.par->isPlaying());

    core->win->active();
    Step(1);
    EXPECT_FALSE(rig.activeSelf());
    EXPECT_FALSE(camera.activeSelf());
}

} // namespace
} // namespace content::interface
