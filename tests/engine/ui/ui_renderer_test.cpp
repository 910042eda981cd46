#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

struct OverlayDraw {
    std::vector<OverlayVertex> triangles;
    const Texture* texture;
};

class OverlayRecorder final : public RenderBackend {
public:
    explicit OverlayRecorder(std::vector<OverlayDraw>& out) : m_out(out) {}
    const char* name() const override { return "overlay recorder"; }
    void BeginFrame(int, int) override { m_out.clear(); }
    void DrawPass(const RenderPass&) override {}
    void DrawOverlay(std::span<const OverlayVertex> t, const Texture* texture,
                     const glm::ivec4*) override {
        m_out.push_back({{t.begin(), t.end()}, texture});
    }
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture*, PixelImage&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    std::vector<OverlayDraw>& m_out;
};

/// A 1920 x 1080 screen with a canvas at reference scale.
class UiRendererTest : public testing_support::UiFixture {
protected:
    UiRendererTest() {
        engine().setScreenSize(1920, 1080);
        engine().AddSystem<Renderer>(engine(), std::make_unique<OverlayRecorder>(draws));
        overlay = &engine().AddSystem<UiRenderer>(engine());
        canvas = &MakeScreenCanvas();
    }
    Image& MakeImage(const std::string& name, Vector2 at, std::shared_ptr<Sprite> sprite) {
        RectTransform& rt = MakeRect(name, &canvas->transform(),
                                     {.anchoredPosition = at, .sizeDelta = {100.f, 50.f}});
        Image& image = rt.gameObject().AddComponent<Image>();
        image.setSprite(std::move(sprite));
        return image;
    }
    std::vector<OverlayDraw> draws;
    UiRenderer* overlay = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiRendererTest, GraphicsOfOneTextureGoOutAsOneBatchInScreenPixels) {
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
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 p = draws[0].triangles[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 910.f, 1e-3f);
    EXPECT_NEAR(maxX, 1010.f, 1e-3f);
    EXPECT_NEAR(minY, 515.f, 1e-3f);
    EXPECT_NEAR(maxY, 565.f, 1e-3f);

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
    EXPECT_EQ(draws[0].triangles[0].color >> 24, 128u);
    image.gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(draws.empty());
}

} // namespace
} // namespace engine
