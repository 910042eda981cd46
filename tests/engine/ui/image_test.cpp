/*
 * Checks the geometry an image generates for filled, sliced and aspect-preserving drawing, its
 * native size, and when the mesh is rebuilt. Each test makes an image with a sprite cut from a
 * blank texture, sets properties and reads mesh(), which brings the geometry up to date when
 * asked. Vertex positions are relative to the pivot, so the chosen pivot decides which numbers are
 * expected.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Image;
using engine::ImageType;
using engine::RectTransform;
using engine::Sprite;
using engine::UiMesh;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class ImageTest : public testing_support::UiFixture {
protected:
    Image& MakeImage(const testing_support::RectLayout& layout) {
        RectTransform& rt = MakeRect("Image", nullptr, layout);
        return rt.gameObject().AddComponent<Image>();
    }
    // Both rect and border are in texture pixels. The rect is x, y, width, height; the border runs
    // left, bottom, right, top.
    static std::shared_ptr<Sprite> SpriteOn(int texW, int texH, glm::vec4 rect,
                                            glm::vec4 border = glm::vec4(0.f)) {
        auto s = engine::SpriteOf(engine::Texture2D::Create(texW, texH));
        s->rect = rect;
        s->border = border;
        return s;
    }
    /// The distinct x (or y) positions and u (or v) coordinates of a mesh, sorted.
    static std::vector<float> Distinct(const UiMesh& mesh, float (*pick)(const engine::UiVertex&)) {
        // The set merges only exactly equal floats, so quads that share an edge must produce the
        // very same coordinate or an extra value turns up.
        std::set<float> values;
        for (const auto& v : mesh.vertices)
            values.insert(pick(v));
        return {values.begin(), values.end()};
    }
};

TEST_F(ImageTest, HorizontalFillCropsTheQuadAndItsTextureFromTheLeft) {
    struct Case {
        // The amount passed in and the amount read back, which is clamped to 0..1.
        float requested, kept;
        float right, uRight; ///< quad and texture edge, when anything is drawn
    };
    // At 0.25 the quad keeps 50 of its 200 units, from -100 to -50, and u covers a quarter of the
    // sprite's 0.5 range: 0.25 + 0.25 * 0.5 = 0.375.
    const Case cases[] = {
        {-0.5f, 0.f, 0.f, 0.f},
        {0.25f, 0.25f, -50.f, 0.375f},
        {1.f, 1.f, 100.f, 0.75f},
        {1.7f, 1.f, 100.f, 0.75f},
    };
    Image& image = MakeImage({.sizeDelta = {200.f, 100.f}});
    image.setSprite(SpriteOn(200, 100, {50.f, 0.f, 100.f, 100.f})); // u from 0.25 to 0.75
    image.setType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        image.setFillAmount(c.requested);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept);
        const UiMesh& mesh = image.mesh();
        // A fill of zero yields no vertices at all, not a quad of zero width, so there are no
        // edges to compare.
        if (c.kept == 0.f) {
            EXPECT_TRUE(mesh.vertices.empty());
            continue;
        }
        ASSERT_EQ(mesh.vertices.size(), 4u);
        EXPECT_THAT(Distinct(mesh, [](const engine::UiVertex& v) { return v.position.x; }),
                    ElementsAre(-100.f, c.right));
        EXPECT_THAT(Distinct(mesh, [](const engine::UiVertex& v) { return v.uv.x; }),
                    ElementsAre(0.25f, FloatNear(c.uRight, 1e-6f)));
        EXPECT_THAT(Distinct(mesh, [](const engine::UiVertex& v) { return v.position.y; }),
                    ElementsAre(-50.f, 50.f));
    }
}

TEST_F(ImageTest, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    // Borders left 8, bottom 4, right 12, top 16 on a 64 x 64 texture.
    Image& image = MakeImage({.pivot = {0.f, 0.f}, .sizeDelta = {200.f, 100.f}});
    image.setSprite(SpriteOn(64, 64, {0.f, 0.f, 64.f, 64.f}, {8.f, 4.f, 12.f, 16.f}));
    image.setType(ImageType::Sliced);
    const UiMesh& mesh = image.mesh();
    // Nine patches that share no vertices: 9 * 4 vertices and 9 * 6 indices.
    EXPECT_EQ(mesh.vertices.size(), 36u);
    EXPECT_EQ(mesh.indices.size(), 54u);
    auto x = [](const engine::UiVertex& v) { return v.position.x; };
    auto y = [](const engine::UiVertex& v) { return v.position.y; };
    auto u = [](const engine::UiVertex& v) { return v.uv.x; };
    auto vv = [](const engine::UiVertex& v) { return v.uv.y; };
    // The pivot is at the lower left, so positions start at 0. The inner edges are 8 and 200 - 12
    // across, 4 and 100 - 16 up; in the texture the same borders are measured from 64.
    EXPECT_THAT(Distinct(mesh, x), ElementsAre(0.f, 8.f, 188.f, 200.f));
    EXPECT_THAT(Distinct(mesh, y), ElementsAre(0.f, 4.f, 84.f, 100.f));
    EXPECT_THAT(Distinct(mesh, u), ElementsAre(0.f, 8.f / 64.f, 52.f / 64.f, 1.f));
    EXPECT_THAT(Distinct(mesh, vv), ElementsAre(0.f, 4.f / 64.f, 48.f / 64.f, 1.f));

    // Narrower than its borders: they shrink in proportion and meet.
    image.rectTransform().setSizeDelta({10.f, 100.f});
    // Borders of 8 + 12 = 20 on a width of 10 are halved to 4 and 6, so both inner edges fall on 4
    // and only three distinct values remain.
    EXPECT_THAT(Distinct(image.mesh(), x), ElementsAre(0.f, 4.f, 10.f));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    Image& image = MakeImage({.pivot = {0.5f, 0.f}, .sizeDelta = {100.f, 100.f}});
    image.setSprite(SpriteOn(100, 50, {0.f, 0.f, 100.f, 50.f}));
    image.setPreserveAspect(true);
    auto y = [](const engine::UiVertex& v) { return v.position.y; };
    // A 2:1 sprite in a 100 x 100 rect becomes 100 x 50. The pivot is on the bottom edge, so the
    // spare height is all left at the top.
    EXPECT_THAT(Distinct(image.mesh(), y), ElementsAre(0.f, 50.f));
    image.rectTransform().setSizeDelta({300.f, 100.f});
    auto x = [](const engine::UiVertex& v) { return v.position.x; };
    // Now the height limits: 200 x 100 inside 300 x 100, centred because the pivot is halfway
    // across.
    EXPECT_THAT(Distinct(image.mesh(), x), ElementsAre(-100.f, 100.f));
}

TEST_F(ImageTest, NativeSizeIsTheSpriteAtItsPixelsPerUnit) {
    // Starts with stretched anchors, under which the size would depend on the parent; setting the
    // native size has to collapse them to a point.
    Image& image = MakeImage({.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}});
    auto sprite = SpriteOn(64, 32, {0.f, 0.f, 64.f, 32.f});
    sprite->pixelsPerUnit = 2.f;
    image.setSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().anchorMax(), image.rectTransform().anchorMin());
    // 64 x 32 pixels at 2 pixels per unit make 32 x 16 units.
    EXPECT_FLOAT_EQ(image.rectTransform().rect().width, 32.f);
    EXPECT_FLOAT_EQ(image.rectTransform().rect().height, 16.f);
}

TEST_F(ImageTest, GeometryIsRebuiltOnlyWhenItsInputsChange) {
    Image& image = MakeImage({});
    // This first read builds the mesh, so that the count below is a baseline with nothing pending.
    image.mesh();
    const auto built = image.rebuildCount();
    image.setColor(engine::Color::White());
    image.setFillAmount(1.f);
    image.rectTransform().setAnchoredPosition({40.f, 0.f}); // a move: the renderer places it
    image.mesh();
    EXPECT_EQ(image.rebuildCount(), built);

    image.setColor(engine::Color::Red());
    // Reading the mesh here separates the two changes. Without a read in between, color and pivot
    // could share one rebuild and the count would not reach two.
    EXPECT_EQ(image.mesh().vertices[0].color, engine::Color::Red());
    image.rectTransform().setPivot({0.f, 0.f});
    image.mesh();
    EXPECT_EQ(image.rebuildCount(), built + 2);
}

} // namespace
