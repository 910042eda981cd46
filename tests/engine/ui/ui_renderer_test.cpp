/*
 * Runs the interface renderer in a headless engine against a backend that copies what it is handed
 * and draws nothing. Step renders a frame: overlay canvases reach the backend as separate draws in
 * screen pixels, while camera and world canvases arrive as batches inside a camera's pass. The
 * backend holds references to two lists in the fixture and empties them as a frame begins, so
 * after a Step they describe that frame alone. Tests set up objects, call Step and then read the
 * lists.
 */
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

struct OverlayDraw {
    // A copy, because the backend is handed a mere view of the vertices.
    std::vector<OverlayVertex> triangles;
    // Not owned; the tests just compare the address.
    const Texture* texture;
};

/// A camera's pass as the backend got it, and how many overlay draws had come before it.
struct PassDraw {
    glm::mat4 view;
    std::vector<DrawCommand> commands;
    std::vector<DynamicVertex> interfaceVertices;
    std::vector<InterfaceBatch> interfaceBatches;
    // Zero proves that the pass came before all overlay draws of its frame.
    std::size_t overlaysBefore;
};

class OverlayRecorder final : public RenderBackend {
public:
    // Keeps references, so both lists must outlive the use of the backend.
    OverlayRecorder(std::vector<OverlayDraw>& out, std::vector<PassDraw>& passes)
        : m_out(out), m_passes(passes) {}
    const char* name() const override { return "overlay recorder"; }
    void BeginFrame(int, int) override {
        m_out.clear();
        m_passes.clear();
    }
    void DrawPass(const RenderPass& p) override {
        // The number of overlay draws so far is taken here, which is what records the order
        // between the two kinds of call.
        m_passes.push_back({p.view,
                            {p.commands.begin(), p.commands.end()},
                            {p.interfaceVertices.begin(), p.interfaceVertices.end()},
                            {p.interfaceBatches.begin(), p.interfaceBatches.end()},
                            m_out.size()});
    }
    void DrawOverlay(std::span<const OverlayVertex> t, const Texture* texture,
                     const glm::ivec4*) override {
        m_out.push_back({{t.begin(), t.end()}, texture});
    }
    void EndFrame() override {}
    // There is no picture to read back, so this reports failure with a message.
    bool ReadPixels(const RenderTexture*, PixelImage&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    std::vector<OverlayDraw>& m_out;
    std::vector<PassDraw>& m_passes;
};

/// A 1920 x 1080 screen with a canvas at reference scale.
class UiRendererTest : public testing_support::UiFixture {
protected:
    // The screen has the size the canvas is scaled for, so one canvas unit is one pixel and the
    // expected positions can be worked out directly. The recording backend is in place before any
    // test renders a frame.
    UiRendererTest() {
        engine().setScreenSize(1920, 1080);
        engine().AddSystem<Renderer>(engine(), std::make_unique<OverlayRecorder>(draws, passes));
        overlay = &engine().AddSystem<UiRenderer>(engine());
        canvas = &MakeScreenCanvas();
    }
    // Adds a 100 x 50 image to the fixture's canvas. The sprite may be null, and the image is
    // still drawn.
    Image& MakeImage(const std::string& name, Vector2 at, std::shared_ptr<Sprite> sprite) {
        RectTransform& rt = MakeRect(name, &canvas->transform(),
                                     {.anchoredPosition = at, .sizeDelta = {100.f, 50.f}});
        Image& image = rt.gameObject().AddComponent<Image>();
        image.setSprite(std::move(sprite));
        return image;
    }
    // The mask has one bit per layer the camera sees. Passes come in order of depth, so a camera
    // at depth 0 fills passes[0] and one at depth 1 fills passes[1].
    Camera& MakeCamera(const std::string& name, Vector3 at, int mask, float depth) {
        GameObject& go = engine().CreateGameObject(name);
        go.transform().setPosition(at);
        Camera& camera = go.AddComponent<Camera>();
        camera.cullingMask = mask;
        camera.depth = depth;
        camera.clearFlags = ClearFlags::Depth;
        return camera;
    }
    // A box that turns up as one command in the pass of a camera whose mask includes its layer.
    MeshRenderer& MakeModel(Vector3 at, int layer) {
        GameObject& go = engine().CreateGameObject("Model");
        go.setLayer(layer);
        go.transform().setPosition(at);
        return go.AddComponent<MeshRenderer>(meshes::Box(), std::make_shared<Material>());
    }
    std::vector<OverlayDraw> draws;
    std::vector<PassDraw> passes;
    UiRenderer* overlay = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiRendererTest, GraphicsOfOneTextureGoOutAsOneBatchInScreenPixels) {
    // Two separate textures, so that batching has a reason to break later in the test.
    auto atlas = SpriteOf(Texture2D::Create(8, 8), "a");
    auto other = SpriteOf(Texture2D::Create(8, 8), "b");
    MakeImage("one", {0.f, 0.f}, atlas);
    MakeImage("two", {300.f, 0.f}, atlas);
    Step();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, atlas->texture.get());
    ASSERT_EQ(draws[0].triangles.size(), 12u); // two quads
    // The first quad stands at the centre of the screen, 100 x 50.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The first six vertices are the two triangles of image "one". Its centre is at 960, 540, so
    // it spans 960 ± 50 by 540 ± 25.
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 p = draws[0].triangles[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 910.f, 1e-3f);
    EXPECT_NEAR(maxX, 1010.f, 1e-3f);
    EXPECT_NEAR(minY, 515.f, 1e-3f);
    EXPECT_NEAR(maxY, 565.f, 1e-3f);

