/*
 * Checks the built interface and the race scenes under it, first as structure, then in use. Each
 * test loads a scene into the fixture's headless engine and inspects the resulting objects. Two
 * tests go through the first scene, which puts a race scene beneath an interface that outlives it;
 * one builds the interface alone and reads the parts its builder returns; one loads the race
 * scenes directly. Children are looked up by index and by name because both are part of the layout
 * being pinned, so reordering or renaming objects fails here. Only the last test plays input, and
 * it depends on the scripted clicks and the stepped frames staying in step.
 */
#include "content/interface/interface_root.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/interface/interface_templates.h"
#include "content/race/race_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/automation_script.h"
#include "engine/platform/scripted_input_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/services/event_center.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "tests/content/first_scene_fixture.h"

namespace content::interface {
namespace {

using engine::GameObject;
using engine::Transform;

// Adds to the shared fixture a way to load a scene made by a builder of the test's own, so that a
// part of the content can stand without the rest.
class InterfaceRootTest : public content_testing::FirstSceneFixture {
protected:
    // The builder has to run before this returns, since the caller reads what its lambda filled in
    // right afterwards. That lambda may hold a reference to a local of the test, so the scene must
    // not be loaded again once the local is gone.
    void BuildScene(const std::string& name, std::function<void(engine::Engine&)> builder) {
        engine().sceneManager().Register(name, std::move(builder));
        engine().LoadSceneNow(name);
    }
};

// Returns a reference, so it cannot use ASSERT, which needs a void function. It records the
// failure and clamps the index instead: asked for child 4 of 3, it reports the miss and returns
// child 2, and the test goes on. The parent must have at least one child, or the clamped index is
// -1.
Transform& ChildAt(const Transform& t, int i) {
    EXPECT_LT(i, t.childCount()) << t.gameObject().name() << " has no child " << i;
    return *t.GetChild(std::min(i, t.childCount() - 1));
}

// Looks at direct children only and returns the first match in child order, or null. It ignores
// whether a child is active, so it reaches hidden pages and templates that a lookup by path
// through the engine does not find.
const Transform* Named(const Transform& parent, std::string_view name) {
    for (const Transform* c : parent.children())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

// What the interface's components find by position and name once the first scene has loaded
// its race scene beneath the interface.
TEST_F(InterfaceRootTest, FirstSceneKeepsTheInterfaceOverTheFirstRaceScene) {
    engine().LoadSceneNow(kFirstScene);
    Step(2);
    // The active scene being the race scene shows that the first scene has already handed over, so
    // an interface found after this point has survived a scene change.
    EXPECT_EQ(engine().sceneManager().GetActiveScene().name, race::kRaceSceneNames[0]);

    GameObject* rootObject = engine().Find("Interface/UI_core");
    ASSERT_NE(rootObject, nullptr) << "the interface went with the first scene";
    const Transform& root = rootObject->transform();
    ASSERT_NE(rootObject->GetComponent<engine::Canvas>(), nullptr);

    // The menu root is child 0; its pages by name, only the main menu shown.
    const Transform& menu = ChildAt(root, 0);
    EXPECT_EQ(menu.gameObject().name(), "menu");
    for (const char* page : kPageNames) {
        const Transform* p = Named(menu, page);
        ASSERT_NE(p, nullptr) << page;
        // The string_view makes this a comparison of characters; comparing the two C strings with
        // == would compare their addresses.
        EXPECT_EQ(p->gameObject().activeSelf(), std::string_view(page) == "index") << page;
    }
    const Transform* index = Named(menu, "index");
    for (const char* child : {"play", "last", "next"})
        EXPECT_NE(Named(*index, child), nullptr) << "index/" << child;
    ASSERT_NE(Named(menu, "background"), nullptr);
    EXPECT_FALSE(Named(menu, "background")->gameObject().activeSelf());

    // The header's labels and flag, by child index.
    const Transform* head = Named(menu, "UI_head");
    ASSERT_NE(head, nullptr);
    const Transform& headbg = ChildAt(*head, 0);
    struct Path {
        int group, item;
        bool image; // else a label
    };
    // Each entry is a group under the header's background and an item in that group: {1, 1, true}
    // is child 1 of child 1 and must carry an Image, while {2, 0, false} is the first child of
    // child 2 and must carry a Text.
    for (Path p : {Path{0, 0, false}, Path{1, 0, false}, Path{1, 1, true}, Path{2, 0, false}}) {
        const GameObject& at = ChildAt(ChildAt(headbg, p.group), p.item).gameObject();
        if (p.image)
            EXPECT_NE(at.GetComponent<engine::Image>(), nullptr) << p.group << "/" << p.item;
        else
            EXPECT_NE(at.GetComponent<engine::Text>(), nullptr) << p.group << "/" << p.item;
    }

    // Five tab buttons; the main menu's marker alone shows; the red dot waits hidden.
    const Transform* foot = Named(menu, "UI_foot");
    ASSERT_NE(foot, nullptr);
    std::vector<const Transform*> tabs;
    // Filtering on Button leaves any decoration in the footer out of the numbering, so a tab's
    // index is its place among the buttons, counted from 0.
    for (const Transform* c : foot->children())
        if (c->gameObject().GetComponent<engine::Button>()) tabs.push_back(c);
    // Must stop the test on a wrong count, because tabs[1] is read further down without another
    // check.
    ASSERT_EQ(tabs.size(), 5u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Transform* use = Named(*tabs[i], "use");
        ASSERT_NE(use, nullptr) << "tab " << i;
        EXPECT_EQ(use->gameObject().activeSelf(), i == 2) << "tab " << i;
    }
    const Transform* dot = Named(*tabs[1], "achievementRid");
    ASSERT_NE(dot, nullptr) << "the red dot sits on the achievements tab";
    EXPECT_FALSE(dot->gameObject().activeSelf());

    // The countdown's children are exactly its images, the last shown first.
    const Transform* countdown = Named(root, "readyTimer");
    ASSERT_NE(countdown, nullptr);
    // The count is exact because the order carries the meaning: going from child 3 down to child 0
    // gives 3, 2, 1, go. An extra child, even a decorative one, would become a step of the
    // countdown.
    ASSERT_EQ(countdown->childCount(), 4);
    const char* pictures[] = {"ui/countdown/go", "ui/countdown/1", "ui/countdown/2",
                              "ui/countdown/3"};
    for (int i = 0; i < 4; ++i) {
        auto* image = ChildAt(*countdown, i).gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << i;
        ASSERT_NE(image->sprite(), nullptr) << i;
        EXPECT_EQ(image->sprite()->name, pictures[i]);
    }
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    EXPECT_FALSE(Named(root, "run")->gameObject().activeSelf()) << "the HUD waits for a race";

    // The templates stay inactive outside the menu, and copies can be made of them.
    for (const char* name : {"showmoney", "bullerframe"}) {
        const Transform* t = Named(root, name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->gameObject().activeSelf()) << name;
        // The copy goes under the template's own parent and keeps its name, so from here on the
        // root has two children called the same, and Named returns whichever comes first.
        GameObject& copy = engine().Instantiate(t->gameObject(), t->parent());
        EXPECT_EQ(copy.name(), name);
        EXPECT_EQ(copy.transform().childCount(), t->childCount()) << name;
    }
    // Here the popup's parts are recovered from the finished object rather than taken from the
    // builder's result, so this also checks that the lookup agrees with the layout as built.
    BullerframeParts popup = FindBullerframeParts(Named(root, "bullerframe")->gameObject());
    ASSERT_NE(popup.scenelistobj, nullptr);
    EXPECT_FALSE(popup.scenelistobj->activeSelf());
    ASSERT_NE(popup.bodytex, nullptr);
    ASSERT_NE(popup.modelArea, nullptr);
    EXPECT_EQ(popup.bodytex->transform().parent(), popup.modelArea);
    EXPECT_GE(popup.modelArea->rect().height, 300.f) << "room for a bike model";

    // The interface camera draws the interface layer alone; no other camera draws it.
    std::vector<engine::Camera*> cameras = engine().FindObjectsOfType<engine::Camera>();
    // With at least two cameras and one interface camera, the loop below is sure to reach its else
    // branch; with fewer, the checks on the other cameras would pass without having run.
    ASSERT_GE(cameras.size(), 2u) << "the interface camera and the race's main camera";
    const engine::Camera* uiCamera = rootObject->GetComponent<engine::Canvas>()->worldCamera();
    ASSERT_NE(uiCamera, nullptr);
    for (const engine::Camera* c : cameras) {
        if (c == uiCamera) {
            // Equality with a single bit, not just a test of that bit, is what rules out every
            // other layer. Clearing depth alone keeps the race picture already drawn underneath.
            EXPECT_EQ(c->cullingMask, 1 << engine::kUiLayer);
            EXPECT_EQ(c->clearFlags, engine::ClearFlags::Depth);
        } else {
            EXPECT_FALSE(c->DrawsLayer(engine::kUiLayer)) << c->gameObject().name();
            EXPECT_LT(c->depth, uiCamera->depth) << "the interface draws last";
        }
    }
}

// The parts the components are handed, and the texts of the fixed labels.
TEST_F(InterfaceRootTest, PartsAreCompleteAndFixedLabelsShowTheirEnglishText) {
    InterfaceRootParts parts;
    // No race scene is loaded and no frame is stepped in this test, so the parts and label texts
    // are checked as they stand right after the load.
    BuildScene("interface only", [&parts](engine::Engine& e) { parts = BuildInterfaceRoot(e); });

    // The pointers have different types, so they are gathered as const void* for one loop. A
    // failure names the position counted from 0: "part 2" is parts.canvas. Inserting an entry
    // shifts the numbers after it.
    const void* required[] = {parts.keeper,
                              parts.camera,
                              parts.canvas,
                              parts.thistrans,
                              parts.menu,
                              parts.head.headbg,
                              parts.head.money,
                              parts.head.coin,
                              parts.head.playername,
                              parts.head.playerCountry,
                              parts.head.ranking,
                              parts.head.playername_obj,
                              parts.head.ranking_obj,
                              parts.foot.root,
                              parts.foot.achievementRid,
                              parts.background,
                              parts.shop.title,
                              parts.achievement.title,
                              parts.car.title,
                              parts.set.title,
                              parts.index.play,
                              parts.index.last,
                              parts.index.next,
                              parts.index.levelList,
                              parts.run.backbutton,
                              parts.run.progressback,
                              parts.run.progress,
                              parts.run.lasttime,
                              parts.run.win_show,
                              parts.run.fule,
                              parts.run.speedkey,
                              parts.run.endlongs,
                              parts.run.bufffather,
                              parts.run.anm,
                              parts.run.buffnum,
                              parts.run.buffimg,
                              parts.readyTimer.root,
                              parts.showmoney.root,
                              parts.showmoney.coin,
                              parts.bullerframe.backgroundd,
                              parts.bullerframe.back,
                              parts.bullerframe.headtex,
                              parts.bullerframe.bodytex,
                              parts.bullerframe.button,
                              parts.bullerframe.buttontex,
                              parts.bullerframe.chick,
                              parts.bullerframe.scenelistBack};
    // EXPECT rather than ASSERT, so one run lists all the missing parts.
    for (std::size_t i = 0; i < std::size(required); ++i)
        EXPECT_NE(required[i], nullptr) << "part " << i;
    for (const FooterTab& tab : parts.foot.tabs) {
        EXPECT_NE(tab.page_foot, nullptr);
        EXPECT_NE(tab.use, nullptr);
    }
    EXPECT_EQ(parts.run.fule->type(), engine::ImageType::Filled);

    // The progress bar covers the fraction of the track its upper anchor gives.
    auto& bar = *parts.run.progress->GetComponent<engine::RectTransform>();
    auto& track = *parts.run.progressback->GetComponent<engine::RectTransform>();
    // With both offsets at zero the bar fills exactly the rectangle between its anchors, so its
    // width is the anchor span times the track's width: on a track 400 wide, 0.3 gives 120. A
    // leftover offset would be added to that. The result also needs the lower anchor to stay at 0
    // across.
    bar.setAnchorMax({0.3f, 1.f});
    bar.setOffsetMin({0.f, 0.f});
    bar.setOffsetMax({0.f, 0.f});
    EXPECT_FLOAT_EQ(bar.rect().width, 0.3f * track.rect().width);
    EXPECT_FLOAT_EQ(bar.GetWorldCorners()[0].x, track.GetWorldCorners()[0].x)
        << "the bar grows from the track's left end";

    std::deque<motoway::LanguageData> texts;
    std::deque<motoway::CarData> bikes;
    std::deque<motoway::LevelData> levels;
    // The expected texts come from the game's own tables, so rewording a row needs no change here,
    // while a label whose id has no row fails.
    motoway::LoadTables(engine().resources(), texts, bikes, levels);
    // An empty list would let the loop below pass without comparing a single label.
    ASSERT_FALSE(parts.labels.empty());
    std::vector<std::string> ids;
    for (const LocalisedLabel& l : parts.labels) {
        ASSERT_NE(l.label, nullptr) << l.textId;
        const motoway::LanguageData* row = nullptr;
        for (const auto& r : texts)
            if (r.Id == l.textId) {
                row = &r;
                break;
            }
        ASSERT_NE(row, nullptr) << "no text " << l.textId;
        EXPECT_EQ(l.label->text(), row->English) << l.textId;
        ids.push_back(l.textId);
    }
    // The five tab captions and the play button are among them.
    for (const char* id : {"1001", "1002", "1003", "1004", "1005", "1006"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

// Each race scene: a lit road under a sky, seen by a main camera that leaves the interface
// layer to the interface camera and waits for the intro looking at the parked bike.
TEST_F(InterfaceRootTest, RaceScenesHaveARoadALightAndAMainCamera) {
    for (std::string_view name : race::kRaceSceneNames) {
        SCOPED_TRACE(std::string(name));
        // Loaded by name, without going through the first scene, so what is found below does not
        // depend on the interface having been set up first.
        engine().LoadSceneNow(name);
        EXPECT_EQ(engine().sceneManager().GetActiveScene().name, name);
        EXPECT_NE(engine().FindObjectOfType<engine::Light>(), nullptr);
        GameObject* cam = engine().Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        auto* camera = cam->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(camera->DrawsLayer(engine::kUiLayer));
        // Goes with the check above: a camera that draws no layer at all would pass that one
        // alone.
        EXPECT_TRUE(camera->DrawsLayer(0));
        GameObject* bike = engine().Find("PlayerBike");
        ASSERT_NE(bike, nullptr);
        const engine::Vector3 toBike =
            (glm::vec3(bike->transform().position()) - glm::vec3(cam->transform().position()));
        // Both vectors have length 1, so the dot product is the cosine of the angle between the
        // view and the bike; above 0.95 means within about 18 degrees. No frame has been stepped
        // since the load, so this is the camera's starting pose.
        EXPECT_GT(
            glm::dot(glm::vec3(cam->transform().forward()), glm::normalize(glm::vec3(toBike))),
            0.95f)
            << "looking at the parked bike";
        EXPECT_GE(engine().rootObjects().size(), 5u) << "road pieces stand in the scene";
    }
}

TEST_F(InterfaceRootTest, TheRootIsWiredAndPlayAndBackSwapTheMenusAndTheHud) {
    engine().setScreenSize(1280, 720);
    engine().LoadSceneNow(kFirstScene);
    Step(2);
    motoway::UI_core* core = motoway::UI_core::Single();
    ASSERT_NE(core, nullptr);
    // Vector equality compares the order as well as the names, so the list must run exactly as
    // kRaceSceneNames does.
    EXPECT_EQ(core->scenelist,
              std::vector<std::string>(race::kRaceSceneNames.begin(), race::kRaceSceneNames.end()));
    EXPECT_TRUE(core->head && core->index && core->run && core->readyTimer && core->bullerframe);
    ASSERT_NE(motoway::game::Single(), nullptr) << "the race scene brings its race controller";
    // The labels on show have started and registered themselves with their ids: the footer's
    // five tabs and the play button.
    std::vector<std::string> ids;
    for (const motoway::texclass& label : core->labels())
        ids.push_back(label.texid);
    for (const char* id : {"1001", "1002", "1003", "1004", "1005", "1006"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // These two pointers are used again after the race scene has been reloaded, which works
    // because the menu and the HUD belong to the kept interface.
    GameObject* menu = &core->transform().GetChild(0)->gameObject();
    GameObject* hud = &core->run->gameObject();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(hud->activeSelf());

    // Frames count from the handover of the script. The first 6 steps cover the click at f4 and
    // the next 8 bring the total to 14, past the one at f12, each leaving a little time for the
    // release and its effect. The back button is still hidden at the handover, so its path can
    // only be resolved when its click is due.
    Play("f4 click Interface/UI_core/menu/index/play\n"
         "f12 click Interface/UI_core/run/back");
    Step(6);
    EXPECT_FALSE(menu->activeSelf()) << "play hides the menus";
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(motoway::game::Single()->state(), motoway::gamestate::ready)
        << "play prepares the race of the current level";

    // Keeps the id and not the pointer: the reload replaces this controller, and a new one could
    // be given the same address.
    const std::int64_t race = motoway::game::Single()->GetInstanceID();
    Step(8);
    EXPECT_TRUE(menu->activeSelf()) << "back brings the menus back";
    EXPECT_FALSE(hud->activeSelf());
    ASSERT_NE(motoway::game::Single(), nullptr);
    EXPECT_NE(motoway::game::Single()->GetInstanceID(), race) << "over a freshly loaded race scene";
}

} // namespace
} // namespace content::interface
