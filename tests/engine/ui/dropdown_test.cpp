/*
 * Opens a drop-down by pointer and by key, picks or abandons a row, and checks the value, the
 * caption, the calls made and the closed list. The fixture logs each onValueChanged call, so the
 * tests can tell a silent change from a notified one. Pointer tests work out where a row lies on
 * screen, either under the drop-down or inside a given container. Most of them go through Open
 * first and end with ExpectClosed.
 */
#include "engine/ui/dropdown.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// Keeps every value passed, in order, so a test sees both how often the handler ran and with what.
class IndexLog : public Component {
public:
    std::vector<int> values;
    void Changed(int v) { values.push_back(v); }
};

const std::vector<std::string> kLanguages = {"English",  "Deutsch", "Français", "Español",
                                             "Italiano", "Polski",  "Русский",  "日本語"};

/// A 300 x 40 drop-down at the centre of a 1920 x 1080 screen canvas (y 520 to 560) listing eight
/// languages; its own list hangs below it, 40 units a row.
class DropdownTest : public testing_support::WidgetFixture {
protected:
    DropdownTest() {
        RectTransform& rect =
            MakeRect("Language", &canvas->transform(), {.sizeDelta = {300.f, 40.f}});
        rect.gameObject().AddComponent<Image>();
        dropdown = &rect.gameObject().AddComponent<Dropdown>();
        RectTransform& label = MakeRect("Caption", &rect);
        caption = &label.gameObject().AddComponent<Text>();
        dropdown->setCaptionText(caption);
        dropdown->setOptions(kLanguages);
        log = &engine().CreateGameObject("Log").AddComponent<IndexLog>();
        dropdown->onValueChanged.Add(BoundCallback<int>(*log, &IndexLog::Changed));
        Step();
    }
    // The centre of a row in the drop-down's own list: row 0 spans y 520 to 480, so its centre is
    // 500, and row 6 is at 260.
    static glm::vec2 Row(int index) { return {960.f, 500.f - 40.f * static_cast<float>(index)}; }
    // Opens by clicking, so the list must be closed beforehand; a click on an open drop-down
    // closes it. The fatal assertion needs a function that returns void.
    void Open() {
        Click(centre);
        ASSERT_TRUE(dropdown->IsExpanded());
    }
    // The expanded flag and the rows are checked at once, but the list object only after a frame
    // has run.
    void ExpectClosed() {
        EXPECT_FALSE(dropdown->IsExpanded());
        EXPECT_TRUE(dropdown->rows().empty());
        Step();
        EXPECT_EQ(canvas->transform().Find("Language/Language List"), nullptr)
            << "its own list is gone";
    }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    IndexLog* log = nullptr;
    const glm::vec2 centre{960.f, 540.f};
};

TEST_F(DropdownTest, ChoosingARowSetsValueAndCaptionNotifiesOnceAndCloses) {
    EXPECT_EQ(caption->text(), "English");
    Open();
    // Taken while the list is open and used only until the click below, since closing empties
    // rows().
    const std::vector<GameObject*> rows = dropdown->rows();
    ASSERT_EQ(rows.size(), kLanguages.size());
    EXPECT_EQ(rows[6]->GetComponentInChildren<Text>()->text(), "Русский");
    EXPECT_EQ(events->currentSelectedGameObject(), rows[0]) << "the chosen row takes the keys";

    Click(Row(6));
    EXPECT_EQ(dropdown->value(), 6);
    EXPECT_EQ(caption->text(), "Русский");
    EXPECT_EQ(log->values, std::vector<int>{6});
    ExpectClosed();

    Open();
    Click(Row(6)); // the one already chosen
    EXPECT_EQ(dropdown->value(), 6);
    EXPECT_EQ(log->values, std::vector<int>{6}) << "no change, no call";
    ExpectClosed();
}

// Each pass opens the list again, so this also shows that no way of closing keeps it from
// reopening.
TEST_F(DropdownTest, CancelAPressOutsideOrAClickOnItselfCloseTheListUnchanged) {
    enum class Way { CancelKey, PressOutside, ClickOnItself };
    for (const Way way : {Way::CancelKey, Way::PressOutside, Way::ClickOnItself}) {
        SCOPED_TRACE(static_cast<int>(way));
        Open();
        switch (way) {
        case Way::CancelKey:
            Key(Key::Escape);
            break;
        case Way::PressOutside:
            // Outside both the drop-down, which spans x 810 to 1110, and the list under it.
            Click({200.f, 900.f});
            break;
        case Way::ClickOnItself:
            // The press and release together must close the list once, not close it and open it
            // again.
            Click(centre);
            break;
        }
        ExpectClosed();
        EXPECT_EQ(dropdown->value(), 0);
        EXPECT_TRUE(log->values.empty());
    }
}

// Opening puts the focus on the chosen row, here row 0, so two steps down reach row 2 and Return
// picks it.
TEST_F(DropdownTest, KeysOpenStepAndChoose) {
    events->SetSelectedGameObject(&dropdown->gameObject());
    Key(Key::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    Key(Key::Down);
    Key(Key::Down);
    Key(Key::Return);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(log->values, std::vector<int>{2});
    EXPECT_EQ(events->currentSelectedGameObject(), &dropdown->gameObject())
        << "the focus comes back from the gone row";
    ExpectClosed();
}

TEST_F(DropdownTest, SetWithoutNotifyShowsTheValueAndCallsNothing) {
    dropdown->SetValueWithoutNotify(3);
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(caption->text(), "Español");
    // Eight options make 7 the last valid index.
    dropdown->SetValueWithoutNotify(42);
    EXPECT_EQ(dropdown->value(), 7) << "clamped to the last option";
    EXPECT_TRUE(log->values.empty());

    dropdown->setValue(1);
    // The second call sets the value already held and must add nothing to the log.
    dropdown->setValue(1);
    EXPECT_EQ(log->values, std::vector<int>{1});
    // Index 1 no longer exists in a list of one, so the value falls to 0 and the caption follows,
    // without a call.
    dropdown->setOptions({"One"});
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "One");
    EXPECT_EQ(log->values, std::vector<int>{1}) << "new options pull the value in quietly";
}

TEST_F(DropdownTest, RowsGoUnderAGivenContainerShownOnlyWhileOpen) {
    RectTransform& container =
        MakeRect("Choices", &canvas->transform(),
                 {.anchoredPosition = {0.f, -300.f}, .sizeDelta = {300.f, 320.f}});
    dropdown->setListContainer(&container);
    // Handing the container over is enough to hide it, before the list has ever been opened.
    EXPECT_FALSE(container.gameObject().activeSelf());
    Open();
    EXPECT_TRUE(container.gameObject().activeSelf());
    ASSERT_EQ(dropdown->rows().size(), kLanguages.size());
    EXPECT_EQ(dropdown->rows()[0]->transform().parent(), &container);
    // The container's top edge is at y 540 - 300 + 160 = 400; row 4 spans 240 to 200.
    Click({960.f, 220.f});
    EXPECT_EQ(dropdown->value(), 4);
    EXPECT_FALSE(container.gameObject().activeSelf());
    ExpectClosed();
}

} // namespace
} // namespace engine
