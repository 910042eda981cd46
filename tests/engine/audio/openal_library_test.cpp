/*
 * Checks that each listed OpenAL function resolves to a non-null pointer, and that a second load
 * returns the same table as the first.
 */
#include "engine/audio/openal_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OpenAlLibrary, LoadsEveryEntryPointOnceForTheProcess) {
    std::string why;
    const OpenAlApi* al = LoadOpenAl(&why);
    ASSERT_NE(al, nullptr) << why;
#define MOTOWAY_EXPECT_LOADED(type, name) EXPECT_NE(al->name, nullptr) << #name;
    MOTOWAY_OPENAL_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
#undef MOTOWAY_EXPECT_LOADED
    EXPECT_EQ(LoadOpenAl(), al);
}

} // namespace
} // namespace engine
