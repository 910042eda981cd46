/*
 * Turns the argument list into AppOptions, or into a text and an exit code when the game should
 * not run. ParseCommandLine binds simple switches straight to the options and the others to text
 * or small switch structs, lets CLI11 parse, then checks what CLI11 left as text; the first
 * failure ends it. The number switches share one text check, so they agree on what a number looks
 * like. SystemDefaultPaths reads the environment and the executable's place beforehand, and its
 * result seeds the options that switches may then override.
 */
#include "app/options.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <CLI/CLI.hpp>

#include "content/content.h"
#include "engine/net/http_client.h"
#include "motoway/build_settings.h"
#include "motoway_version.h"

namespace app {

namespace {

constexpr int kMaxWindowSide = 16384; // beyond any GL implementation's framebuffer limit

// CLI11's messages may span lines, while ParsedCommandLine::error is a single one. Line breaks
// turn into spaces and trailing spaces go, so "a\nb\n" comes out as "a b".
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Reads one side of --size. The whole text must be used up, so "720p" is refused, and from_chars
// takes neither a leading space nor a '+'. "-5" does parse, and falls to the range check, as do
// "0" and "16385".
std::optional<int> ParseSide(std::string_view s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || ptr != s.data() + s.size() || v < 1 || v > kMaxWindowSide)
        return std::nullopt;
    return v;
}

// The one form every number switch takes: an optional sign, then digits with an optional point
// and exponent (1, +2, 0.5, .5, 1e-2). No spaces, no hex, no inf or nan, which strtod and
// CLI11 would let through one switch and not another. `whole` says there is no point or exponent.
bool IsPlainDecimal(std::string_view text, bool& whole) {
    // Eats the digits at the front of `text` and says how many there were. It shortens the
    // function's own view, so each call goes on where the last step stopped.
    const auto digits = [&text] {
        std::size_t n = 0;
        while (n < text.size() && text[n] >= '0' && text[n] <= '9')
            ++n;
        text.remove_prefix(n);
        return n;
    };
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    std::size_t mantissa = digits();
    // Set before the first return, but it means something only when the function returns true:
    // "12abc" leaves it true as well.
    whole = true;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        mantissa += digits();
        whole = false;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while "", "+" and "."
    // end here.
    if (mantissa == 0) return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
        // An exponent needs digits of its own: "1e" and "1e+" are refused.
        if (digits() == 0) return false;
        whole = false;
    }
    // Whatever is left over spoils the number, such as the "abc" of "12abc" or a trailing space.
    return text.empty();
}

