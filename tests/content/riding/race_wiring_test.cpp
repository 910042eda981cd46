#include "content/riding/race_wiring.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "content/boot/game_audio.h"
#include "content/content.h"
#include "content/themes/theme.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/swing_twist_joint.h"
#include "engine/platform/automation_script.h"
#include "engine/platform/combined_input_backend.h"
#include "engine/platform/scripted_input_backend.h"
#include "engine/platform/sdl_input_backend.h"
#include "engine/ui/interface_setup.h"
#include "game/audio/music.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_win.h"
#include "game/services/event_center.h"
#include "tests/content/first_scene_fixture.h"
#include "tests/support/virtual_pad.h"

namespace content::riding {
namespace {

using motoway::gamestate;
using motoway::musicclass;

constexpr std::string_view kRidingTestScene = "riding test";

// The first scene loaded, on a 1280 x 720 screen, its interface root sending the races to the
// riding test scene with the riding components on it.
class RaceWiringTest : public content_testing::FirstSceneFixture {
protected:
    RaceWiringTest() {
        RegisterRaceSceneContent(engine());
        engine().sceneManager().Register(std::string(kRidingTestScene), [](engine::Engine& e) {
            AttachRaceComponents(e, BuildRaceScene(e, themes::Coast()));
        });
        engine().setScreenSize(1280, 720);
        engine().LoadSceneNow(kFirstScene);
        Step(2);
        motoway::UI_core* core = motoway::UI_core::Single();
        if (!core) return;
        core->scenelist = {std::string(kRidingTestScene)};
        core->loadscene(0);
        Step(2);
    }
};

// Every sound is in the catalogue; the menus' sounds are registered on the kept audio object,
// the race's on the race scene's, the engine and the background tracks looping.
TEST_F(RaceWiringTest, EverySoundIsCataloguedAndRegisteredWithItsLoop) {
    motoway::music* sounds = motoway::music::Single();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->music_key.size(), std::size_t(motoway::kMusicClassCount));
    struct Case {
        musicclass id;
        bool loop;
    };
    const Case cases[] = {{musicclass::kaishi, false},     {musicclass::getmoney, false},
                          {musicclass::jingGuoChe, false}, {musicclass::zhujiemian, true},
                          {musicclass::kaichesheng, true}, {musicclass::BGM3, true},
                          {musicclass::daojishi, false},   {musicclass::zhuangche, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(motoway::MusicClassName(c.id)));
        engine::AudioSource* source = sounds->getmusic(c.id);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), motoway::MusicClassName(c.id));
        EXPECT_EQ(source->loop(), c.loop);
    }
    // The menus' sounds sit on the kept audio object, so they outlive every race scene.
    EXPECT_EQ(sounds->getmusic(musicclass::kaishi)
                  ->gameObject()
                  .transform()
                  .parent()
                  ->gameObject()
                  .name(),
              kGameAudioName);
}

// The menu music plays under the menus from the start, falls silent when a race starts and
// plays again when the player is back in the menus.
TEST_F(RaceWiringTest, TheMenuMusicPlaysWhileTheMenusAreUp) {
    motoway::music* sounds = motoway::music::Single();
    ASSERT_NE(sounds, nullptr);
    engine::AudioSource* theme = sounds->getmusic(musicclass::zhujiemian);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isPlaying());
    motoway::UI_core* core = motoway::UI_core::Single();
    ASSERT_NE(core, nullptr);
    core->gamestart();
    Step(1);
    EXPECT_FALSE(theme->isPlaying()) << "the race has its own tracks";
    core->gameend();
    Step(2);
    theme = sounds->getmusic(musicclass::zhujiemian);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isPlaying());
}

// The rider's ragdoll hangs together by the joint table: each bone on its parent bone with the
// table's kind of joint.
TEST_F(RaceWiringTest, TheRagdollIsJointedByTheTable) {
    motoway::game* race = motoway::game::Single();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->player_forworld && race->player_controller && race->player_bikeanimation);
    engine::GameObject& rider = race->player_bikeanimation->gameObject();
    for (const RagdollJoint& j : kRagdollJoints) {
        SCOPED_TRACE(std::string(j.body));
        engine::GameObject* bone = nullptr;
        for (auto* body : rider.GetComponentsInChildren<engine::Rigidbody>(true))
            if (body->gameObject().name() == j.body) bone = &body->gameObject();
        ASSERT_NE(bone, nullptr);
        engine::Joint* joint =
            j.kind == JointKind::Cone
                ? static_cast<engine::Joint*>(bone->GetComponent<engine::SwingTwistJoint>())
                : bone->GetComponent<engine::HingeJoint>();
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->connectedBody(), nullptr);
        EXPECT_EQ(joint->connectedBody()->gameObject().name(), j.connectedBody);
    }
}

