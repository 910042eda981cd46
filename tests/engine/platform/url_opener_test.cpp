/*
 * Runs IsOpenableAddress over a list of addresses it must accept and a list it must refuse,
 * printing the string at fault when one fails.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlOpener, OpensOnlyTheGamesSchemesAndNothingThatReadsAsAnOption) {
    for (const char* good :
         {"https://example.org/motoway?from=menu", "http://127.0.0.1:8080/", "HTTPS://EXAMPLE.ORG",
          "mailto:rider@example.org", "motoway://garage/bike/3", "motoway:gift"})
        EXPECT_TRUE(IsOpenableAddress(good)) << good;

    // Many are near misses of accepted ones: a leading space or dash, a scheme with nothing behind
    // it, a control character inside.
    for (const char* bad :
         {"", "-", "--help", "-https://example.org", "file:///etc/passwd", "javascript:alert(1)",
          "ftp://example.org", "example.org", "https://", "mailto:", "motoway:", "https:example",
          "https://example.org/a b", "https://example.org/\n--new-window", "https://exa\tmple.org",
          "https://example.org/\x7f", " https://example.org", "smb://server/share"})
        EXPECT_FALSE(IsOpenableAddress(bad)) << bad;
}

} // namespace
} // namespace engine
