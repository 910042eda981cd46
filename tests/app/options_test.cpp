/*
 * Checks how command line arguments become options or a reason to stop, and how the default
 * folders and the telemetry setting of the environment are worked out. The command line tests use
 * Parse, which supplies fixed default paths, so the results do not depend on the machine. A
 * successful result holds options. Version, help and errors leave them empty and differ in the
 * exit code and in whether out or error carries the text. Refused input is gathered in a parameter
 * table at the end and shares one test body.
 */
#include "app/options.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "motoway/build_settings.h"

namespace app {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Only the two folders are given, so telemetry keeps its default; the telemetry test changes it on
// a copy.
const DefaultPaths kDefaults{"/home/rider/.local/share/motoway", "/opt/motoway/assets"};

// Puts the program name in front, because ParseCommandLine takes a list laid out like argv.
// Callers here give only what follows the name.
ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "motoway");
    return ParseCommandLine(args, kDefaults);
}

// An absolute XDG folder wins, so /data gives /data/motoway. Unset, empty and relative values fall
// back to .local/share below the home folder.
TEST(DefaultDataDir, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/r", "/data/motoway"},
        {nullptr, "/home/r", "/home/r/.local/share/motoway"},
        {"", "/home/r", "/home/r/.local/share/motoway"},
        {"relative/dir", "/home/r", "/home/r/.local/share/motoway"}, // not absolute: ignored
    };
    // The unset case holds a null pointer, which must not be streamed as text, so the failure
    // message prints a word in its place.
    for (const Case& c : cases)
        EXPECT_EQ(DefaultDataDir(c.xdg, c.home), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
}

TEST(DefaultAssetsDir, BesideTheExecutableInABuildElseWhereTheInstallPutsThem) {
    std::vector<std::filesystem::path> asked;
    // Makes a fake existence check that knows only the given folders and logs each path it is
    // asked about. The list is captured by copy because the parameter is gone by the time the
    // check runs, while the log is shared by reference so that it spans all three calls below.
    const auto folders = [&asked](std::vector<std::filesystem::path> present) {
        return [&asked, present](const std::filesystem::path& p) {
            asked.push_back(p);
            return std::find(present.begin(), present.end(), p) != present.end();
        };
    };
    EXPECT_EQ(DefaultAssetsDir("/src/build/dev/app", folders({"/src/build/dev/app/assets"})),
              std::filesystem::path("/src/build/dev/app/assets"));
    // The check of /usr/bin/assets fails, so the result is share/motoway beside the bin folder.
    // That place is returned without being checked, which is why it is absent from the expected
    // log.
    EXPECT_EQ(DefaultAssetsDir("/usr/bin", folders({"/usr/share/motoway"})),
              std::filesystem::path("/usr/share/motoway"));
    EXPECT_EQ(DefaultAssetsDir("/opt/mw/bin", folders({})),
              std::filesystem::path("/opt/mw/share/motoway"))
        << "installed or not, the message then names the installed place";
    EXPECT_EQ(asked, (std::vector<std::filesystem::path>{"/src/build/dev/app/assets",
                                                         "/usr/bin/assets", "/opt/mw/bin/assets"}))
        << "only the folder beside the executable is probed";
}

TEST(CommandLine, TheOnePositionalArgumentIsALinkToOpen) {
    EXPECT_FALSE(Parse({"--headless"}).options->link);
    // A switch that takes a value consumes the next argument, so the 2 after --frames does not
    // count as a second positional argument.
    const auto r = Parse({"--headless", "motoway://level/3?x=1", "--frames", "2"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->link, "motoway://level/3?x=1");
    EXPECT_EQ(r.options->frames, 2);
    EXPECT_EQ(Parse({"https://elsewhere"}).options->link, "https://elsewhere")
        << "the plug-in judges links, not the command line";
}

TEST(CommandLine, DefaultsOpenTheWindowOnTheFirstScene) {
    const auto r = Parse({});
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_FALSE(o.headless);
    // Seconds and dt are optionals, so this asks whether a value is present, not whether it is
    // zero.
    EXPECT_FALSE(o.frames || o.seconds || o.dt || o.seed || o.script || o.dump || o.link);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.scene, "boot");
    EXPECT_EQ(o.dataDir, kDefaults.dataDir);
    EXPECT_EQ(o.assetsDir, kDefaults.assetsDir);
}

