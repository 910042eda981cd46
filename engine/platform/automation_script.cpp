/*
 * Turns the text of an automation script into a list of stamped actions, or into one error that
 * names the line at fault. ParseAutomationScript cuts the text into lines and skips blanks and
 * comments, LineParser reads the stamp, the action and its arguments, and the stamp is then
 * checked against earlier ones. Parsing stops at the first error and drops the actions read so
 * far, so a caller gets a whole script or none of it. The helpers work on views into the caller's
 * text; paths and typed text are copied into the action.
 */
#include "engine/platform/automation_script.h"

#include <charconv>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace engine {

namespace {

constexpr std::string_view kSpace = " \t";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    // Text made only of blanks has no first or last character to cut at, so it ends up empty.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

/// Splits off the first word; `rest` keeps everything after it, trimmed.
std::string_view NextWord(std::string_view& rest) {
    // An empty result means no word was left, which is how callers notice a missing argument. From
    // "down 10 20" this returns "down" and leaves "10 20".
    rest = Trim(rest);
    const auto end = rest.find_first_of(kSpace);
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// The number must fill the whole word, so "1.5s" is refused. from_chars does not depend on the
// locale and takes no leading plus; it does accept "inf" and "nan", hence the finite check.
std::optional<double> ParseFiniteNumber(std::string_view s) {
    double v = 0.0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole numbers from 0 up: "30" passes, while "3.5", "-1" and a value too large for long are
// refused.
std::optional<long> ParseCount(std::string_view s) {
    long v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc{} || ptr != end || v < 0) return std::nullopt;
    return v;
}

// Writes a stamp the way a script spells it, such as f30 or 1.5, for use in error messages.
std::string Describe(const ScriptStamp& s) {
    return s.kind == ScriptStamp::Kind::Frame ? fmt::format("f{}", s.frame)
                                              : fmt::format("{}", s.seconds);
}

// Reads one trimmed line that is neither blank nor a comment. The methods return nullopt on
// success and an error otherwise; after an error `out` may be partly filled and must not be used.
class LineParser {
public:
    explicit LineParser(int line) : m_line(line) {}

    std::optional<ScriptError> Parse(std::string_view text, ScriptAction& out) {
        out.line = m_line;
        std::string_view rest = text;
        const std::string_view stampWord = NextWord(rest);
        if (auto error = ParseStamp(stampWord, out.stamp)) return error;

        const std::string_view action = NextWord(rest);
        if (action.empty()) return Fail("a time stamp needs an action after it");
        if (action == "pointer") return ParsePointer(rest, out);
        if (action == "key") return ParseKey(rest, out);
        if (action == "click") {
            // The path is the whole rest of the line, so names with spaces need no quotes: "1.5
            // click Menu/Play Button" works. The dump file below is read the same way.
            if (rest.empty()) return Fail("click needs the path of a UI object");
            out.kind = ScriptAction::Kind::Click;
            out.path = std::string(rest);
            return std::nullopt;
        }
        if (action == "text") return ParseText(rest, out);
        if (action == "app") return ParseApp(rest, out);
        if (action == "dump") {
            if (rest.empty()) return Fail("dump needs the file to write the state to");
            out.kind = ScriptAction::Kind::Dump;
            out.path = std::string(rest);
            return std::nullopt;
        }
        if (action == "autoplay") {
            if (!rest.empty())
                return Fail(fmt::format("autoplay takes no arguments, got '{}'", rest));
            out.kind = ScriptAction::Kind::Autoplay;
            return std::nullopt;
        }
        if (action == "quit") {
            if (!rest.empty()) return Fail(fmt::format("quit takes no arguments, got '{}'", rest));
            out.kind = ScriptAction::Kind::Quit;
            return std::nullopt;
        }
        return Fail(fmt::format(
            "unknown action '{}' (expected pointer, key, click, text, app, dump, autoplay or quit)",
            action));
    }

private:
    std::optional<ScriptError> ParseStamp(std::string_view word, ScriptStamp& stamp) const {
        // A leading f commits the word to being a frame: "f30" is frame 30, while "f" or "f1.5"
        // drops through to the error at the end and is not tried as seconds.
        if (!word.empty() && word.front() == 'f') {
            if (auto frame = ParseCount(word.substr(1))) {
                stamp.kind = ScriptStamp::Kind::Frame;
                stamp.frame = *frame;
                return std::nullopt;
            }
        } else if (auto seconds = ParseFiniteNumber(word)) {
            // A negative time is a well-formed number, so it gets its own message instead of "bad
            // stamp".
            if (*seconds < 0.0) return Fail(fmt::format("time stamp '{}' is negative", word));
            stamp.kind = ScriptStamp::Kind::Seconds;
            stamp.seconds = *seconds;
            return std::nullopt;
        }
        return Fail(
            fmt::format("bad stamp '{}' (expected seconds like 1.5 or a frame like f30)", word));
    }

    std::optional<ScriptError> ParsePointer(std::string_view rest, ScriptAction& out) {
        const std::string_view verb = NextWord(rest);
        if (verb == "down")
            out.kind = ScriptAction::Kind::PointerDown;
        else if (verb == "move")
            out.kind = ScriptAction::Kind::PointerMove;
        else if (verb == "up")
            out.kind = ScriptAction::Kind::PointerUp;
        else if (verb.empty())
            return Fail("pointer needs down, move or up");
        else
            return Fail(
                fmt::format("unknown pointer action '{}' (expected down, move or up)", verb));

        const std::string_view xs = NextWord(rest);
        const std::string_view ys = NextWord(rest);
        // Checking y alone is enough: words are taken in order, so a missing x leaves y empty too.
        // The number of arguments is settled before their values are parsed.
        if (ys.empty()) return Fail(fmt::format("pointer {} needs an x and a y position", verb));
        if (!rest.empty())
            return Fail(fmt::format("pointer {} takes only x and y, got '{}' too", verb, rest));
        auto x = ParseFiniteNumber(xs);
        if (!x) return Fail(fmt::format("bad x position '{}'", xs));
        auto y = ParseFiniteNumber(ys);
        if (!y) return Fail(fmt::format("bad y position '{}'", ys));
        out.position = {static_cast<float>(*x), static_cast<float>(*y)};
        return std::nullopt;
    }

    std::optional<ScriptError> ParseKey(std::string_view rest, ScriptAction& out) {
        const std::string_view verb = NextWord(rest);
        if (verb == "down")
            out.kind = ScriptAction::Kind::KeyDown;
        else if (verb == "up")
            out.kind = ScriptAction::Kind::KeyUp;
        else if (verb.empty())
            return Fail("key needs down or up");
        else
            return Fail(fmt::format("unknown key action '{}' (expected down or up)", verb));

        // Key names may hold a space ("left shift"): the name is the rest of the line.
        if (rest.empty()) return Fail(fmt::format("key {} needs a key name", verb));
        // NextWord left the name trimmed at both ends, but spaces inside it are kept exactly as
        // written.
        out.key = KeyFromName(rest);
        if (out.key == Key::Unknown) return Fail(fmt::format("unknown key '{}'", rest));
        return std::nullopt;
    }

    /// PATH "TEXT": the path is everything before the opening quote (names may hold spaces).
    std::optional<ScriptError> ParseText(std::string_view rest, ScriptAction& out) {
        // The first quote ends the path, so a path cannot contain one itself. Without a quote the
        // whole rest counts as the path, which lets a missing path and a missing text be reported
        // separately.
        const auto open = rest.find('"');
        const std::string_view path = Trim(rest.substr(0, open));
        if (path.empty()) return Fail("text needs the path of an input field");
        if (open == std::string_view::npos)
            return Fail("text needs the text to type in double quotes after the path");
        out.kind = ScriptAction::Kind::Text;
        out.path = std::string(path);
        out.text.clear();
        // Copies characters up to the first quote that is not escaped. Nothing between the quotes
        // is trimmed, and an empty pair is accepted as empty text. Running off the end of the line
        // means the text was never closed.
        for (std::size_t i = open + 1; i < rest.size(); ++i) {
            const char c = rest[i];
            if (c == '"') {
                const std::string_view after = Trim(rest.substr(i + 1));
                if (!after.empty())
                    return Fail(
                        fmt::format("text takes nothing after its closing quote, got '{}'", after));
                return std::nullopt;
            }
            if (c == '\\') {
                // The null character stands for a backslash at the end of the line, so that case
                // fails the test below like other bad escapes.
                const char next = i + 1 < rest.size() ? rest[i + 1] : '\0';
                if (next != '"' && next != '\\')
                    return Fail(
                        fmt::format("bad escape '\\{}' in text (only \\\" and \\\\ are allowed)",
                                    next == '\0' ? std::string() : std::string(1, next)));
                out.text.push_back(next);
                // Steps over the escaped character as well; otherwise the quote in \" would be
                // seen again and close the text. The script text say \"hi\" therefore yields say
                // "hi".
                ++i;
                continue;
            }
            out.text.push_back(c);
        }
        return Fail("text has no closing quote");
    }

    std::optional<ScriptError> ParseApp(std::string_view rest, ScriptAction& out) {
        const std::string_view verb = NextWord(rest);
        if (verb == "pause")
            out.kind = ScriptAction::Kind::AppPause;
        else if (verb == "resume")
            out.kind = ScriptAction::Kind::AppResume;
        else if (verb == "blur")
            out.kind = ScriptAction::Kind::AppBlur;
        else if (verb == "focus")
            out.kind = ScriptAction::Kind::AppFocus;
        else if (verb.empty())
            return Fail("app needs pause, resume, blur or focus");
        else
            return Fail(fmt::format(
                "unknown app action '{}' (expected pause, resume, blur or focus)", verb));
        // A stray word is an error, not ignored, so a mistyped line does not pass unnoticed.
        if (!rest.empty())
            return Fail(fmt::format("app {} takes no arguments, got '{}'", verb, rest));
        return std::nullopt;
    }

    ScriptError MakeError(std::string message) const { return {m_line, std::move(message)}; }
    std::optional<ScriptError> Fail(std::string message) const {
        return MakeError(std::move(message));
    }

    int m_line;
};

} // namespace

// One autoplay action anywhere in the list is enough; an empty list gives false.
bool HandsOverToAutoplay(const std::vector<ScriptAction>& actions) {
    for (const ScriptAction& action : actions)
        if (action.kind == ScriptAction::Kind::Autoplay) return true;
    return false;
}

ScriptParseResult ParseAutomationScript(std::string_view text) {
    ScriptParseResult result;
    // Left in place, the mark would become part of the first line's stamp and make it unreadable.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3); // editors' UTF-8 mark

    // The latest stamp of each kind, empty until a line of that kind has been read.
    std::optional<ScriptStamp> lastSeconds, lastFrame;
    int lineNo = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++lineNo;
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline is still read, and a newline at the very end adds no extra
        // line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Trim only knows spaces and tabs, so the carriage return of a Windows line ending has to
        // go first.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        line = Trim(line);
        // A # starts a comment only as the first character of the trimmed line; later in a line it
        // is ordinary text, as in a path or quoted text.
        if (line.empty() || line.front() == '#') continue;

        ScriptAction action;
        if (auto error = LineParser(lineNo).Parse(line, action)) {
            result.actions.clear();
            result.error = std::move(error);
            return result;
        }

        // Each kind of stamp must run forward; the two kinds are not compared with each other
        // because how many frames make a second depends on the frame time.
        auto& last = action.stamp.kind == ScriptStamp::Kind::Frame ? lastFrame : lastSeconds;
        // Equal stamps are allowed and keep their order in the script. The sequence 1.0, f10, 2.0
        // passes, but 1.0, f10, 0.5 fails because 0.5 is compared with 1.0 and not with the frame
        // between them.
        if (last) {
            const bool backwards = action.stamp.kind == ScriptStamp::Kind::Frame
                                       ? action.stamp.frame < last->frame
                                       : action.stamp.seconds < last->seconds;
            if (backwards) {
                result.actions.clear();
                result.error = ScriptError{
                    lineNo,
                    fmt::format("stamp {} comes before the earlier {}; lines must be in time order",
                                Describe(action.stamp), Describe(*last))};
                return result;
            }
        }
        // The stamp is copied before the action is moved into the list.
        last = action.stamp;
        result.actions.push_back(std::move(action));
    }
    return result;
}

// Gives the usual source, line and message form, for example "demo.txt:3: text has no closing
// quote".
std::string FormatScriptError(std::string_view source, const ScriptError& error) {
    return fmt::format("{}:{}: {}", source, error.line, error.message);
}

} // namespace engine
