/*
 * Checks that the text libraries load and that a second call returns the same table.
 */
#include "engine/ui/text/text_libraries.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextLibraries, LoadsEveryEntryPointOnceForTheProcess) {
    std::string why;
    const TextLibraries* text = LoadTextLibraries(&why);
    ASSERT_NE(text, nullptr) << why;
// Applied to each name in the function lists, so an addition to a list is tested too.
#define MOTOWAY_EXPECT_LOADED(name) EXPECT_NE(text->name, nullptr) << #name;
    MOTOWAY_HARFBUZZ_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
    MOTOWAY_FREETYPE_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
    MOTOWAY_FONTCONFIG_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
    MOTOWAY_FRIBIDI_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
#undef MOTOWAY_EXPECT_LOADED
    EXPECT_EQ(LoadTextLibraries(), text);
}

} // namespace
} // namespace engine