TEST(CommandLine, EverySwitchLandsInItsOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a detour through a signed
    // integer or a double would not preserve. The dump switch is written with an equals sign and
    // the others take the next argument, so both forms are covered.
    const auto r = Parse({"--headless",
                          "--frames",
                          "120",
                          "--seconds",
                          "2.5",
                          "--dt",
                          "0.02",
                          "--seed",
                          "18446744073709551615",
                          "--data-dir",
                          "saves",
                          "--assets",
                          "content",
                          "--size",
                          "1280x720",
                          "--scene",
                          "race",
                          "--script",
                          "demo.txt",
                          "--dump=out.json"});
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.assetsDir, "content");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.scene, "race"); // existence is checked once the scenes are registered
    EXPECT_EQ(o.script, std::filesystem::path("demo.txt"));
    EXPECT_EQ(o.dump, std::filesystem::path("out.json"));
}

// Both switches accept zero, whereas the error table has --dt refusing it.
TEST(CommandLine, ZeroFramesAndZeroSecondsAreAllowed) {
    EXPECT_TRUE(Parse({"--frames", "0"}).options);
    EXPECT_TRUE(Parse({"--seconds", "0"}).options);
}

TEST(CommandLine, ClockAndReachabilitySwitches) {
    const auto none = Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->clock);
    EXPECT_FALSE(none.options->reachability);

    // The expected clock is what the engine's ISO parser makes of the same text, so the offset has
    // to survive as well.
    const auto set = Parse({"--clock", "2026-12-24T10:00:00+02:00", "--offline"});
    ASSERT_TRUE(set.options) << set.error;
    EXPECT_EQ(set.options->clock, engine::ParseIsoDateTime("2026-12-24T10:00:00+02:00"));
    EXPECT_EQ(set.options->reachability, engine::NetworkReachability::NotReachable);

    // A time without an offset is accepted and its zone recorded as Unstated. The two switches
    // also come in the other order here, with the clock in its equals form.
    const auto online = Parse({"--online", "--clock=2026-12-24T10:00:00"});
    ASSERT_TRUE(online.options) << online.error;
    EXPECT_EQ(online.options->reachability,
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(online.options->clock->zone, engine::IsoDateTime::Zone::Unstated);
}

TEST(CommandLine, AdsSwitchPicksTheStandInsMode) {
    using Mode = engine::AdvertStandIn::Mode;
    EXPECT_EQ(Parse({}).options->ads, Mode::ok);
    // Name supplies the spelling for the switch, so each mode goes out to text and must come back
    // as itself.
    for (Mode mode : {Mode::ok, Mode::none, Mode::fail, Mode::late}) {
        const auto r = Parse({"--ads", engine::AdvertStandIn::Name(mode)});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->ads, mode);
    }
}

TEST(CommandLine, TelemetrySwitchesAndTheEnvironment) {
    const auto none = Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_TRUE(none.options->telemetry);
    EXPECT_EQ(none.options->logServerUrl, motoway::build_settings::kLogServerUrl);

    // Plain http is accepted here for the loopback host. The error table refuses the same scheme
    // for another host, which needs https as in the check below.
    const auto aimed = Parse({"--log-server", "http://127.0.0.1:8123/logs/event/"});
    ASSERT_TRUE(aimed.options) << aimed.error;
    EXPECT_EQ(aimed.options->logServerUrl, "http://127.0.0.1:8123/logs/event/");
    EXPECT_TRUE(Parse({"--log-server", "https://log.example.org/event/"}).options);

    EXPECT_FALSE(Parse({"--no-telemetry"}).options->telemetry);
    // Telemetry can also be turned off through the defaults handed to the parser, with no switch
    // on the command line.
    DefaultPaths quiet = kDefaults;
    quiet.telemetry = false;
    EXPECT_FALSE(ParseCommandLine({"motoway"}, quiet).options->telemetry);

    // The value counts, not just its presence: 1 and yes turn telemetry off, while an empty text,
    // 0 and an unset variable leave it on.
    for (const char* off : {"1", "yes"})
        EXPECT_TRUE(TelemetryOffInEnvironment(off)) << off;
    for (const char* on : {"", "0"})
        EXPECT_FALSE(TelemetryOffInEnvironment(on)) << on;
    EXPECT_FALSE(TelemetryOffInEnvironment(nullptr));
}

