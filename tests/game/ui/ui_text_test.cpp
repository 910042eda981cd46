// Localised labels: the text of their id in the player's language, the root's registry, and
// what a language change reaches.
#include "game/ui/ui_text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/language_data.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_bullerframe.h"
#include "tests/game/race/interface_fixture.h"

namespace motoway {
namespace {

class UITextTest : public testing_support::InterfaceFixture {
protected:
    /// A label with id `id` made in a running frame loop, started by the next frame.
    UI_text& StartedLabel(const std::string& name, const std::string& id) {
        engine::GameObject& obj = engine().CreateGameObject<engine::RectTransform>(name);
        obj.SetActive(false);
        obj.AddComponent<engine::Text>().setText("as drawn");
        UI_text& label = obj.AddComponent<UI_text>();
        label.set_texid(id); // before creation: no widget yet, so nothing shows
        obj.SetActive(true);
        Frame();
        return label;
    }
};

TEST_F(UITextTest, AStartedLabelShowsItsTextInThePlayersLanguageAndRegistersWithTheRoot) {
    game_data& data = StartGame();
    data.userdata.language = language_code::kGerman;
    BuildRoot();
    const std::size_t before = core->labels().size();
    UI_text& play = StartedLabel("play", "1001");
    EXPECT_EQ(play.tex->text(), "SPIELEN");
    EXPECT_EQ(play.tex->language(), engine::TextLanguage::German);
    ASSERT_EQ(core->labels().size(), before + 1);
    EXPECT_EQ(core->labels().back().tex.get(), &play);
    EXPECT_EQ(core->labels().back().texid, "1001");
}

TEST_F(UITextTest, SettingAnIdShowsItAtOnceTwiceAlikeAndAnEmptyIdKeepsTheText) {
    StartGame();
    BuildRoot();
    UI_text& label = StartedLabel("label", "1035");
    label.set_texid("1047");
    EXPECT_EQ(label.tex->text(), "Not enough money");
    label.set_texid("1047");
    EXPECT_EQ(label.tex->text(), "Not enough money");
    label.set_texid("");
    EXPECT_EQ(label.tex->text(), "Not enough money");
    EXPECT_EQ(label.texid(), "");
}

TEST_F(UITextTest, ALanguageChangeReachesNewPopUpsButNotLabelsThatHaveStarted) {
    game_data& data = StartGame();
    data.userdata.money_ = 0;
    BuildRoot();
    UI_text& menuLabel = StartedLabel("menu", "1001");
    ASSERT_EQ(menuLabel.tex->text(), "PLAY");

    data.userdata.language = language_code::kGerman;
    Frame();
    EXPECT_EQ(menuLabel.tex->text(), "PLAY");
    ASSERT_FALSE(core->buycar("3", false)); // opens the not-enough-money pop-up
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Shown(Popups()[0]->headtex), "Zu wenig Geld");
    EXPECT_EQ(Shown(Popups()[0]->buttontex), "GUT");
}

} // namespace
} // namespace motoway
