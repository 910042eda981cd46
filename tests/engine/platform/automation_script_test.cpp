/*
 * Feeds script text to ParseAutomationScript and checks the result, which is either a list of
 * timed actions or an error with a line number, a message and no actions. A script line holds a
 * stamp, in seconds or as f and a frame number, then an action and its arguments. The tests go
 * from accepted forms through a table of rejected lines to the order of stamps and the printed
 * form of an error.
 */
#include "engine/platform/automation_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = ScriptAction::Kind;

// One script mixes the things the parser has to skip: a UTF-8 byte order mark, comments, blank
// lines, a CRLF ending, tabs and indentation. The app, dump, autoplay and text actions have their
// own tests below.
TEST(AutomationScript, EveryActionParses) {
    const auto r = ParseAutomationScript("\xEF\xBB\xBF"
                                         "# a comment\n"
                                         "\n"
                                         "0.5 pointer down 960 540\r\n"
                                         "   \t\n"
                                         "  # an indented comment\n"
                                         "0.75 pointer move -4.5 1e3\n"
                                         "1\tpointer up 10 20\n"
                                         "f30 key down left shift\n"
                                         "f30 key up Enter\n"
                                         "2 click Canvas/Main Menu/Play\n"
                                         "2.5 quit");
    // The error is read only when the assertion fails, which is when there is one to read.
    // Stopping here also keeps the indexing below within the list.
    ASSERT_TRUE(r.ok()) << r.error->message;
    ASSERT_EQ(r.actions.size(), 7u);

    const ScriptAction& down = r.actions[0];
    EXPECT_EQ(down.kind, Kind::PointerDown);
    EXPECT_EQ(down.line, 3);
    EXPECT_EQ(down.stamp.kind, ScriptStamp::Kind::Seconds);
    EXPECT_DOUBLE_EQ(down.stamp.seconds, 0.5);
    EXPECT_EQ(down.position, glm::vec2(960.f, 540.f));

    EXPECT_EQ(r.actions[1].kind, Kind::PointerMove);
    // Coordinates may be negative or use an exponent, so 1e3 reads as 1000.
    EXPECT_EQ(r.actions[1].position, glm::vec2(-4.5f, 1000.f));
    EXPECT_EQ(r.actions[2].kind, Kind::PointerUp);
    EXPECT_DOUBLE_EQ(r.actions[2].stamp.seconds, 1.0);

    const ScriptAction& key = r.actions[3];
    EXPECT_EQ(key.kind, Kind::KeyDown);
    EXPECT_EQ(key.stamp.kind, ScriptStamp::Kind::Frame);
    EXPECT_EQ(key.stamp.frame, 30);
    // A key name may contain a space, so the words after the action are read together as one name.
    EXPECT_EQ(key.key, Key::LeftShift);
    EXPECT_EQ(r.actions[4].kind, Kind::KeyUp);
    // Enter is accepted as another name for Return.
    EXPECT_EQ(r.actions[4].key, Key::Return);

    EXPECT_EQ(r.actions[5].kind, Kind::Click);
    EXPECT_EQ(r.actions[5].path, "Canvas/Main Menu/Play");
    EXPECT_EQ(r.actions[6].kind, Kind::Quit);
    EXPECT_EQ(r.actions[6].line, 11);
}

TEST(AutomationScript, AppActionsParse) {
    // Runs of spaces between the words and at the end of the last line must not change what is
    // read.
    const auto r =
        ParseAutomationScript("1 app pause\n1.5 app resume\nf90 app blur\nf91  app   focus  ");
    ASSERT_TRUE(r.ok()) << r.error->message;
    ASSERT_EQ(r.actions.size(), 4u);
    EXPECT_EQ(r.actions[0].kind, Kind::AppPause);
    EXPECT_DOUBLE_EQ(r.actions[0].stamp.seconds, 1.0);
    EXPECT_EQ(r.actions[1].kind, Kind::AppResume);
    EXPECT_EQ(r.actions[2].kind, Kind::AppBlur);
    EXPECT_EQ(r.actions[2].stamp.frame, 90);
    EXPECT_EQ(r.actions[3].kind, Kind::AppFocus);
    EXPECT_EQ(r.actions[3].line, 4);
}