// From the main menu to the results: play is clicked, the camera's intro and the countdown run,
// a drag held on the screen steers round the traffic car, the bike crosses the finish, coasts
// the run-out and stops.
TEST_F(RaceWiringTest, ARaceRunsFromThePlayButtonToTheResults) {
    Play("f4 click Interface/UI_core/menu/index/play\n"
         "f30 pointer down 640 300\n"
         "f430 pointer move 600 300\n"
         "f560 pointer move 640 300\n");
    motoway::game* race = motoway::game::Single();
    ASSERT_NE(race, nullptr);
    motoway::music* sounds = motoway::music::Single();
    ASSERT_NE(sounds, nullptr);
    auto playing = [sounds](musicclass id) {
        engine::AudioSource* source = sounds->getmusic(id);
        return source && source->isPlaying();
    };
    std::vector<gamestate> seen{race->state()};
    bool crashed = false, passedTheCar = false, engineHeard = false;
    constexpr int kMaxFrames = 60 * 180;
    for (int frame = 0; frame < kMaxFrames && race->state() != gamestate::stop; ++frame) {
        Step(1);
        ASSERT_EQ(motoway::game::Single(), race) << "the race scene was reloaded";
        if (race->state() != seen.back()) seen.push_back(race->state());
        // The drive lets go of the bike at the finish too; before it, that is a crash.
        crashed = crashed || (race->state() == gamestate::start && !race->player_forworld->isdrive);
        passedTheCar = passedTheCar || playing(musicclass::jingGuoChe);
        engineHeard = engineHeard || playing(musicclass::kaichesheng);
    }
    const std::vector<gamestate> expected{gamestate::wait,  gamestate::ready,   gamestate::start,
                                          gamestate::toend, gamestate::notfuel, gamestate::stop};
    EXPECT_EQ(seen, expected);
    EXPECT_GE(race->nowdistance, race->maxdistance);
    EXPECT_FALSE(crashed) << "the drag steers clear of the traffic car";
    EXPECT_TRUE(passedTheCar) << "riding through the car's pass zone sounds the pass";
    EXPECT_TRUE(engineHeard);
    motoway::UI_core* core = motoway::UI_core::Single();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->win);
    motoway::UI_win& win = *core->win;
    EXPECT_TRUE(win.gameObject().activeSelf()) << "the results are shown";

    // The screen opened where the bike stopped; its stars are those of the run-out distance,
    // popping in one after another.
    EXPECT_NEAR(win.transform().position().z, race->player->position().z, 0.05f);
    const float pastFinish = win.distancePastFinish();
    EXPECT_NEAR(pastFinish, race->player->position().z - race->maxdistance, 0.05f);
    const int stars = pastFinish > 200.f ? 3 : pastFinish > 100.f ? 2 : 1;
    EXPECT_EQ(win.starnum, stars);
    auto starsShown = [&win] {
        int n = 0;
        for (const auto& star : win.starlist)
            n += star && star->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(starsShown(), 1) << "the first star comes in at once";
    Step(60 * 2);
    EXPECT_EQ(starsShown(), stars);

    // Collect, pressed through the chase camera: the reward is paid, the menus come back over a
    // fresh race scene.
    motoway::game_data& data = motoway::game_data::Single();
    const std::int32_t before = data.userdata.money();
    const std::int32_t reward = data.reaulemoney;
    EXPECT_GT(reward, 0);
    Play("f1 click Interface/results/win/face/panel/get\n");
    Step(4);
    EXPECT_EQ(data.userdata.money(), before + reward);
    EXPECT_FALSE(win.gameObject().activeSelf());
    EXPECT_TRUE(core->transform().GetChild(0)->gameObject().activeSelf()) << "the menus are back";
    ASSERT_NE(motoway::game::Single(), nullptr);
    EXPECT_NE(motoway::game::Single(), race) << "over a fresh race scene";
}

// A pad as the window build meets it: a controller plugged in through SDL (a virtual one, no
// display), its left stick pushed over in the race, steers the bike over; let go, it steers no
// more.
TEST_F(RaceWiringTest, APadsStickSteersTheBikeThroughTheWindowsInput) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // keep real pads on the machine out of it
    auto sources = std::make_unique<engine::CombinedInputBackend>();
    auto parsed = engine::ParseAutomationScript("f4 click Interface/UI_core/menu/index/play\n");
    ASSERT_TRUE(parsed.ok());
    auto& script = sources->Add(
        std::make_unique<engine::ScriptedInputBackend>(std::move(parsed.actions), "script"));
    script.SetClickResolver(
        [this](std::string_view path) { return engine::InterfaceClickPoint(engine(), path); });
    sources->Add(std::make_unique<engine::SdlInputBackend>(1280, 720));
    engine().SetInputBackend(std::move(sources));

    const int index = testing_support::AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();

    motoway::game* race = motoway::game::Single();
    ASSERT_NE(race, nullptr);
    for (int frame = 0; frame < 60 * 20 && race->state() != gamestate::start; ++frame)
        Step(1);
    ASSERT_EQ(race->state(), gamestate::start);
    // Opened by the window's input when it saw the pad arrive.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    auto* controller =
        race->player_forworld->gameObject().GetComponent<motoway::player_controller>();
    ASSERT_NE(controller, nullptr);
    const float startX = race->player_forworld->transform().position().x;

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Step(60);
    EXPECT_FLOAT_EQ(controller->turn, -1.f);
    EXPECT_LT(race->player_forworld->transform().position().x, startX - 0.5f)
        << "a second of full left lock, still slow after the start, moves the bike over to the "
           "left";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Step(2);
    EXPECT_FLOAT_EQ(controller->turn, 0.f);
    EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Step(1);
}

} // namespace
} // namespace content::riding