    // Index 1 puts it between the two atlas images in drawing order. The textures then alternate,
    // and merging the outer two would draw one of them in the wrong order.
    MakeImage("between", {150.f, 0.f}, other).transform().SetSiblingIndex(1);
    Step();
    EXPECT_EQ(draws.size(), 3u) << "a graphic of another texture drawn between breaks the batch";
    EXPECT_EQ(overlay->drawCallsPerCanvas(), std::vector<int>{3});
}

TEST_F(UiRendererTest, CanvasGroupsFadeWhatIsBelowThemAndHiddenObjectsDrawNothing) {
    Image& image = MakeImage("panel", {0.f, 0.f}, nullptr);
    canvas->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Step();
    ASSERT_EQ(draws.size(), 1u);
    // The top byte of the colour is alpha: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(draws[0].triangles[0].color >> 24, 128u);
    image.gameObject().SetActive(false);
    Step();
    // A canvas with nothing to show sends no draw at all, not an empty one.
    EXPECT_TRUE(draws.empty());
}

TEST_F(UiRendererTest, NestedGroupsMultiplyDownTheTreeUntilOneIgnoresItsParents) {
    canvas->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& panel = MakeImage("panel", {0.f, 0.f}, nullptr);
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = MakeRect("inner", &panel.transform(), {.sizeDelta = {20.f, 20.f}});
    // Has no group of its own, so it takes over the 0.25 of the groups above it.
    inner.gameObject().AddComponent<Image>();
    RectTransform& own = MakeRect("own", &inner, {.sizeDelta = {10.f, 10.f}});
    own.gameObject().AddComponent<Image>();
    auto& alone = own.gameObject().AddComponent<CanvasGroup>();
    alone.alpha = 0.8f;
    // Cuts off both groups above, so the 0.8 stands alone here and for the child below.
    alone.ignoreParentGroups = true;
    RectTransform& below = MakeRect("below", &own, {.sizeDelta = {5.f, 5.f}});
    below.gameObject().AddComponent<Image>();
    Step();
    // None of the four images has a sprite, so they share one batch with parents ahead of their
    // children.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].triangles.size(), 4u * 6u);
    std::vector<std::uint32_t> alphas;
    // All six vertices of a quad belong to one image, so its first is enough. The expected bytes
    // are 0.25 * 255 = 63.75, rounded to 64, and 0.8 * 255 = 204.
    for (std::size_t quad = 0; quad < 4; ++quad)
        alphas.push_back(draws[0].triangles[quad * 6].color >> 24);
    // panel and inner: 0.5 × 0.5; own and what is below it: 0.8 alone.
    EXPECT_EQ(alphas, (std::vector<std::uint32_t>{64u, 64u, 204u, 204u}));
    // Asks each object by itself instead of reading drawn vertices; both ways must give the same
    // alpha.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f) << "the walk up agrees";
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(below), 0.8f);
}

