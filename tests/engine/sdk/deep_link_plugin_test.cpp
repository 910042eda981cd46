// The deep-link stand-in: which links pass, how the refused ones are logged, and how the ones
// that pass reach "ReceiveURI" on the main thread, held until the game names its object.
#include "engine/sdk/deep_link_plugin.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/message_handlers.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Each row pairs a link with the fragment its refusal must contain; a null reason means the link
// has to pass. The rows sit on both sides of each limit, such as U+10FFFF, which passes, and the
// next code point, which does not.
TEST(RefuseDeepLink, AcceptsOnlyShortCleanUtf8LinksOfOurScheme) {
    struct Case {
        std::string link;
        const char* reason; ///< a fragment of the reason, or null when the link passes
    };
    // The prefix takes 10 bytes, so 2038 letters bring the link to exactly 2048, the longest that
    // passes. One more letter is refused.
    const std::string longest = "motoway://" + std::string(kMaxLinkBytes - 10, 'a');
    const Case cases[] = {
        {"motoway://level/3?from=mail", nullptr},
        {"MotoWay:x", nullptr}, // the scheme compares without case
        {"motoway:", nullptr},
        {"motoway://caf\xC3\xA9/\xE2\x82\xAC/\xF0\x9F\x8F\x8D", nullptr}, // 2-, 3- and 4-byte forms
        {"motoway://\xF4\x8F\xBF\xBF", nullptr},                          // U+10FFFF, the last one
        {longest, nullptr},
        {longest + "a", "longer than 2048 bytes"},
        {"", "empty"},
        {"https://motoway.example/x", "not a motoway: link"},
        {"motowayx://x", "not a motoway: link"},
        {"x-motoway://x", "not a motoway: link"},
        {"motoway", "not a motoway: link"},
        {"//motoway:x", "not a motoway: link"},
        {"motoway://a\nb", "control character at byte 11"},
        {std::string("motoway://a\0b", 13), "control character"},
        {"motoway://a\x7F", "control character"},
        {"motoway://\x1B[31m", "control character"},
        {"motoway://\xC0\xAF", "not valid UTF-8 at byte 10"}, // overlong '/'
        {"motoway://\xE0\x80\xAF", "not valid UTF-8"},        // overlong, three bytes
        {"motoway://\xF0\x80\x80\xAF", "not valid UTF-8"},    // overlong, four bytes
        {"motoway://\xED\xA0\x80", "not valid UTF-8"},        // a surrogate
        {"motoway://\xF4\x90\x80\x80", "not valid UTF-8"},    // above U+10FFFF
        {"motoway://\xF5\x80\x80\x80", "not valid UTF-8"},
        {"motoway://\x80", "not valid UTF-8"},      // a lone continuation byte
        {"motoway://\xC3", "not valid UTF-8"},      // cut short at the end
        {"motoway://\xE2\x82x", "not valid UTF-8"}, // cut short in the middle
    };
    for (const Case& c : cases) {
        const std::optional<std::string> why = RefuseDeepLink(c.link);
        if (!c.reason) {
            EXPECT_FALSE(why) << EscapeForLog(c.link) << ": " << why.value_or("");
        } else {
            // Fatal on purpose: the next check dereferences the optional, which must hold a
            // reason.
            ASSERT_TRUE(why) << EscapeForLog(c.link) << " should be refused";
            EXPECT_THAT(*why, HasSubstr(c.reason)) << EscapeForLog(c.link);
        }
    }
}

// The limit counts the bytes written out, not those read, and leaves the ellipsis out of the
// count. With a limit of 4, "ab\ncd" stops after "ab", since the newline's four-byte escape would
// make 6. A backslash is escaped too, so text that merely looks like an escape cannot be mistaken
// for one.
TEST(EscapeForLog, ShowsControlsAndBadBytesAsEscapesAndCutsLongText) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string logged;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: unsplit,
    // "\x9B" and "1m" would read the 1 as part of the escape.
    const Case cases[] = {
        {"motoway://caf\xC3\xA9", 256, "motoway://caf\xC3\xA9"},
        {"a\nb\r\x1B[2J\x7F", 256, "a\\x0Ab\\x0D\\x1B[2J\\x7F"},
        {std::string("a\0b", 3), 256, "a\\x00b"},
        {"\xC2\x9B"
         "1m",
         256, "\\xC2\\x9B1m"}, // a C1 control, which terminals may obey
        {"\xC0\xAF\xFF"
         "ok\xE2\x82",
         256, "\\xC0\\xAF\\xFFok\\xE2\\x82"},
        {"back\\x41slash", 256, "back\\x5Cx41slash"},
        {"abcdef", 4, "abcd…"},
        {"abcd", 4, "abcd"},
        {"ab\ncd", 4, "ab…"}, // an escape is never cut in half
        {"a\xE2\x82\xAC"
         "b",
         3, "a…"}, // nor a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeForLog(c.text, c.maxBytes), c.logged) << c.logged;
    // The ellipsis is three bytes in UTF-8, so the line comes to 259 bytes.
    EXPECT_EQ(EscapeForLog(std::string(10000, 'x')).size(), 256 + std::string("…").size())
        << "the default keeps a log line readable";
}