TEST(CommandLine, PlaySwitches) {
    const auto plain = Parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->autoplay);
    EXPECT_FALSE(plain.options->level);

    // The bot alone plays on the player's own save, and reports nothing of its race.
    const auto bot = Parse({"--autoplay"});
    ASSERT_TRUE(bot.options) << bot.error;
    EXPECT_TRUE(bot.options->autoplay);
    EXPECT_FALSE(bot.options->telemetry);
    EXPECT_FALSE(bot.options->level);
    EXPECT_EQ(bot.options->dataDir, kDefaults.dataDir);
    EXPECT_FALSE(bot.options->autoplayDouble);
    EXPECT_TRUE(Parse({"--autoplay", "--autoplay-double"}).options->autoplayDouble);

    // A leading plus is part of the number form, so +12 reads as 12, while the bike is kept as
    // text.
    const auto level = Parse({"--level", "+12", "--bike", "3", "--autoplay"});
    ASSERT_TRUE(level.options) << level.error;
    EXPECT_EQ(level.options->level, 12);
    EXPECT_EQ(level.options->bike, "3");
    // 1000 is the highest level accepted; the error table refuses its neighbour 1001, and 0 at the
    // other end.
    EXPECT_EQ(Parse({"--level", "1000"}).options->level, kMaxLevel);
    EXPECT_TRUE(Parse({"--level", "1"}).options->telemetry) << "a player's own level run";
}

TEST(CommandLine, EveryNumberSwitchTakesTheSamePlainDecimalForm) {
    struct Case {
        const char* text;
        std::optional<double> seconds; ///< the value read, or none when refused
        std::optional<long> whole;     ///< the same for whole-number switches
    };
    // One table serves both kinds of switch: 0.5 is read as seconds but refused as a frame count,
    // and 007 is decimal 7. The text 1e999 is too large for a double and is refused instead of
    // becoming infinity. The accepted values all lie above zero, which a new row must keep to as
    // well, because --dt shares the table and refuses 0.
    const Case cases[] = {
        {"1", 1.0, 1},      {"+2", 2.0, 2},    {"0.5", 0.5, {}}, {".5", 0.5, {}}, {"5.", 5.0, {}},
        {"1e-2", 0.01, {}}, {"2E1", 20.0, {}}, {"007", 7.0, 7},  {" 1", {}, {}},  {"1 ", {}, {}},
        {"0x10", {}, {}},   {"0x1p3", {}, {}}, {"1e", {}, {}},   {"e5", {}, {}},  {".", {}, {}},
        {"+", {}, {}},      {"inf", {}, {}},   {"nan", {}, {}},  {"1,5", {}, {}}, {"+-1", {}, {}},
        {"1e999", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* sw : {"--seconds", "--dt", "--screenshot-at"}) {
            const auto r = Parse({sw, c.text});
            // Acceptance is compared before the value, so the optionals below are read only when
            // parsing succeeded. A refusal must name the switch concerned.
            ASSERT_EQ(r.options.has_value(), c.seconds.has_value()) << sw << ": " << r.error;
            if (!r.options) {
                EXPECT_THAT(r.error, HasSubstr(sw));
                continue;
            }
            // As a std::string the name is compared by its characters; comparing two plain char
            // pointers would compare addresses.
            const std::string name = sw;
            const double got = name == "--seconds" ? *r.options->seconds
                               : name == "--dt"    ? *r.options->dt
                                                   : r.options->screenshotAt;
            EXPECT_DOUBLE_EQ(got, *c.seconds) << sw;
        }
        const auto frames = Parse({"--frames", c.text});
        ASSERT_EQ(frames.options.has_value(), c.whole.has_value()) << frames.error;
        if (frames.options) {
            EXPECT_EQ(frames.options->frames, c.whole);
        }
        const auto shot = Parse({"--screenshot-frame", c.text});
        ASSERT_EQ(shot.options.has_value(), c.whole.has_value()) << shot.error;
        if (shot.options) {
            EXPECT_EQ(shot.options->screenshotFrame, c.whole);
        }
        const auto seed = Parse({"--seed", c.text});
        ASSERT_EQ(seed.options.has_value(), c.whole.has_value()) << seed.error;
        if (seed.options) {
            // The cast to unsigned changes nothing, since no accepted row is negative.
            EXPECT_EQ(seed.options->seed, static_cast<std::uint64_t>(*c.whole));
        }
    }
}