TEST_F(UiRendererTest, CameraCanvasDrawsInItsCamerasPassAfterItsModelsOnThePlane) {
    MakeCamera("Main Camera", {0.f, 0.f, 0.f}, ~(1 << kUiLayer), 0.f);
    // Stands 500 units to the side, so a canvas placed around the origin instead of around its
    // camera would be noticed.
    Camera& uiCamera = MakeCamera("UI Camera", {500.f, 0.f, 0.f}, 1 << kUiLayer, 1.f);
    MakeModel({500.f, 0.f, 8.f}, kUiLayer); // the bike, in front of the plane
    MakeModel({0.f, 0.f, 8.f}, 0);          // the world, seen by the main camera only

    Canvas& garage = MakeScreenCanvas("Garage");
    garage.setRenderMode(RenderMode::ScreenSpaceCamera);
    garage.setWorldCamera(&uiCamera);
    // The model at distance 8 is nearer than this plane at 10.
    garage.setPlaneDistance(10.f);
    MakeRect("Panel", &garage.transform(), {.sizeDelta = {400.f, 300.f}})
        .gameObject()
        .AddComponent<Image>();
    // The lower order would put this canvas first if sorting were by order alone.
    canvas->sortingOrder = -1; // an overlay draws last whatever its order
    MakeImage("hud", {0.f, 0.f}, nullptr);
    Step();

    ASSERT_EQ(passes.size(), 2u);
    const PassDraw& world = passes[0];
    // Of the two models, the one on the interface layer is masked out.
    EXPECT_EQ(world.commands.size(), 1u) << "the main camera leaves the interface layer out";
    EXPECT_TRUE(world.interfaceBatches.empty());

    const PassDraw& ui = passes[1];
    ASSERT_EQ(ui.commands.size(), 1u) << "the canvas camera draws the model itself";
    ASSERT_EQ(ui.interfaceBatches.size(), 1u);
    EXPECT_EQ(ui.interfaceBatches[0].count, 6u);
    // The HUD overlay had not been drawn when this later pass arrived, so overlays follow the
    // passes of both cameras.
    EXPECT_EQ(ui.overlaysBefore, 0u);
    for (const DynamicVertex& v : ui.interfaceVertices) {
        EXPECT_NEAR(uiCamera.WorldToViewportPoint(v.position).z, 10.f, 1e-3f)
            << "widgets stand on the canvas plane";
        // The camera looks along x = 500, so vertices on that line would mean that the panel had
        // collapsed to no width.
        EXPECT_GT(std::abs(v.position.x - 500.f), 0.1f) << "the panel has a size";
    }
    // The panel's corners project where an overlay of the same layout would put them.
    const Vector3 corner = uiCamera.WorldToScreenPoint(ui.interfaceVertices[0].position);
    // The panel is 400 x 300 and centred, so a corner is 200 and 150 pixels from the middle of the
    // screen. The absolute value makes the check independent of which corner comes first.
    EXPECT_NEAR(std::abs(corner.x - 960.f), 200.f, 0.05f);
    EXPECT_NEAR(std::abs(corner.y - 540.f), 150.f, 0.05f);

    ASSERT_EQ(draws.size(), 1u) << "only the overlay canvas goes over the frame";
    // Both canvases count one draw each, although one goes out inside a pass and the other over
    // the frame.
    EXPECT_EQ(overlay->drawCallsPerCanvas(), (std::vector<int>{1, 1}));
}

TEST_F(UiRendererTest, WorldCanvasIsDrawnInThePassOfEachCameraThatSeesItsLayer) {
    // Takes the fixture's own overlay canvas out, so any overlay draw seen below could come only
    // from the board.
    canvas->gameObject().SetActive(false);
    MakeCamera("Main Camera", {0.f, 0.f, 0.f}, ~(1 << kUiLayer), 0.f);
    MakeCamera("UI Camera", {500.f, 0.f, 0.f}, 1 << kUiLayer, 1.f);
    GameObject& board = engine().CreateGameObject<RectTransform>("Results Board");
    Canvas& boardCanvas = board.AddComponent<Canvas>();
    boardCanvas.setRenderMode(RenderMode::WorldSpace);
    auto& rect = *board.GetComponent<RectTransform>();
    // Sizes are world units here: the board is 4 wide and 2 high and stands 20 in front of the
    // main camera.
    rect.setSizeDelta({4.f, 2.f});
    rect.setPosition({0.f, 0.f, 20.f});
    // The image sits on the canvas object itself and is drawn like one on a child.
    board.AddComponent<Image>();
    Step();

    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0].interfaceBatches.size(), 1u) << "the main camera sees the default layer";
    for (const DynamicVertex& v : passes[0].interfaceVertices)
        EXPECT_FLOAT_EQ(v.position.z, 20.f) << "the board stands where it was put, not on screen";
    // This camera's mask holds the interface layer alone, and the board is on the default layer.
    EXPECT_TRUE(passes[1].interfaceBatches.empty());
    EXPECT_TRUE(draws.empty()) << "a world canvas never goes over the frame";
}

} // namespace
} // namespace engine
