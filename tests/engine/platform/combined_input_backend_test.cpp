// Several input sources at once: every source is pumped, and their app events reach the app
// together, source by source.
#include "engine/platform/combined_input_backend.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/automation_script.h"
#include "engine/platform/scripted_input_backend.h"

namespace engine {
namespace {

std::unique_ptr<ScriptedInputBackend> Script(const char* text) {
    return std::make_unique<ScriptedInputBackend>(ParseAutomationScript(text).actions, "s");
}

TEST(CombinedInputBackend, HandsOnTheAppEventsOfEverySourceInTheOrderTheyWereAdded) {
    CombinedInputBackend combined;
    combined.Add(Script("f1 app pause\nf1 app resume"));
    combined.Add(Script("f1 app blur\nf2 quit"));
    Input input;
    combined.Pump(input, 0.0, 1);
    std::vector<AppEvent::Kind> kinds;
    for (const AppEvent& e : combined.TakeAppEvents())
        kinds.push_back(e.kind);
    using K = AppEvent::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Paused, K::Resumed, K::FocusLost}));
    EXPECT_TRUE(combined.TakeAppEvents().empty());
    EXPECT_FALSE(combined.quitRequested());
    combined.Pump(input, 0.0, 2);
    EXPECT_TRUE(combined.quitRequested());
}

} // namespace
} // namespace engine
