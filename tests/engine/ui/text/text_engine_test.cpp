/*
 * Checks the layout cache of TextEngine: equal requests give back the same layout object,
 * different ones get their own, and a full cache drops the one unused for longest. Request
 * equality and hashing are tested separately, because the cache can tell requests apart only as
 * well as those do.
 */
#include "engine/ui/text/text_engine.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/text/font_test_support.h"

namespace engine {
namespace {

TextRequest Timer(std::string text) {
    TextRequest r;
    r.text = std::move(text);
    r.fontSize = 40;
    r.boxWidth = 200.f;
    r.boxHeight = 50.f;
    r.horizontal = HorizontalAlign::Center;
    return r;
}

TEST(TextEngine, AnUnchangedRequestReturnsTheCachedLayout) {
    TextEngine engine;
    MW_SKIP_WITHOUT_FONT(engine.fonts(), FontRole::Latin);
    const auto first = engine.Layout(Timer("65:50"));
    // Compares which object is returned, not its contents, so a fresh but identical layout would
    // fail.
    EXPECT_EQ(engine.Layout(Timer("65:50")), first);
    ASSERT_EQ(first->quads.size(), 5u);

    TextRequest moved = Timer("65:50");
    moved.horizontal = HorizontalAlign::Left;
    const auto other = engine.Layout(moved);
    EXPECT_NE(other, first);
    EXPECT_NE(other->quads[0].rect.x, first->quads[0].rect.x);
    EXPECT_EQ(engine.cachedLayoutCount(), 2u);
}

TEST(TextEngine, TheLeastRecentlyUsedLayoutLeavesAFullCache) {
    // The second argument limits the cache to two layouts.
    TextEngine engine(1024, 2);
    MW_SKIP_WITHOUT_FONT(engine.fonts(), FontRole::Latin);
    const auto a = engine.Layout(Timer("1"));
    const auto b = engine.Layout(Timer("2"));
    EXPECT_EQ(engine.Layout(Timer("1")), a); // "2" is now the oldest
    engine.Layout(Timer("3"));
    EXPECT_EQ(engine.cachedLayoutCount(), 2u);
    EXPECT_EQ(engine.Layout(Timer("1")), a);
    // "2" was dropped when "3" came in, so it is laid out again as a new object.
    EXPECT_NE(engine.Layout(Timer("2")), b);
}

TEST(TextRequest, EveryFieldTakesPartInEquality) {
    const TextRequest base = Timer("x");
    // Each copy differs from the base in a single field, so a field left out of the comparison or
    // the hash fails under its own index.
    std::vector<TextRequest> changed(10, base);
    changed[0].text = "y";
    changed[1].language = TextLanguage::Korean;
    changed[2].fontSize = 41;
    changed[3].boxWidth = 201.f;
    changed[4].boxHeight = 51.f;
    changed[5].vertical = VerticalAlign::Lower;
    changed[6].wrap = false;
    changed[7].bestFit = true;
    changed[8].maxSize = 41;
    changed[9].lineSpacing = 1.5f;
    const TextRequestHash hash;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_FALSE(changed[i] == base) << "field " << i;
        EXPECT_NE(hash(changed[i]), hash(base)) << "field " << i;
    }
    // Equal requests must hash alike, or a lookup would miss a stored layout.
    EXPECT_EQ(hash(Timer("x")), hash(base));
}

} // namespace
} // namespace engine
