/*
 * Checks the Text component inside a canvas: its setters record what to show, and UpdateLayout
 * turns that into a layout and a mesh. Rebuild counters show whether work was really done, since
 * an unchanged label yields the same mesh either way.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text_service.h"
#include "tests/engine/ui/text/font_test_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class TextTest : public testing_support::UiFixture {
protected:
    TextTest() {
        engine().AddSystem<TextService>();
        canvas = &MakeScreenCanvas();
        RectTransform& rect = MakeRect("Timer", &canvas->transform(), {.sizeDelta = {300.f, 80.f}});
        label = &rect.gameObject().AddComponent<Text>();
        label->setFontSize(40);
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, ALabelLaysOutItsGlyphsInItsRectAndAnUnchangedOneRebuildsNothing) {
    MW_SKIP_WITHOUT_FONT(test::SharedFonts(), FontRole::Latin);
    label->setText("65:50");
    label->setAlignment(TextAnchor::MiddleCenter);
    ui.UpdateLayout();
    const UiMesh& mesh = label->mesh();
    // Five glyphs with four corners each.
    ASSERT_EQ(mesh.vertices.size(), 5u * 4u);
    ASSERT_NE(label->texture(), nullptr);
    // Centred in the 300 x 80 rect around its pivot: the glyphs straddle x = 0 and y = 0.
    float left = 1e9f, right = -1e9f;
    for (const UiVertex& v : mesh.vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        // Half of the rect's height of 80 on either side of the pivot.
        EXPECT_GT(v.position.y, -40.f);
        EXPECT_LT(v.position.y, 40.f);
    }
    // Centred text reaches equally far both ways; the tolerance covers rounding and the blank
    // margins inside the outer glyphs.
    EXPECT_NEAR(left, -right, 4.f);

    const auto rebuilds = label->rebuildCount();
    // Setting the values already held must not mark the label as changed, so code may set its text
    // every frame without cost in rebuilds.
    label->setText("65:50");
    label->setAlignment(TextAnchor::MiddleCenter);
    ui.UpdateLayout();
    EXPECT_EQ(label->rebuildCount(), rebuilds);
    EXPECT_EQ(ui.lastRebuildCount(), 0u);

    label->setText("04:25");
    ui.UpdateLayout();
    // One update after a real change rebuilds exactly once.
    EXPECT_EQ(label->rebuildCount(), rebuilds + 1);
}

TEST_F(TextTest, ArabicRunsRightToLeftInTheLabel) {
    MW_SKIP_WITHOUT_FONT(test::SharedFonts(), FontRole::Arabic);
    label->setLanguage(TextLanguage::Arabic);
    label->setText("مرحبا");
    ui.UpdateLayout();
    const TextLayout* layout = label->layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->quads.size(), 2u);
    // The first letter read stands rightmost.
    const auto first = std::find_if(layout->quads.begin(), layout->quads.end(),
                                    [](const GlyphQuad& q) { return q.character == 0; });
    ASSERT_NE(first, layout->quads.end());
    // The first letter's own quad is in the list too, hence less or equal.
    for (const GlyphQuad& q : layout->quads)
        EXPECT_LE(q.rect.x, first->rect.x);
}

} // namespace
} // namespace engine