TEST(AutomationScript, DumpTakesTheRestOfTheLineAsItsFile) {
    // The file name keeps its inner space, while the newline ends it and is not part of it.
    const auto r = ParseAutomationScript("f3 dump out/mid run.json\n");
    ASSERT_TRUE(r.ok()) << r.error->message;
    ASSERT_EQ(r.actions.size(), 1u);
    EXPECT_EQ(r.actions[0].kind, Kind::Dump);
    EXPECT_EQ(r.actions[0].path, "out/mid run.json");
    const auto bad = ParseAutomationScript("f3 dump\n");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error->message, "dump needs the file to write the state to");
}

TEST(AutomationScript, AutoplayHandsTheGameToTheBot) {
    const auto r = ParseAutomationScript("f4 click Canvas/Play\nf10  autoplay \nf20 quit");
    ASSERT_TRUE(r.ok()) << r.error->message;
    ASSERT_EQ(r.actions.size(), 3u);
    EXPECT_EQ(r.actions[1].kind, Kind::Autoplay);
    EXPECT_EQ(r.actions[1].stamp.frame, 10);
    // The autoplay line counts even though it is neither the first nor the last action; the script
    // below without one gives false.
    EXPECT_TRUE(HandsOverToAutoplay(r.actions));
    EXPECT_FALSE(HandsOverToAutoplay(ParseAutomationScript("f4 click Canvas/Play").actions));
}

