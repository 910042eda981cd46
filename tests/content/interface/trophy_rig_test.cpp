#include "content/interface/trophy_rig.h"

#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "tests/content/first_scene_fixture.h"

namespace content::interface {
namespace {

using engine::GameObject;

using TrophyRigTest = content_testing::FirstSceneFixture;

// The rig outlives the first scene; it and its 36 cameras start hidden. Camera k renders into a
// texture of its own, its child 0 is trophy k's display with the model in it, on the trophy
// layer, which no other camera draws.
TEST_F(TrophyRigTest, ThirtySixHiddenCamerasEachFilmTheirOwnTrophy) {
    engine().LoadSceneNow(kFirstScene);
    Step(2);
    GameObject* rig = nullptr;
    for (GameObject* root : engine().rootObjects())
        if (root->name() == "jiangbei_cube") rig = root;
    ASSERT_NE(rig, nullptr) << "the rig went with the first scene";
    EXPECT_FALSE(rig->activeSelf());
    ASSERT_EQ(rig->transform().childCount(), paths::kTrophyCount);

    const engine::RenderTexture* previous = nullptr;
    for (int k = 0; k < paths::kTrophyCount; ++k) {
        SCOPED_TRACE(k);
        const GameObject& cameraObject = rig->transform().GetChild(k)->gameObject();
        EXPECT_FALSE(cameraObject.activeSelf());
        const auto* camera = cameraObject.GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->targetTexture(), nullptr);
        EXPECT_NE(camera->targetTexture().get(), previous) << "a texture of its own";
        previous = camera->targetTexture().get();
        EXPECT_EQ(camera->targetTexture()->width(), kTrophyTextureSize);
        EXPECT_EQ(camera->cullingMask, 1 << kTrophyLayer);

        ASSERT_GE(cameraObject.transform().childCount(), 1);
        const GameObject& display = cameraObject.transform().GetChild(0)->gameObject();
        auto renderers = display.GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_FALSE(renderers.empty()) << "the trophy model stands in the display";
        for (const engine::MeshRenderer* r : renderers)
            EXPECT_EQ(r->gameObject().layer(), kTrophyLayer);
        // The model stands in the camera's view, nearer than its far plane.
        const glm::vec3 local =
            cameraObject.transform().InverseTransformPoint(display.transform().position());
        EXPECT_GT(local.z, camera->nearClipPlane);
        EXPECT_LT(local.z, camera->farClipPlane);
    }
    for (const engine::Camera* c : engine().FindObjectsOfType<engine::Camera>(true)) {
        if (c->gameObject().transform().parent() == &rig->transform()) continue;
        EXPECT_FALSE(c->DrawsLayer(kTrophyLayer)) << c->gameObject().name();
    }

    // Kept across the next race scene.
    engine().LoadSceneNow(engine().sceneManager().GetActiveScene().name);
    bool kept = false;
    for (GameObject* root : engine().rootObjects())
        kept = kept || root == rig;
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace content::interface
