#pragma once
// The command line: what a run of `motoway` does. Parsing is pure (arguments and default paths
// in, options or a message out) so tests need no process and no environment.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/iso_date_time.h"
#include "engine/platform/network_reachability.h"
#include "engine/sdk/advert_stand_in.h"

namespace app {

/// "0.1.0": the CMake project version.
std::string_view Version();

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;    ///< stop after this many frames
    std::optional<double> seconds; ///< stop at the first frame whose scaled time reaches this
    std::optional<double>
        dt; ///< fixed frame time in seconds; unset: 1/60 headless, real time in the window
    std::optional<std::uint64_t> seed; ///< unset: a fresh seed each run
    std::filesystem::path dataDir;     ///< saves; created at start
    std::filesystem::path assetsDir;
    int width = 1920; ///< screen pixels
    int height = 1080;
    std::string scene; ///< the scene to start in
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot; ///< PNG of the window at screenshotAt
    double screenshotAt = 0.0;                       ///< scaled seconds; 0 = the first frame
    std::optional<long> screenshotFrame;             ///< instead: after this frame (from 1)
    /// The wall clock's start (--clock); it then runs with unscaled game time. Unset: the system
    /// clock.
    std::optional<engine::IsoDateTime> clock;
    /// Forced by --offline or --online; unset: the system's routes tell.
    std::optional<engine::NetworkReachability> reachability;
    /// How the advert stand-in behaves (--ads): every advert paid by default.
    engine::AdvertStandIn::Mode ads = engine::AdvertStandIn::Mode::ok;
    /// Reports go out (log server and attribution file); off with --no-telemetry.
    bool telemetry = true;
    /// Where the log server's documents go: the build's address unless --log-server says.
    std::string logServerUrl;
    /// The one positional argument: a deep link the desktop opened us with, checked by the
    /// deep-link plug-in, not here.
    std::optional<std::string> link;
    /// A bot plays the race (--autoplay); the run ends once the race has ended. Never reports.
    bool autoplay = false;
    /// The bot doubles its results money by watching the video (--autoplay-double), falling back
    /// to taking it when no video pays.
    bool autoplayDouble = false;
    /// --level N (1-based): the run plays on a data folder of its own, made and removed by the
    /// run, whose save has cleared the levels before N. Unset: the player's own save.
    std::optional<int> level;
    /// --bike ID (with --level): the bike that save owns and rides; unset: the starter bike.
    std::optional<std::string> bike;
};

/// The highest level --level takes: as many as the level select offers.
inline constexpr int kMaxLevel = 1000;

/// What the environment sets before the command line has its say.
struct DefaultPaths {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    bool telemetry = true; ///< false when MOTOWAY_NO_TELEMETRY asks for no reports
};

/// `$XDG_DATA_HOME/motoway` when that is set to an absolute path, else
/// `$HOME/.local/share/motoway`. Either argument may be null (unset).
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);
/// `assets` beside the executable in `exeFolder` when `isFolder` says it is there (a build
/// tree), else `<exeFolder>/../share/motoway` (an installed game).
std::filesystem::path
DefaultAssetsDir(const std::filesystem::path& exeFolder,
                 const std::function<bool(const std::filesystem::path&)>& isFolder);
/// The defaults for this process: its environment, and the assets of its executable.
DefaultPaths SystemDefaultPaths(std::string_view argv0);

/// What is wrong with `url` as a log server address (https, or http to this machine, with a
/// path ending in "/event/"), or nothing.
std::optional<std::string> LogServerUrlProblem(std::string_view url);
/// MOTOWAY_NO_TELEMETRY's value turns reports off: set, not empty and not "0".
bool TelemetryOffInEnvironment(const char* value);

struct ParsedCommandLine {
    std::optional<AppOptions> options; ///< set when the game should run
    int exitCode = 0;  ///< when it should not: 0 after --help/--version, 2 on a bad command line
    std::string out;   ///< text for stdout (help, version)
    std::string error; ///< one line for stderr, no trailing newline
};

/// `args[0]` is the program name, as in argv.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const DefaultPaths& defaults);

} // namespace app
