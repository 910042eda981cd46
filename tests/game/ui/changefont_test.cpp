// The font aid: one font for every text widget of a hierarchy, taken from the cs beside it.
#include "game/ui/changefont.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/cs.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class ChangefontTest : public testing_support::HeadlessFixture {};

// The tree is top over a and plain, with a1 under a and b under plain. Only top, a1 and b carry a
// Text, so the walk has to pass through objects that have none to reach the lower two.
TEST_F(ChangefontTest, AddingItGivesEveryTextBelowTheFontDepthFirstLoggingEachName) {
    engine::GameObject& top = engine().CreateGameObject<engine::RectTransform>("top");
    engine::GameObject& a = engine().CreateGameObject<engine::RectTransform>("a", &top.transform());
    engine::GameObject& a1 = engine().CreateGameObject<engine::RectTransform>("a1", &a.transform());
    engine::GameObject& plain =
        engine().CreateGameObject<engine::RectTransform>("plain", &top.transform());
    engine::GameObject& b =
        engine().CreateGameObject<engine::RectTransform>("b", &plain.transform());
    for (engine::GameObject* obj : {&top, &a1, &b})
        obj->AddComponent<engine::Text>();
    // The font is chosen before changefont is added, because the texts are checked straight after
    // AddComponent with no frame run in between.
    top.AddComponent<cs>().font = engine::TextLanguage::Japanese;

    // Capturing starts after the tree is built, so the log holds what adding changefont writes.
    engine::LogCapture log;
    top.AddComponent<changefont>();
    for (engine::GameObject* obj : {&top, &a1, &b})
        EXPECT_EQ(obj->GetComponent<engine::Text>()->language(), engine::TextLanguage::Japanese)
            << obj->name();
    std::vector<std::string> logged;
    for (const auto& line : log.lines())
        logged.push_back(line.text);
    // The whole list is compared: each text's object is logged once, and a and plain, which have
    // no text, are not logged.
    EXPECT_EQ(logged, (std::vector<std::string>{"top", "a1", "b"}));
}

} // namespace
} // namespace motoway