// from_chars takes no leading '+'.
std::string_view WithoutPlus(std::string_view text) {
    // Takes off one sign at most, so "+-3" becomes "-3", which from_chars would accept. Callers
    // therefore run IsPlainDecimal on the text as typed, which refuses the double sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// What a number switch accepts: a whole number, or seconds with or without zero itself.
enum class NumberRule { WholeFromZero, SecondsFromZero, SecondsAboveZero };

// The message for a value that breaks `rule`, or nothing; CLI11's own range checks print the
// whole range of a double, these say what is wanted.
std::optional<std::string> NumberProblem(std::string_view text, NumberRule rule) {
    bool whole = false;
    const bool plain = IsPlainDecimal(text, whole);
    const std::string got = ", got '" + std::string(text) + "'";
    // Parsed as a long, the type behind --frames and --screenshot-frame, so digits too big for it
    // fail here with the same message rather than later in CLI11.
    if (rule == NumberRule::WholeFromZero) {
        long v = 0;
        const std::string_view digits = WithoutPlus(text);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // "1e3" is a plain decimal but not a whole one, and is refused although its value is 1000.
        // "-0" passes, since its value is 0.
        if (!plain || !whole || ec != std::errc{} || ptr != digits.data() + digits.size() || v < 0)
            return "expected a whole number from 0 up" + got;
        return std::nullopt;
    }
    double v = 0;
    const std::string_view number = WithoutPlus(text);
    // from_chars would also read "inf" and "nan"; `plain` is what keeps them out. "1e999" is plain
    // but comes back with a range error in `ec`.
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    const bool zeroAllowed = rule == NumberRule::SecondsFromZero;
    if (!plain || ec != std::errc{} || ptr != number.data() + number.size() || !std::isfinite(v) ||
        (zeroAllowed ? v < 0.0 : v <= 0.0))
        return std::string("expected seconds, a number ") +
               (zeroAllowed ? "from 0 up" : "above 0") + got;
    return std::nullopt;
}

// CLI11 takes an empty string from a validator as success and other text as the reason for
// refusal, hence the value_or. The rule is captured by value because the validator is called
// during the parse, long after this function has returned. The empty description adds nothing to
// the help.
CLI::Validator Number(NumberRule rule) {
    return CLI::Validator(
        [rule](std::string& text) { return NumberProblem(text, rule).value_or(std::string()); },
        "");
}

CLI::Validator WholeNumber() {
    return Number(NumberRule::WholeFromZero);
}

CLI::Validator Seconds(bool zeroAllowed) {
    return Number(zeroAllowed ? NumberRule::SecondsFromZero : NumberRule::SecondsAboveZero);
}

// The platform switches as typed. CLI11 fills them during the parse, and ApplyPlatformSwitches
// turns them into options afterwards.
struct PlatformSwitches {
    std::string clock;
    bool offline = false;
    bool online = false;
    std::string ads;
};

// Compares with the names AdvertStandIn itself gives its modes, so the spelling is kept in one
// place. A new mode has to be added to this list, and to the help and error texts, before --ads
// accepts it.
std::optional<engine::AdvertStandIn::Mode> AdvertMode(std::string_view name) {
    using Mode = engine::AdvertStandIn::Mode;
    for (Mode mode : {Mode::ok, Mode::none, Mode::fail, Mode::late})
        if (name == engine::AdvertStandIn::Name(mode)) return mode;
    return std::nullopt;
}

// CLI11 keeps references to the fields of `s`, so the struct must outlive the parse.
void AddPlatformSwitches(CLI::App& cli, PlatformSwitches& s) {
    cli.add_option("--clock", s.clock,
                   "Start the wall clock at this date-time (2026-12-24T10:00:00, with Z or +hh:mm "
                   "for a zone) and run it with game time")
        ->type_name("ISO8601");
    cli.add_flag("--offline", s.offline, "Treat the internet as unreachable");
    cli.add_flag("--online", s.online, "Treat the internet as reachable");
    cli.add_option("--ads", s.ads,
                   "Adverts: ok (all there and paid, the default), none (no video, no "
                   "interstitial), fail (shows fail) or late (a video's reward after its close)")
        ->type_name("MODE");
}

// Returns the one-line message for a bad value, empty when the switches are good.
std::string ApplyPlatformSwitches(const CLI::App& cli, const PlatformSwitches& s, AppOptions& o) {
    // Checked first, so the two assignments below can never both run.
    if (s.offline && s.online) return "motoway: --offline and --online exclude each other";
    if (s.offline) o.reachability = engine::NetworkReachability::NotReachable;
    if (s.online) o.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // Asks whether the switch was given, not whether its text is empty: --ads '' gets the error
    // message instead of quietly meaning the default.
    if (cli.count("--ads")) {
        const auto mode = AdvertMode(s.ads);
        if (!mode) return "motoway: --ads: expected ok, none, fail or late, got '" + s.ads + "'";
        o.ads = *mode;
    }
    if (cli.count("--clock")) {
        // An unreadable date leaves `o.clock` unset, which would otherwise mean the system clock;
        // the check below turns that into an error.
        o.clock = engine::ParseIsoDateTime(s.clock);
        if (!o.clock)
            return "motoway: --clock: expected a date-time like 2026-12-24T10:00:00, "
                   "2026-12-24T10:00:00Z or 2026-12-24T10:00:00+02:00, got '" +
                   s.clock + "'";
    }
    return {};
}

struct TelemetrySwitches {
    std::string logServer;
    bool off = false;
};

void AddTelemetrySwitches(CLI::App& cli, TelemetrySwitches& s) {
    cli.add_option("--log-server", s.logServer,
                   "Send the log server's documents to URL (https, or http on this machine; the "
                   "path ends in /event/)")
        ->type_name("URL");
    cli.add_flag(
        "--no-telemetry", s.off,
        "Report nothing: no log server, no attribution file (also MOTOWAY_NO_TELEMETRY=1)");
}

// Returns a one-line message for a bad address, or an empty string. Must run before
// ApplyPlaySwitches: it assigns `o.telemetry` outright and would undo the false that --autoplay
// sets.
std::string ApplyTelemetrySwitches(const CLI::App& cli, const TelemetrySwitches& s,
                                   const DefaultPaths& defaults, AppOptions& o) {
    // The environment and the switch can each turn reports off, and neither can turn them back on
    // against the other.
    o.telemetry = defaults.telemetry && !s.off;
    if (cli.count("--log-server")) {
        if (auto problem = LogServerUrlProblem(s.logServer))
            return "motoway: --log-server: " + *problem + ", got '" + s.logServer + "'";
        o.logServerUrl = s.logServer;
    }
    return {};
}

// The level stays text here, so that ApplyPlaySwitches can apply the strict number form and quote
// what was typed.
struct PlaySwitches {
    bool autoplay = false;
    bool autoplayDouble = false;
    std::string level;
    std::string bike;
};

void AddPlaySwitches(CLI::App& cli, PlaySwitches& s) {
    cli.add_flag("--autoplay", s.autoplay,
                 "A bot plays the race (reporting nothing); the run ends when the race has ended");
    cli.add_flag("--autoplay-double", s.autoplayDouble,
                 "The bot watches the video that doubles its reward (it takes the single reward "
                 "when none pays)");
    cli.add_option("--level", s.level,
                   "Play level N (from 1) on a data folder of the run's own, made and removed by "
                   "it, whose save has cleared the levels before N")
        ->type_name("N");
    cli.add_option("--bike", s.bike,
                   "With --level: the bike (its Id in the bike table) that save owns and rides")
        ->type_name("ID");
}

// Returns the one-line message for a bad combination or value, empty when the switches are good.
std::string ApplyPlaySwitches(const CLI::App& cli, const PlaySwitches& s, AppOptions& o) {
    // CLI11 writes --script straight into `o`, so it is already there when this runs after the
    // parse.
    if (s.autoplay && o.script)
        return "motoway: --autoplay and --script exclude each other (a script hands the game to "
               "the bot with an 'autoplay' line)";
    o.autoplay = s.autoplay;
    o.autoplayDouble = s.autoplayDouble;
    // A bot's race is no player's: nothing of it is reported.
    if (s.autoplay) o.telemetry = false;
    if (cli.count("--level")) {
        // The level's save is made for the run; a folder of the player's must never get it.
        if (cli.count("--data-dir"))
            return "motoway: --level plays on a data folder of its own; leave out --data-dir";
        // Level 0 stands for no parsed value and fails the lower bound. "+3" gives 3; "1e2" is
        // refused for its exponent and "1001" for being above kMaxLevel.
        int level = 0;
        const std::string_view digits = WithoutPlus(s.level);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        bool whole = false;
        if (!IsPlainDecimal(s.level, whole) || !whole || ec != std::errc{} ||
            ptr != digits.data() + digits.size() || level < 1 || level > kMaxLevel)
            return "motoway: --level: expected a level from 1 to " + std::to_string(kMaxLevel) +
                   ", got '" + s.level + "'";
        o.level = level;
    }
    if (cli.count("--bike")) {
        // Relies on the --level block above having run: `o.level` is set only once that value has
        // proved good.
        if (!o.level)
            return "motoway: --bike needs --level: it chooses the bike of the level's own save";
        if (s.bike.empty()) return "motoway: --bike: expected the Id of a bike, got ''";
        o.bike = s.bike;
    }
    return {};
}

} // namespace

