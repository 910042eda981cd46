#pragma once
// Automation scripts: timed pointer, key and click events, one per line, that drive the game the
// way a player would (tests, recorded demos, `--script`). Parsing is a pure function so a script
// can be checked before the game starts and tested without files.
//
//   # comment                      blank lines and lines starting with '#' are skipped
//   1.5 pointer down 960 540       at 1.5 s of unscaled time; screen pixels, origin bottom-left
//   f30 key down left shift        in frame 30; the key name is the rest of the line
//   2   click Canvas/Menu/Play     press and release at the centre of a UI object
//   2.5 text Canvas/Name "A \"B\""  click the input field, then type A "B" into it as text
//                                  input (inside the quotes \" is a quote, \\ a backslash)
//   3   app pause                  the app goes to the background (also resume, blur, focus)
//   4   autoplay                   the bot plays until the race has ended; later lines wait
//   10  quit
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/input.h"

namespace engine {

/// When a script line comes due: seconds of unscaled time, or a frame number (the first frame
/// the engine runs is frame 1; f0 and f1 both mean the first frame).
struct ScriptStamp {
    enum class Kind { Seconds, Frame };
    Kind kind = Kind::Seconds;
    double seconds = 0.0;
    long frame = 0;
};

struct ScriptAction {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Click,
        Text,
        AppPause,
        AppResume,
        AppBlur,
        AppFocus,
        Dump,
        Autoplay,
        Quit
    };
    int line = 0; ///< 1-based line in the script text, for messages
    ScriptStamp stamp;
    Kind kind = Kind::Quit;
    glm::vec2 position{0.f}; ///< pointer actions: screen pixels, origin bottom-left, y up
    Key key = Key::Unknown;  ///< key actions
    std::string
        path; ///< click, text: the UI object's path, e.g. "Canvas/Menu/Play"; dump: the file
    std::string text; ///< text: what is typed, escapes resolved (\" and \\ inside the quotes)
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ScriptParseResult {
    std::vector<ScriptAction> actions; ///< in file order; empty when there is an error
    std::optional<ScriptError> error;  ///< the first bad line
    bool ok() const { return !error.has_value(); }
};

/// True when some line hands the game to the bot.
bool HandsOverToAutoplay(const std::vector<ScriptAction>& actions);

/// Parses a whole script. Stops at the first bad line.
ScriptParseResult ParseAutomationScript(std::string_view text);

/// "SOURCE:LINE: message", the form compilers use, so editors can jump to the line.
std::string FormatScriptError(std::string_view source, const ScriptError& error);

} // namespace engine
