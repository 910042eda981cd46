#include "engine/net/curl_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CurlLibrary, LoadsEveryEntryPointOnceForTheProcess) {
    std::string why;
    const CurlApi* curl = LoadCurl(&why);
    ASSERT_NE(curl, nullptr) << why;
#define MOTOWAY_EXPECT_LOADED(name) EXPECT_NE(curl->name, nullptr) << "curl_" #name;
    MOTOWAY_CURL_FUNCTIONS(MOTOWAY_EXPECT_LOADED)
#undef MOTOWAY_EXPECT_LOADED
    EXPECT_EQ(LoadCurl(), curl);
}

} // namespace
} // namespace engine