// Lets the engine judge the scheme and host first and passes its reason on; the ending is checked
// here.
std::optional<std::string> LogServerUrlProblem(std::string_view url) {
    std::string why;
    if (!engine::IsAllowedHttpAddress(url, &why)) return why;
    constexpr std::string_view kPath = "/event/";
    const std::size_t schemeEnd = url.find("://");
    const std::size_t pathStart = url.find('/', schemeEnd + 3);
    if (pathStart == std::string_view::npos || url.size() < kPath.size() ||
        url.substr(url.size() - kPath.size()) != kPath || url.find_first_of("?#") != url.npos)
        return std::string("the address must end in ") + std::string(kPath);
    return std::nullopt;
}

// Any text other than "0" counts, so "1" turns reports off and so does "false". Null, the unset
// variable, leaves them on.
bool TelemetryOffInEnvironment(const char* value) {
    return value && *value && std::string_view(value) != "0";
}

std::string_view Version() {
    return generated::kVersion;
}

// An empty XDG_DATA_HOME counts as unset. With `home` null or empty the result is the relative
// path `.local/share/motoway`.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "motoway";
    return std::filesystem::path(home ? home : "") / ".local" / "share" / "motoway";
}

// The folder test is passed in, so the choice can be tried without a disk. For /usr/bin with no
// assets beside it, `/usr/bin/../share/motoway` is tidied to `/usr/share/motoway`; that works on
// the text alone and follows no symbolic links.
std::filesystem::path
DefaultAssetsDir(const std::filesystem::path& exeFolder,
                 const std::function<bool(const std::filesystem::path&)>& isFolder) {
    const std::filesystem::path beside = exeFolder / "assets";
    if (isFolder(beside)) return beside;
    return (exeFolder / ".." / "share" / "motoway").lexically_normal();
}

