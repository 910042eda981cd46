/*
 * Checks when a deferred texture runs its pixel function, using a function that counts its own
 * calls. The count stays at 0 through size queries and setting changes, becomes 1 at the first
 * read or edit, and stays there afterwards. Replacing the pixels outright skips the function.
 */
#include "engine/render/texture.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 1 x 2 texture: bottom row {1, 2, 3, 4}, top row {5, 6, 7, 8}, counting its draws.
std::shared_ptr<Texture2D> TwoRows(int& draws) {
    // The lambda keeps a reference to the caller's counter, so the counter must outlive the
    // texture. The eight bytes are 1 x 2 pixels of four channels.
    return Texture2D::Deferred(1, 2, [&draws] {
        ++draws;
        return Bytes{1, 2, 3, 4, 5, 6, 7, 8};
    });
}

TEST(Texture2DTest, DeferredPixelsAreDrawnOnceByTheFirstReadOrChange) {
    struct Case {
        const char* what;
        std::function<void(Texture2D&)> touch;
        Bytes after;
    };
    // SetPixel changes only bytes 0 to 3, as the bottom row is stored first; the other row shows
    // that the function ran before the edit.
    const Case cases[] = {
        {"pixels", [](Texture2D& t) { (void)t.pixels(); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"GetPixel", [](Texture2D& t) { (void)t.GetPixel(0, 1); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"SetPixel keeps the other pixels",
         [](Texture2D& t) { t.SetPixel(0, 0, Color::Black()); },
         {0, 0, 0, 255, 5, 6, 7, 8}},
        {"FlipRows flips the drawn rows",
         [](Texture2D& t) { t.FlipRows(); },
         {5, 6, 7, 8, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        int draws = 0;
        auto t = TwoRows(draws);
        EXPECT_EQ(t->width(), 1) << c.what;
        EXPECT_EQ(t->height(), 2) << c.what;
        EXPECT_FALSE(t->hasPixels()) << c.what;
        t->setWrap(TextureWrap::Clamp); // settings are not pixels
        EXPECT_EQ(draws, 0) << c.what;

        c.touch(*t);
        EXPECT_EQ(draws, 1) << c.what;
        EXPECT_TRUE(t->hasPixels()) << c.what;
        EXPECT_EQ(t->pixels(), c.after) << c.what;
        EXPECT_EQ(draws, 1) << c.what << ": drawn again";
    }

    // Pixels replaced before anyone read them are never drawn.
    int draws = 0;
    auto replaced = TwoRows(draws);
    // The replacement also changes the size, from 1 x 2 to 1 x 1.
    replaced->SetPixels(1, 1, {9, 9, 9, 9});
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(replaced->hasPixels());
    EXPECT_EQ(replaced->pixels(), (Bytes{9, 9, 9, 9}));
    EXPECT_EQ(draws, 0);
}

} // namespace
} // namespace engine
