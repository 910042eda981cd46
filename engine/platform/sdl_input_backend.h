#pragma once
// The window build's input: turns SDL events (mouse, touch, keyboard, game controllers) into
// Input events, and collects the window's focus, pause and size changes for the app to pass on
// between frames. SDL must be initialised by the window before events arrive.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/input.h"

union SDL_Event;

namespace engine {

class SdlInputBackend : public InputBackend {
public:
    /// The window's size in screen pixels, needed to turn SDL's top-left origin into ours.
    SdlInputBackend(int windowWidth, int windowHeight);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    /// Drains SDL's event queue.
    void Pump(Input& input, double unscaledTime, long frame) override;
    /// Translates one event (Pump calls it; tests feed made-up events).
    void HandleEvent(const SDL_Event& event, Input& input);
    /// True once the window was closed.
    bool quitRequested() const override { return m_quit; }

    /// The focus, pause and size changes since the last call, oldest first.
    std::vector<AppEvent> TakeAppEvents() override;
    int padCount() const;

    void StartTextInput(const TextInputArea& area) override;
    void StopTextInput() override;
    std::string ClipboardText() const override;

private:
    struct Pads;

    void Note(AppEvent e) { m_appEvents.push_back(e); }
    /// The pointer slot of a finger; the first finger down takes 0, the primary pointer.
    int FingerSlot(std::int64_t finger, bool allocate);

    std::unique_ptr<Pads> m_pads;
    int m_width, m_height;
    std::vector<std::optional<std::int64_t>> m_fingers; ///< index = pointer id
    std::vector<AppEvent> m_appEvents;
    bool m_focused = true;
    bool m_paused = false;
    bool m_quit = false;
};

} // namespace engine
