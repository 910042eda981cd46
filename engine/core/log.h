#pragma once
// The game's three logs (debug, warning, error) on spdlog. The debug log can be switched off at
// run time; warnings and errors always go out. Tests attach a capture sink to read what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Switches the debug log on or off (on by default).
void SetDebugEnabled(bool on);
bool DebugEnabled();
/// Silences console output (the capture sinks still hear everything); used by tests.
void SetConsoleEnabled(bool on);

using Sink = std::function<void(LogLevel, std::string_view)>;
/// Adds a listener that hears every line written while it is attached; returns its id.
int AddSink(Sink sink);
void RemoveSink(int id);

} // namespace Log

/// Collects log lines for as long as it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    /// True when some line of `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    int m_id;
    std::vector<Line> m_lines;
};

} // namespace engine
