#pragma once
// Plays an automation script into Input: each line's events are pushed in the frame its stamp
// comes due, in file order. Used by `--script` and by tests in place of the SDL backend.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/automation_script.h"
#include "engine/platform/input.h"

namespace engine {

/// A source that takes the game over from a script for a while (`autoplay` lines): pumped in the
/// script's place each frame until it says it has finished.
class InputHandOver : public InputBackend {
public:
    virtual bool finished() const = 0;
};

class ScriptedInputBackend : public InputBackend {
public:
    /// Finds where a UI object sits on screen: the centre of its rectangle in screen pixels
    /// (origin bottom-left), or nothing when the path names no visible object.
    using ClickResolver = std::function<std::optional<glm::vec2>(std::string_view path)>;

    /// `source` names the script in run-time messages ("FILE:LINE: ...").
    ScriptedInputBackend(std::vector<ScriptAction> actions, std::string source);

    /// Installed by the UI once it exists; until then clicks (and text lines) are reported and
    /// skipped.
    void SetClickResolver(ClickResolver resolver) { m_resolver = std::move(resolver); }

    /// Makes whoever plays from an `autoplay` line; the engine knows no bot, so the app sets
    /// it. Without one those lines are reported and skipped.
    using HandOverMaker = std::function<std::unique_ptr<InputHandOver>()>;
    void SetAutoplayHandler(HandOverMaker make) { m_makeHandOver = std::move(make); }

    void Pump(Input& input, double unscaledTime, long frame) override;
    bool quitRequested() const override { return m_quit; }
    /// The `app pause/resume/blur/focus` lines played since the last call, as the window
    /// system would report them: Paused, Resumed, FocusLost, FocusGained.
    std::vector<AppEvent> TakeAppEvents() override;

    /// The files `dump` lines asked for since the last call, oldest first (the app writes them
    /// after the frame).
    std::vector<std::string> TakeDumpRequests() { return std::exchange(m_dumps, {}); }

    /// True once every line has been played (or the script said quit).
    bool finished() const {
        return m_quit || (m_next == m_actions.size() && !m_pendingRelease && !m_handOver);
    }

private:
    bool Due(const ScriptStamp& stamp, double unscaledTime, long frame) const;
    /// Plays one line; returns false when the lines after it must wait for the next frame.
    bool Play(const ScriptAction& action, Input& input);
    /// Presses at the object `action.path` names; its release (and `typed`, as text input,
    /// after it) goes out next frame. False when nothing could be pressed.
    bool PressAt(const ScriptAction& action, Input& input, std::string typed);
    /// Lets the source an `autoplay` line made play this frame; true once it has finished (or
    /// there is none) and the lines below may go on.
    bool PumpHandOver(Input& input, double unscaledTime, long frame);

    std::vector<ScriptAction> m_actions;
    std::string m_source;
    ClickResolver m_resolver;
    HandOverMaker m_makeHandOver;
    std::unique_ptr<InputHandOver> m_handOver; ///< playing in the script's place
    std::vector<AppEvent> m_appEvents;
    std::size_t m_next = 0;
    std::optional<glm::vec2>
        m_pendingRelease;      ///< a click's release, sent the frame after its press
    std::string m_pendingText; ///< typed after that release (text lines)
    bool m_quit = false;
    std::vector<std::string> m_dumps;
};

} // namespace engine
