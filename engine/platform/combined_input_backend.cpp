/*
 * Pumps every source into the one Input in the order added, so a later source's events queue
 * behind an earlier one's; app events are joined source by source, not merged by time.
 */
#include "engine/platform/combined_input_backend.h"

#include <algorithm>

namespace engine {

void CombinedInputBackend::Pump(Input& input, double unscaledTime, long frame) {
    for (auto& s : m_sources)
        s->Pump(input, unscaledTime, frame);
}

bool CombinedInputBackend::quitRequested() const {
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [](const auto& s) { return s->quitRequested(); });
}

std::vector<AppEvent> CombinedInputBackend::TakeAppEvents() {
    std::vector<AppEvent> all;
    for (auto& s : m_sources) {
        std::vector<AppEvent> some = s->TakeAppEvents();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

} // namespace engine