// Stands in for the game's object: it keeps each link in arrival order and, at the same index, the
// thread that delivered it.
class LinkReceiver : public Component {
public:
    std::vector<std::string> links;
    std::vector<std::thread::id> threads;
    // The handler is registered under a string name, and that name is how a link finds this
    // component.
    void Awake() override { RegisterHandler(*this, "ReceiveURI", &LinkReceiver::ReceiveURI); }
    void ReceiveURI(const std::string& uri) {
        links.push_back(uri);
        threads.push_back(std::this_thread::get_id());
    }
};

class DeepLinkPluginTest : public testing_support::HeadlessFixture {
protected:
    DeepLinkPluginTest()
        : plugin(engine().AddSystem<DeepLinkPlugin>(engine())),
          receiver(engine().CreateGameObject("DeepLink").AddComponent<LinkReceiver>()) {}

    // Members are initialised in this order, so the log capture starts last and the warnings
    // counted below leave out those logged while the plugin and receiver were set up.
    DeepLinkPlugin& plugin;
    LinkReceiver& receiver;
    LogCapture log;
};

// Deliver returns true once a link is accepted, even though no target is known yet. Acceptance
// therefore says nothing about arrival, which is checked separately through the receiver.
TEST_F(DeepLinkPluginTest, HoldsLinksUntilStartThenDeliversThemInOrder) {
    EXPECT_TRUE(plugin.Deliver("motoway://a"));
    EXPECT_TRUE(plugin.Deliver("motoway://b"));
    Step(3);
    EXPECT_THAT(receiver.links, IsEmpty()) << "nobody has asked for links yet";
    // This link comes after frames have already run without a target, so it must join the two held
    // earlier and not overtake them.
    EXPECT_TRUE(plugin.Deliver("motoway://c"));
    Step();

    // No Step follows: start itself hands over the held links. Later links take the queued way and
    // need a frame.
    plugin.start("DeepLink");
    EXPECT_EQ(plugin.target(), "DeepLink");
    EXPECT_THAT(receiver.links, ElementsAre("motoway://a", "motoway://b", "motoway://c"))
        << "the held links go out at once, in the order they came";

    EXPECT_TRUE(plugin.Deliver("motoway://d"));
    EXPECT_EQ(receiver.links.size(), 3u) << "a link waits for the main thread's next drain";
    Step();
    EXPECT_THAT(receiver.links,
                ElementsAre("motoway://a", "motoway://b", "motoway://c", "motoway://d"));
}

TEST_F(DeepLinkPluginTest, LinkFromAnotherThreadArrivesOnTheMainThreadAtTheNextFrame) {
    plugin.start("DeepLink");
    bool accepted = false;
    // The worker writes a plain bool. Reading it is sound only after join, which orders the write
    // before the read.
    std::thread worker([&] { accepted = plugin.Deliver("motoway://from/afar"); });
    worker.join();
    EXPECT_TRUE(accepted);
    EXPECT_THAT(receiver.links, IsEmpty()) << "nothing is delivered on the caller's thread";
    // The accepted link sits in the main thread's queue as one pending task until Step drains it.
    EXPECT_EQ(engine().mainThread().pending(), 1u);

    Step();
    EXPECT_THAT(receiver.links, ElementsAre("motoway://from/afar"));
    EXPECT_THAT(receiver.threads, ElementsAre(std::this_thread::get_id()));
}

// Refusal happens inside Deliver, before anything is queued, so the pending count stays 0 as well
// as the receiver staying empty.
TEST_F(DeepLinkPluginTest, RefusedLinksNeverReachTheGameAndAreLoggedEscaped) {
    plugin.start("DeepLink");
    // One link for each kind of refusal: empty, wrong scheme, control character, bad UTF-8 and one
    // byte too long. That gives the five warnings expected below.
    const std::string refused[] = {"", "https://elsewhere/", "motoway://a\nforged log line",
                                   "motoway://\xC0\xAF", std::string(kMaxLinkBytes + 1, 'm')};
    for (const std::string& link : refused)
        EXPECT_FALSE(plugin.Deliver(link)) << EscapeForLog(link);
    Step(2);
    EXPECT_THAT(receiver.links, IsEmpty());
    EXPECT_EQ(engine().mainThread().pending(), 0u);

    int warnings = 0;
    for (const LogCapture::Line& line : log.lines())
        if (line.level == LogLevel::Warning) {
            ++warnings;
            EXPECT_THAT(line.text, HasSubstr("deep link dropped: "));
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line each: " << line.text;
        }
    EXPECT_EQ(warnings, 5);
    // The newline is logged as the four characters \x0A, so the text after it cannot pass for a
    // log entry of its own.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "deep link dropped: control character at byte 11: "
                                                "motoway://a\\x0Aforged log line"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a motoway: link: https://elsewhere/"));
}

} // namespace
} // namespace engine