// Gathers what the pure functions above need: environment variables, the user's home and the
// executable's folder.
DefaultPaths SystemDefaultPaths(std::string_view argv0) {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back on the user database. The text belongs to the C library
    // and a later lookup may overwrite it, so it is used up before this function returns.
    if (!home || !*home)
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;

    std::error_code ec;
    // The kernel's link names the running executable even when it was started through PATH or a
    // symbolic link, where argv0 would mislead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without /proc, argv0 is taken relative to the current folder.
    if (ec) exe = std::filesystem::absolute(std::filesystem::path(argv0), ec);
    // The overload with an error code makes an unreadable folder count as absent instead of
    // throwing.
    const auto isFolder = [](const std::filesystem::path& p) {
        std::error_code ignored;
        return std::filesystem::is_directory(p, ignored);
    };
    return {DefaultDataDir(std::getenv("XDG_DATA_HOME"), home),
            DefaultAssetsDir(exe.parent_path(), isFolder),
            !TelemetryOffInEnvironment(std::getenv("MOTOWAY_NO_TELEMETRY"))};
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const DefaultPaths& defaults) {
    ParsedCommandLine result;
    AppOptions o;
    // Defaults go in before the parse, since CLI11 leaves the field of a switch that was not given
    // alone.
    o.dataDir = defaults.dataDir;
    o.assetsDir = defaults.assetsDir;
    o.scene = std::string(content::kFirstScene);
    o.logServerUrl = std::string(motoway::build_settings::kLogServerUrl);

    CLI::App cli{"Motoway: ride the highway, weave through the traffic, beat the clock.",
                 "motoway"};
    cli.set_version_flag("--version", "motoway " + std::string(Version()),
                         "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window, sound or real time");
    cli.add_option("--frames", o.frames, "Stop after N frames")
        ->type_name("N")
        ->check(WholeNumber());
    cli.add_option("--seconds", o.seconds,
                   "Stop at the first frame whose game time reaches S (scaled seconds)")
        ->type_name("S")
        ->check(Seconds(true));
    cli.add_option("--dt", o.dt,
                   "Fixed frame time in seconds (headless default 1/60; window default real time)")
        ->type_name("S")
        ->check(Seconds(false));
    // Taken as text: CLI11 reads unsigned numbers with strtoull, which wraps "-3" round to a
    // huge seed instead of refusing it.
    std::string seed;
    cli.add_option("--seed", seed,
                   "Seed for the game's random numbers (default: a new one each run)")
        ->type_name("N");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for saves (default " + defaults.dataDir.string() + ")")
        ->type_name("DIR");
    cli.add_option("--assets", o.assetsDir,
                   "Folder with the game's content (default " + defaults.assetsDir.string() + ")")
        ->type_name("DIR");
    std::string size;
    cli.add_option("--size", size, "Window (or virtual screen) size in pixels (default 1920x1080)")
        ->type_name("WxH");
    // The help text quotes `o.scene` while it still holds the default, so the default must be set
    // before this line.
    cli.add_option("--scene", o.scene, "Start in this scene (default " + o.scene + ")")
        ->type_name("NAME");
    cli.add_option("--script", o.script, "Play the automation script in FILE")->type_name("FILE");
    cli.add_option("--dump", o.dump, "Write the game's state as JSON to FILE at exit")
        ->type_name("FILE");

    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the window to FILE (window build, also offscreen)")
        ->type_name("FILE");
    cli.add_option("--screenshot-at", o.screenshotAt,
                   "Game time of the screenshot in scaled seconds (default: the first frame)")
        ->type_name("S")
        ->check(Seconds(true));
    // `excludes` looks the other switch up by name, so --screenshot-at has to be registered first.
    cli.add_option("--screenshot-frame", o.screenshotFrame,
                   "Take the screenshot after frame N instead (frames go on while the game's "
                   "time stands still, under a time-out or an advert)")
        ->type_name("N")
        ->check(WholeNumber())
        ->excludes("--screenshot-at");
    // These structs live in this function's scope because the parse writes into them and the Apply
    // functions read them after it.
    PlatformSwitches platformSwitches;
    AddPlatformSwitches(cli, platformSwitches);
    TelemetrySwitches telemetrySwitches;
    AddTelemetrySwitches(cli, telemetrySwitches);
    PlaySwitches playSwitches;
    AddPlaySwitches(cli, playSwitches);
    cli.add_option("URI", o.link, "A motoway:// link to open (desktops pass the one clicked)")
        ->type_name("");

    // Only borrows the strings' characters: `args` must stay unchanged until the parse is over.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    try {
        // Help and version requests arrive as exceptions too, and derive from ParseError, so their
        // handlers must come before the general one or they would end as errors with code 2.
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        result.out = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.out = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.error = "motoway: " + OneLine(e.what()) + " (see --help)";
        return result;
    }

    if (cli.count("--seed")) {
        std::uint64_t v = 0;
        bool whole = false;
        const std::string_view digits = WithoutPlus(seed);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // Parsing into an unsigned type makes from_chars refuse "-3", and a number above the
        // 64-bit maximum comes back as a range error.
        if (!IsPlainDecimal(seed, whole) || !whole || ec != std::errc{} ||
            ptr != digits.data() + digits.size()) {
            result.exitCode = 2;
            result.error =
                "motoway: --seed: expected a whole number from 0 to 18446744073709551615, got '" +
                seed + "'";
            return result;
        }
        o.seed = v;
    }
    if (cli.count("--size")) {
        // Splits at the first 'x': "1280x720" gives 1280 and 720. In "1280x720x2" the second part
        // is "720x2", which ParseSide refuses; without an 'x' both sides stay empty.
        const auto x = size.find('x');
        std::optional<int> w, h;
        if (x != std::string::npos) {
            w = ParseSide(std::string_view(size).substr(0, x));
            h = ParseSide(std::string_view(size).substr(x + 1));
        }
        if (!w || !h) {
            result.exitCode = 2;
            result.error = "motoway: --size: expected WIDTHxHEIGHT with sides from 1 to " +
                           std::to_string(kMaxWindowSide) + ", like 1280x720, got '" + size + "'";
            return result;
        }
        o.width = *w;
        o.height = *h;
    }
    if (std::string error = ApplyPlatformSwitches(cli, platformSwitches, o); !error.empty()) {
        result.exitCode = 2;
        result.error = std::move(error);
        return result;
    }
    if (std::string error = ApplyTelemetrySwitches(cli, telemetrySwitches, defaults, o);
        !error.empty()) {
        result.exitCode = 2;
        result.error = std::move(error);
        return result;
    }
    if (std::string error = ApplyPlaySwitches(cli, playSwitches, o); !error.empty()) {
        result.exitCode = 2;
        result.error = std::move(error);
        return result;
    }
    // The one place that sets the options, so each earlier return tells the caller not to start
    // the game.
    result.options = std::move(o);
    return result;
}

} // namespace app