TEST(AutomationScript, TextTakesAQuotedStringAfterThePath) {
    struct Case {
        const char* line;
        const char* path;
        const char* text;
    };
    for (const Case& c : {
             Case{R"(1 text Canvas/Name "Ann")", "Canvas/Name", "Ann"},
             Case{R"(1 text Canvas/Main Menu/Name  "  two  words ")", "Canvas/Main Menu/Name",
                  "  two  words "},
             Case{R"(1 text Canvas/Name "say \"hi\"")", "Canvas/Name", R"(say "hi")"},
             Case{R"(1 text Canvas/Name "C:\\tmp\\")", "Canvas/Name", R"(C:\tmp\)"},
             Case{R"(1 text Canvas/Name "")", "Canvas/Name", ""},
             Case{"1 text Canvas/Name \"名前 #1\"", "Canvas/Name", "名前 #1"},
         }) {
        const auto r = ParseAutomationScript(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error->message;
        ASSERT_EQ(r.actions.size(), 1u);
        EXPECT_EQ(r.actions[0].kind, Kind::Text) << c.line;
        EXPECT_EQ(r.actions[0].path, c.path) << c.line;
        EXPECT_EQ(r.actions[0].text, c.text) << c.line;
    }
}

TEST(AutomationScript, EmptyAndCommentOnlyScriptsHaveNoActions) {
    for (const char* text : {"", "\n\n", "# nothing to do\n  # still nothing"}) {
        const auto r = ParseAutomationScript(text);
        // Having nothing to do is a valid result, not an error.
        EXPECT_TRUE(r.ok()) << text;
        EXPECT_TRUE(r.actions.empty()) << text;
    }
}

// A script that must be refused, with the line number, counted from 1, that the error has to
// carry.
struct BadScript {
    const char* text;
    int line;
    const char* message; ///< a fragment of the message
};

class AutomationScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(AutomationScriptErrors, NameTheLineAndTheFault) {
    const BadScript& c = GetParam();
    const auto r = ParseAutomationScript(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error->line, c.line) << r.error->message;
    EXPECT_THAT(r.error->message, testing::HasSubstr(c.message));
    // Some cases have good lines ahead of the bad one, such as f10 quit before f9 quit, so handing
    // back what was read up to the error would fail here.
    EXPECT_TRUE(r.actions.empty()) << "a bad script must not half-run";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutomationScriptErrors,
    testing::Values(
        BadScript{"1 jump", 1, "unknown action 'jump'"},
        BadScript{"# ok\n1 pointer press 1 2", 2, "unknown pointer action 'press'"},
        BadScript{"1 key tap a", 1, "unknown key action 'tap'"},
        BadScript{"quit", 1, "bad stamp 'quit'"}, BadScript{"1.5s quit", 1, "bad stamp '1.5s'"},
        BadScript{"fx quit", 1, "bad stamp 'fx'"}, BadScript{"f-2 quit", 1, "bad stamp 'f-2'"},
        BadScript{"nan quit", 1, "bad stamp 'nan'"}, BadScript{"-1 quit", 1, "negative"},
        BadScript{"1 pointer down 10 abc", 1, "bad y position 'abc'"},
        BadScript{"1 pointer move inf 3", 1, "bad x position 'inf'"},
        BadScript{"1", 1, "needs an action"},
        BadScript{"1 pointer", 1, "pointer needs down, move or up"},
        BadScript{"1 pointer down 10", 1, "needs an x and a y"},
        BadScript{"1 pointer up 1 2 3", 1, "takes only x and y"},
        BadScript{"1 key down", 1, "needs a key name"},
        BadScript{"1 key down hyperspace", 1, "unknown key 'hyperspace'"},
        BadScript{"1 click", 1, "click needs the path"},
        BadScript{"1 text \"hi\"", 1, "text needs the path of an input field"},
        BadScript{"1 text Canvas/Name hi", 1, "in double quotes"},
        BadScript{"1 quit\n2 text Canvas/Name \"hi", 2, "no closing quote"},
        BadScript{"1 text Canvas/Name \"hi\\\"", 1, "no closing quote"},
        BadScript{"1 text Canvas/Name \"a\\nb\"", 1, "bad escape '\\n'"},
        BadScript{"1 text Canvas/Name \"a\\", 1, "bad escape"},
        BadScript{"1 text Canvas/Name \"a\" b", 1, "nothing after its closing quote"},
        BadScript{"1 quit now", 1, "quit takes no arguments"},
        BadScript{"1 autoplay level 3", 1, "autoplay takes no arguments, got 'level 3'"},
        BadScript{"1 app", 1, "app needs pause, resume, blur or focus"},
        BadScript{"1 app sleep", 1, "unknown app action 'sleep'"},
        BadScript{"1 app pause 3", 1, "app pause takes no arguments, got '3'"},
        BadScript{"1 quit\n\n0.5 quit", 3,
                  "stamp 0.5 comes before the earlier 1; lines must be in time order"},
        BadScript{"f10 quit\n2 quit\nf9 quit", 3, "stamp f9 comes before the earlier f10"}));

TEST(AutomationScript, StampKindsAreOrderedSeparately) {
    // Frame 5 may well come after 2 s at a low frame time: only like stamps are compared.
    const auto r = ParseAutomationScript("2 key down a\nf5 key up a\n3 key down b\nf5 key up b");
    // Frame 5 appears twice, so equal stamps are in order; only a smaller one is refused.
    EXPECT_TRUE(r.ok()) << r.error->message;
    EXPECT_EQ(r.actions.size(), 4u);
}

TEST(AutomationScript, ErrorsReadLikeCompilerMessages) {
    const auto r = ParseAutomationScript("1 quit\n2 fly");
    ASSERT_FALSE(r.ok());
    // Unlike the table above, this compares the entire message, so a change to the list of action
    // names has to be made here as well.
    EXPECT_EQ(FormatScriptError("demo.txt", *r.error),
              "demo.txt:2: unknown action 'fly' (expected pointer, key, click, text, app, dump, "
              "autoplay or quit)");
}

} // namespace
} // namespace engine
