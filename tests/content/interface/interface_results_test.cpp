#include "content/interface/interface_results.h"

#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/interface/interface_root.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/message_handlers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/game.h"
#include "tests/content/first_scene_fixture.h"

namespace content::interface {
namespace {

using engine::GameObject;

class ResultsScreenTest : public content_testing::FirstSceneFixture {
protected:
    InterfaceRootParts BuildInterfaceOnly() {
        InterfaceRootParts parts;
        engine().sceneManager().Register(
            "interface only", [&parts](engine::Engine& e) { parts = BuildInterfaceRoot(e); });
        engine().LoadSceneNow("interface only");
        return parts;
    }
};

/// Counts the calls of the handler `next` on its object, as the star's component would.
class NextProbe final : public engine::Component {
public:
    int calls = 0;
    void next() { ++calls; }
    void Awake() override { engine::RegisterHandler(*this, "next", &NextProbe::next); }
};

// What the results component relies on: a world canvas of its own, hidden; exactly three stars
// under starobj, hidden, each with an entrance; the labels and the two buttons; the popup with
// its picture and sparks, hidden, on the layer the chase camera draws.
TEST_F(ResultsScreenTest, TheScreenHoldsWhatTheResultsComponentUses) {
    const ResultsParts r = BuildInterfaceOnly().win;
    ASSERT_TRUE(r.stage && r.root && r.canvas && r.starobj && r.money && r.showdistance &&
                r.double_ && r.get && r.jiangbei.root && r.jiangbei.jiangbei_img && r.jiangbei.par);
    EXPECT_EQ(r.root->name(), "win");
    EXPECT_EQ(r.canvas->renderMode(), engine::RenderMode::WorldSpace);
    EXPECT_TRUE(r.canvas->isRootCanvas()) << "not drawn as part of the screen interface";
    EXPECT_EQ(r.root->layer(), 0) << "drawn by the chase camera";
    EXPECT_FALSE(r.root->activeSelf());

    const engine::Transform& stars = r.starobj->transform();
    ASSERT_EQ(stars.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const GameObject& star = stars.GetChild(i)->gameObject();
        EXPECT_EQ(&star, r.stars[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(star.activeSelf()) << i;
        EXPECT_NE(star.GetComponent<engine::Animator>(), nullptr) << i;
    }
    for (const GameObject* button : {r.double_, r.get})
        EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << button->name();
    bool videoIcon = false;
    for (const engine::Transform* c : r.double_->transform().children())
        videoIcon = videoIcon || c->gameObject().name() == "video";
    EXPECT_TRUE(videoIcon) << "doubling is paid by a video";

    EXPECT_FALSE(r.jiangbei.root->activeSelf());
    EXPECT_FALSE(r.jiangbei.par->isPlaying());
    EXPECT_EQ(r.jiangbei.par->gameObject().layer(), 0) << "the chase camera draws the sparks";
}

// Each star pops in whenever it is shown and calls `next` at the end of its entrance, also the
// second time it is shown (a later race on the same kept interface).
TEST_F(ResultsScreenTest, AStarCallsNextAtTheEndOfItsEntranceEachTimeItIsShown) {
    const ResultsParts r = BuildInterfaceOnly().win;
    r.root->SetActive(true);
    GameObject& star = *r.stars[0];
    auto& probe = star.AddComponent<NextProbe>();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        star.SetActive(true);
        Step(1);
        EXPECT_LT(star.transform().localScale().x, 0.5f) << "starts small";
        Step(20); // 0.33 s: still popping
        EXPECT_EQ(probe.calls, showing - 1);
        Step(10);
        EXPECT_EQ(probe.calls, showing);
        EXPECT_NEAR(star.transform().localScale().x, 1.f, 1e-3f);
        Step(30);
        EXPECT_EQ(probe.calls, showing) << "once per showing";
        star.SetActive(false);
    }
}

// Over a race scene the stage keeps the hidden screen at the bike, facing the chase camera and
// seen through it, its face between the camera and the rider; once shown it stays where it
// opened, and its buttons are found on screen by path through that camera.
TEST_F(ResultsScreenTest, TheScreenWaitsAtTheBikeAndIsPressedThroughTheChaseCamera) {
    engine().setScreenSize(1280, 720);
    engine().LoadSceneNow(kFirstScene);
    Step(3);
    motoway::game* race = motoway::game::Single();
    ASSERT_TRUE(race && race->player);
    GameObject* win = engine().Find("Interface/results/win");
    ASSERT_EQ(win, nullptr) << "hidden, so not found by path";
    GameObject* cameraObject = engine().FindWithTag("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<engine::Camera>();

    engine::Transform& bike = *race->player;
    race->setEnabled(false); // it would park the bike again each frame
    const float parkedAt = bike.position().z;
    bike.setPosition(glm::vec3(bike.position()) + glm::vec3(0.f, 0.f, 3.f));
    // The camera follows the bike late in the frame: the stage catches up with it a frame on,
    // as it does with a bike come to rest.
    Step(2);
    ASSERT_GT(bike.position().z, parkedAt + 2.f) << "the bike stays where it was put";
    const GameObject* stage = engine().Find("Interface/results");
    ASSERT_NE(stage, nullptr);
    const engine::Transform& canvas = stage->transform().GetChild(0)->gameObject().transform();
    auto* screen = canvas.gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->worldCamera(), camera);
    EXPECT_NEAR(canvas.position().z, bike.position().z, 1e-3f);
    const float facing =
        glm::dot(glm::vec3(canvas.forward()), glm::vec3(camera->transform().forward()));
    EXPECT_NEAR(facing, 1.f, 1e-4f) << "its face turned to the camera";

    canvas.gameObject().SetActive(true);
    Step(1);
    const glm::vec3 cameraAt = camera->transform().position();
    const glm::vec3 panel =
        engine().Find("Interface/results/win/face/panel")->transform().position();
    const float toFace = glm::dot(panel - cameraAt, glm::vec3(camera->transform().forward()));
    const float toBike =
        glm::dot(glm::vec3(bike.position()) - cameraAt, glm::vec3(camera->transform().forward()));
    EXPECT_GT(toFace, camera->nearClipPlane);
    EXPECT_LT(toFace, toBike - 1.f) << "the rider does not cut through the face";

    for (const char* button :
         {"Interface/results/win/face/panel/get", "Interface/results/win/face/panel/double_"}) {
        SCOPED_TRACE(button);
        auto at = engine::InterfaceClickPoint(engine(), button);
        ASSERT_TRUE(at.has_value()) << "on screen";
        EXPECT_GT(at->x, 0.f);
        EXPECT_LT(at->x, 1280.f);
        EXPECT_LT(at->y, 720.f * 0.5f) << "in the lower half of the panel";
        EXPECT_GT(at->y, 720.f * 0.15f);
    }

    const float openedAt = canvas.position().z;
    bike.setPosition(glm::vec3(bike.position()) + glm::vec3(0.f, 0.f, 5.f));
    Step(2);
    ASSERT_GT(bike.position().z, openedAt + 4.f);
    EXPECT_NEAR(canvas.position().z, openedAt, 1e-3f) << "it stays where it opened";
}

} // namespace
} // namespace content::interface
