#include "engine/net/http_address.h"

#include <gtest/gtest.h>

#include "engine/net/http_client.h"

namespace engine {
namespace {

struct AddressCase {
    const char* url;
    bool allowed;
    const char* why = ""; ///< a fragment of the reason, for refused addresses
};

TEST(HttpAddress, HttpsAnywhereAndPlainHttpOnlyToLoopback) {
    const AddressCase cases[] = {
        {"https://logs.example.org/v1/events", true},
        {"HTTPS://logs.example.org:8443/", true},
        {"https://203.0.113.7/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.4.5.6/", true},
        {"http://[::1]/", true},
        {"http://[::1]:9000/log", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:1234/log?q=1", true},
        {"http://example.com/", false, "loopback"},
        {"http://128.0.0.1/", false, "loopback"},
        {"http://10.0.0.1/", false, "loopback"},
        {"http://localhost.example.com/", false, "loopback"},
        {"http://[::2]/", false, "loopback"},
        {"http://[::1%25lo]/", false, "loopback"},
        {"http://127.0.0.1.example.com/", false, "loopback"},
        {"ftp://127.0.0.1/", false, "only http"},
        {"file:///etc/passwd", false, "only http"},
        {"javascript:alert(1)", false, "only http"},
        {"127.0.0.1/log", false, "only http"},
        {"https://user:pw@host/", false, "user information"},
        {"https://user@host/", false, "user information"},
        {"http://u@127.0.0.1/", false, "user information"},
        {"", false, "empty"},
        {"http://", false, "no host"},
        {"https://", false, "no host"},
        {"https:///path", false, "no host"},
        {"https://?q", false, "no host"},
        {"https://host name/", false, "space"},
        {"https://host/a b", false, "space"},
        {"https://host/\r\nX-Evil: 1", false, "control"},
        {"https://host/\x7f", false, "control"},
        {"https://h\xc3\xb6st/", false, "ASCII"},
        {"https://[::1/", false, "parse"},
        {"https://host:99999/", false, "parse"},
    };
    for (const AddressCase& c : cases) {
        std::string why;
        EXPECT_EQ(IsAllowedHttpAddress(c.url, &why), c.allowed) << "'" << c.url << "': " << why;
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.url;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.url << ": " << why;
        }
    }
    EXPECT_FALSE(IsAllowedHttpAddress("http://example.com/")); // `why` may be left out
}

TEST(HttpAddress, TheTransferGetsTheAddressAsChecked) {
    // The parsed form is what the send uses; it names the same host and path.
    AllowedHttpAddress a = ParseAllowedHttpAddress("http://127.0.0.1:8080/x?y=1", nullptr);
    ASSERT_NE(a.url, nullptr);
    EXPECT_FALSE(a.https);
    char* text = nullptr;
    ASSERT_EQ(curl_url_get(a.url.get(), CURLUPART_URL, &text, 0), CURLUE_OK);
    EXPECT_STREQ(text, "http://127.0.0.1:8080/x?y=1");
    curl_free(text);
    EXPECT_TRUE(ParseAllowedHttpAddress("https://example.org/", nullptr).https);
}

TEST(HttpAddress, TheLoggedFormDropsUserInformationAndControlCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:hunter2@host/x", "https://***@host/x"},
        {"http://a@b@127.0.0.1/p@q", "http://***@127.0.0.1/p@q"},
        {"https://host/a@b", "https://host/a@b"},
        {"https://host/\r\nX: 1", "https://host/??X: 1"},
        {"https://host/\x01\x7f", "https://host/??"},
        {"no scheme at all", "no scheme at all"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(AddressForLog(url), shown) << url;
    EXPECT_EQ(AddressForLog(std::string(500, 'a')).size(), 200u);
}

} // namespace
} // namespace engine
