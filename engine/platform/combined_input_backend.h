#pragma once
// Several input sources at once: the window build with `--script` hears both the player (SDL)
// and the script. Sources are pumped in the order they were added.
#include <memory>
#include <vector>

#include "engine/platform/input.h"

namespace engine {

class CombinedInputBackend : public InputBackend {
public:
    /// Takes ownership; returns the source so the caller can keep a typed pointer to it.
    template <class T> T& Add(std::unique_ptr<T> source) {
        T& ref = *source;
        m_sources.push_back(std::move(source));
        return ref;
    }

    void Pump(Input& input, double unscaledTime, long frame) override;
    /// True as soon as any source wants the game to end.
    bool quitRequested() const override;
    /// Every source's app events, the sources in the order they were added.
    std::vector<AppEvent> TakeAppEvents() override;

private:
    std::vector<std::unique_ptr<InputBackend>> m_sources;
};

} // namespace engine
