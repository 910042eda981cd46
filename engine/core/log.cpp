/*
 * Sends log lines to a coloured stderr console and to registered sinks. Write filters and prints
 * under one process-wide mutex, then calls copies of the sinks with the mutex released. The
 * setters and sink registration take the same mutex. LogCapture is such a sink: it registers
 * itself on construction, gathers lines and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

// The logging facility is process-wide by nature (like spdlog itself); it holds no game state.
struct LogState {
    std::mutex mutex;
    bool debugEnabled = true;
    bool consoleEnabled = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "motoway", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%l] %v");
        // A new spdlog logger starts at info level, which would drop debug lines; debugEnabled
        // does the filtering instead.
        console->set_level(spdlog::level::debug);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Returns before the sinks are copied, so a disabled debug line reaches no capture either.
        if (level == LogLevel::Debug && !s.debugEnabled) return;
        if (s.consoleEnabled) {
            switch (level) {
            // The message goes in as an argument, not as the format, so braces in it are printed
            // as they are.
            case LogLevel::Debug: s.console->debug("{}", message); break;
            case LogLevel::Warning: s.console->warn("{}", message); break;
            case LogLevel::Error: s.console->error("{}", message); break;
            }
        }
        // Copied because the mutex is not recursive: a sink that logs or adds a sink would
        // deadlock if called under it.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, message);
}

void SetDebugEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().debugEnabled = on;
}

bool DebugEnabled() {
    std::lock_guard lock(State().mutex);
    return State().debugEnabled;
}

void SetConsoleEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = on;
}

int AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up and are not handed out again on removal, so removing an old id cannot hit a
    // newer sink.
    int id = State().nextSinkId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [id](const auto& p) { return p.first == id; }),
                sinks.end());
}

} // namespace Log

LogCapture::LogCapture()
    : m_id(Log::AddSink([this](LogLevel level, std::string_view text) {
          m_lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(m_id); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

} // namespace engine