TEST(CommandLine, VersionAndHelpPrintAndStop) {
    // Exit code 0 and text in out mark a requested stop, as opposed to the code 2 and the error
    // text of a refusal.
    const auto v = Parse({"--version"});
    EXPECT_FALSE(v.options);
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "motoway " + std::string(Version()) + "\n");
    EXPECT_THAT(std::string(Version()), testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));

    const auto h = Parse({"--help"});
    EXPECT_FALSE(h.options);
    EXPECT_EQ(h.exitCode, 0);
    for (const char* sw : {"--headless", "--frames", "--seconds", "--dt", "--seed", "--data-dir",
                           "--assets", "--size", "--scene", "--script", "--dump", "--version",
                           "--clock", "--offline", "--online"})
        EXPECT_THAT(h.out, HasSubstr(sw));
}

// The arguments leave out the program name, which Parse adds. The fragment is text that the error
// message must contain, often just the switch.
struct BadArgs {
    std::vector<std::string> args;
    const char* fragment;
};

class CommandLineErrors : public testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, GiveOneLineAndExitCodeTwo) {
    const auto r = Parse(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_THAT(r.error, StartsWith("motoway: "));
    // Even a line break at the very end would fail this, so the message has to come without one.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_THAT(r.error, HasSubstr(GetParam().fragment));
}

// The rows cover missing, unreadable and out-of-range values and switches that do not go together.
// Some sit just past a limit: the seed 18446744073709551616 is 2^64, one more than the largest
// accepted. The date 2026-02-30 has the right form but is not in the calendar. For the log server,
// a query is refused even though the whole text still ends in /event/, and so are a user part and
// an empty host.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    testing::Values(
        BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"motoway://a", "motoway://b"}, "motoway://b"},
        BadArgs{{"--frames"}, "--frames"}, BadArgs{{"--frames", "ten"}, "--frames"},
        BadArgs{{"--frames", "-1"}, "--frames"}, BadArgs{{"--frames", "2.5"}, "--frames"},
        BadArgs{{"--seconds", "-0.5"}, "--seconds"}, BadArgs{{"--seconds", "inf"}, "--seconds"},
        BadArgs{{"--dt", "0"}, "--dt"}, BadArgs{{"--dt", "nan"}, "--dt"},
        BadArgs{{"--dt", "fast"}, "--dt"}, BadArgs{{"--seed", "-3"}, "--seed"},
        BadArgs{{"--seed", "18446744073709551616"}, "--seed"},
        BadArgs{{"--size", "1280"}, "--size"}, BadArgs{{"--size", "0x720"}, "--size"},
        BadArgs{{"--size", "1280x"}, "--size"}, BadArgs{{"--size", "1280x720x3"}, "--size"},
        BadArgs{{"--size", "99999x100"}, "--size"}, BadArgs{{"--size", ""}, "--size"},
        BadArgs{{"--headless=yes please"}, "--headless"},
        BadArgs{{"--clock", "2026-12-24"}, "--clock"}, BadArgs{{"--clock", "noon"}, "--clock"},
        BadArgs{{"--clock", "2026-02-30T10:00:00"}, "--clock"}, BadArgs{{"--clock"}, "--clock"},
        BadArgs{{"--offline", "--online"}, "--offline and --online"},
        BadArgs{{"--ads", "sometimes"}, "--ads: expected ok, none, fail or late, got 'sometimes'"},
        BadArgs{{"--ads", "OK"}, "--ads"}, BadArgs{{"--ads"}, "--ads"},
        BadArgs{{"--log-server", "http://log.example.org/event/"}, "--log-server"},
        BadArgs{{"--log-server", "ftp://127.0.0.1/event/"}, "--log-server"},
        BadArgs{{"--log-server", "https://log.example.org/events/"}, "--log-server"},
        BadArgs{{"--log-server", "https://log.example.org/event/?x=1/event/"}, "--log-server"},
        BadArgs{{"--log-server", "https://user@log.example.org/event/"}, "--log-server"},
        BadArgs{{"--log-server", "https:///event/"}, "--log-server"},
        BadArgs{{"--log-server"}, "--log-server"},
        BadArgs{{"--level", "0"}, "--level: expected a level from 1 to 1000, got '0'"},
        BadArgs{{"--level", "1001"}, "--level"}, BadArgs{{"--level", "2.0"}, "--level"},
        BadArgs{{"--level", "three"}, "--level"}, BadArgs{{"--level"}, "--level"},
        BadArgs{{"--level", "3", "--data-dir", "/tmp/d"}, "--level plays on a data folder of"},
        BadArgs{{"--bike", "2"}, "--bike needs --level"},
        BadArgs{{"--autoplay", "--script", "s.txt"}, "--autoplay and --script exclude"}));

} // namespace
} // namespace app
