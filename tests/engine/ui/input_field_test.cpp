/*
 * Drives an input field the way a player would and checks its text, caret, selection and
 * callbacks. Helpers push input events and step a frame, so they pass through the event system to
 * the focused field; a fake backend shows whether platform text entry is on and supplies the
 * clipboard, and a recorder keeps what the field reports. Typing needs focus first, so most tests
 * begin with Focus. Limits and caret positions count code points, not bytes, which is why many
 * strings are spelled out as UTF-8 escapes.
 */
#include "engine/ui/input_field.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

/// Stands in for the platform: remembers text entry being switched and hands out a clipboard.
class FakeTextBackend : public InputBackend {
public:
    // Produces no events of its own; the tests push theirs into the input directly.
    void Pump(Input&, double, long) override {}
    void StartTextInput(const TextInputArea& area) override {
        active = true;
        lastArea = area;
    }
    void StopTextInput() override { active = false; }
    std::string ClipboardText() const override { return clipboard; }

    bool active = false;
    TextInputArea lastArea;
    std::string clipboard;
};

// Keeps one entry per callback, so the tests can check how often the field reported as well as
// what it reported.
class Recorder : public Component {
public:
    std::vector<std::string> values, ends;
    void Value(std::string text) { values.push_back(std::move(text)); }
    void End(std::string text) { ends.push_back(std::move(text)); }
};

/// A 400 x 60 name field at the centre of a 1920 x 1080 screen canvas, limited to 20 code points
/// as the player profile has it.
class InputFieldTest : public testing_support::UiFixture {
protected:
    InputFieldTest() {
        auto backendOwned = std::make_unique<FakeTextBackend>();
        // The raw pointer has to be taken before the move below hands ownership to the engine.
        backend = backendOwned.get();
        engine().SetInputBackend(std::move(backendOwned));
        engine().AddSystem<EventSystemDriver>(engine());
        events = &CreateEventSystem(engine());
        canvas = &MakeScreenCanvas();
        RectTransform& rect = MakeRect("Name", &canvas->transform(), {.sizeDelta = {400.f, 60.f}});
        rect.gameObject().AddComponent<Image>();
        field = &rect.gameObject().AddComponent<InputField>();
        RectTransform& label = MakeRect("Text", &rect, {.sizeDelta = {380.f, 50.f}});
        shown = &label.gameObject().AddComponent<Text>();
        RectTransform& hint = MakeRect("Placeholder", &rect, {.sizeDelta = {380.f, 50.f}});
        placeholder = &hint.gameObject().AddComponent<Text>();
        placeholder->setText("Your name");
        field->setTextComponent(shown);
        field->setPlaceholder(placeholder);
        field->setCharacterLimit(20);
        recorder = &engine().CreateGameObject("Recorder").AddComponent<Recorder>();
        field->onValueChanged.Add(BoundCallback<std::string>(*recorder, &Recorder::Value));
        field->onEndEdit.Add(BoundCallback<std::string>(*recorder, &Recorder::End));
        // Lets the new objects go through one frame before a test sends input.
        Step();
    }

    void Push(const InputEvent& e) { engine().input().Push(e); }
    // Each event gets a frame of its own, so a press and its release are never handled together.
    void Pointer(InputEvent::Kind kind, glm::vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        Push(e);
        Step();
    }
    void Focus() {
        Pointer(InputEvent::Kind::PointerDown, centre);
        Pointer(InputEvent::Kind::PointerUp, centre);
    }
    // Sends committed text only, with no key events, as an input method or keyboard layout would
    // deliver it.
    void Type(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::TextInput;
        e.text = text;
        Push(e);
        Step();
    }
    // Sends the whole composition so far, not an addition to it. An empty string cancels it.
    void Compose(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::TextEditing;
        e.text = text;
        Push(e);
        Step();
    }
    /// Presses `key` with the modifiers held, then lets everything go.
    void Press(Key key, std::vector<Key> held = {}) {
        // One event is reused for every push; kind and key are set anew each time.
        InputEvent e;
        for (Key k : held) {
            e.kind = InputEvent::Kind::KeyDown;
            e.key = k;
            Push(e);
        }
        e.kind = InputEvent::Kind::KeyDown;
        e.key = key;
        Push(e);
        // The frame runs while the modifiers are still down, so the field sees key and modifiers
        // together.
        Step();
        // The list is a private copy, so the key can join the modifiers and all be released in one
        // loop. Releasing them matters: a modifier left down would turn the next key into a
        // shortcut or a selection.
        held.push_back(key);
        for (Key k : held) {
            e.kind = InputEvent::Kind::KeyUp;
            e.key = k;
            Push(e);
        }
        Step();
    }

    // Owned by the engine once the constructor has run; this is only a view for the checks.
    FakeTextBackend* backend = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    Recorder* recorder = nullptr;
    // The middle of the 1920 x 1080 canvas, where the field sits.
    const glm::vec2 centre{960.f, 540.f};
};

TEST_F(InputFieldTest, ClickFocusesAndStartsTextEntryAndTypingInsertsAtTheCaret) {
    EXPECT_FALSE(field->isFocused());
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(backend->active);
    // The area passed to the platform is the field's screen rect: 400 wide, starting at 960 - 200
    // = 760.
    EXPECT_NEAR(backend->lastArea.width, 400.f, 1e-3f);
    EXPECT_NEAR(backend->lastArea.x, 760.f, 1e-3f);

    EXPECT_TRUE(placeholder->enabled());
    Type("Ri");
    Type("der");
    EXPECT_EQ(field->text(), "Rider");
    EXPECT_EQ(shown->text(), "Rider");
    EXPECT_FALSE(placeholder->enabled()) << "the placeholder only shows while empty";
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(recorder->values, (std::vector<std::string>{"Ri", "Rider"}));

    // Two steps left take the caret from 5 to 3, between "Rid" and "er".
    Press(Key::Left);
    Press(Key::Left);
    Type("-");
    EXPECT_EQ(field->text(), "Rid-er");
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject())
        << "left and right move the caret, not the selection";
    Press(Key::Home);
    Type("A");
    Press(Key::End);
    Type("Z");
    EXPECT_EQ(field->text(), "ARid-erZ");
}

TEST_F(InputFieldTest, TextIsCutToTheLimitAtCodePointBoundaries) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string expected;
    };
    const std::string ae = "\xC3\xA4";                    // ä, two bytes
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC"; // 日本, three bytes each
    const std::string moto = "\xF0\x9F\x8F\x8D";          // a motorbike emoji, four bytes
    std::string twentyAe;
    // 20 code points but 40 bytes; the ten pairs below are also 20, in 60 bytes. A limit counted
    // in bytes would cut both short.
    for (int i = 0; i < 20; ++i)
        twentyAe += ae;
    std::string tenNihon;
    for (int i = 0; i < 10; ++i)
        tenNihon += nihon;
    // An insertion that does not fit is cut, not refused as a whole. After 19 letters only the
    // first of two characters goes in; in the mixed case 1 + 2 + 1 code points leave room for 16
    // of the 20 typed.
    const Case cases[] = {
        {"ascii", {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrst"},
        {"two-byte", {twentyAe + ae}, twentyAe},
        {"three-byte, cut inside one insertion",
         {"abcdefghijklmnopqrs", nihon},
         "abcdefghijklmnopqrs\xE6\x97\xA5"},
        {"three-byte, full", {tenNihon, nihon}, tenNihon},
        {"four-byte", {"0123456789012345678", moto + moto}, "0123456789012345678" + moto},
        {"mixed",
         {ae + nihon + moto, "0123456789abcdefghij"},
         ae + nihon + moto + "0123456789abcdef"},
    };
    Focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the field between cases while keeping the focus, so typing goes on working.
        field->SetTextWithoutNotify("");
        for (const std::string& t : c.typed)
            Type(t);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_LE(field->caretPosition(), 20);
    }
    // The last case left the field full at 20, so one more character has nowhere to go and must
    // not be reported either.
    recorder->values.clear();
    Type("x");
    EXPECT_TRUE(recorder->values.empty()) << "a refused insertion changes nothing";
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveWholeCodePoints) {
    Focus();
    // Characters of one, two, three and four bytes, so each backspace below has to remove a
    // different number of bytes.
    Type("a\xC3\xA4\xE6\x97\xA5\xF0\x9F\x8F\x8D"); // a ä 日 emoji
    const std::vector<std::string> afterBackspace = {"a\xC3\xA4\xE6\x97\xA5", "a\xC3\xA4", "a", ""};
    for (const std::string& expected : afterBackspace) {
        Press(Key::Backspace);
        EXPECT_EQ(field->text(), expected);
    }
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "") << "backspace at the start does nothing";

    Type("\xE6\x97\xA5\xC3\xA4z");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "\xC3\xA4z");
    // The caret steps over the two bytes of ä as one position, so Delete takes the z and the caret
    // stays at 1.
    Press(Key::Right);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "\xC3\xA4");
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(InputFieldTest, ShiftArrowsAndCtrlASelectAndTypingReplacesTheSelection) {
    Focus();
    Type("motorway");
    Press(Key::Left, {Key::LeftShift});
    Press(Key::Left, {Key::LeftShift});
    Press(Key::Left, {Key::LeftShift});
    // The caret moves from 8 to 5 while the anchor stays where the selection began. Typing then
    // replaces "way", the part between them.
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(field->selectionAnchor(), 8);
    Type("bike");
    EXPECT_EQ(field->text(), "motorbike");

    // The caret is at the end after typing, so the selection reaches over the whole text.
    Press(Key::Home, {Key::RightShift});
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "") << "Shift+Home took all before the caret";

    Type("road");
    Press(Key::A, {Key::LeftCtrl});
    EXPECT_EQ(field->selectionAnchor(), 0);
    EXPECT_EQ(field->caretPosition(), 4);
    Press(Key::Right);
    // Select all left the caret at the end already; the arrow only brings the anchor to it.
    EXPECT_EQ(field->caretPosition(), 4);
    EXPECT_EQ(field->selectionAnchor(), 4) << "an arrow drops the selection";
}

TEST_F(InputFieldTest, PasteTakesOneLineUpToTheLimit) {
    Focus();
    Type("ab");
    // The literal is split because a hex escape takes in every hex digit that follows, and 0 to 9
    // would join \xAC.
    backend->clipboard = "\xE6\x97\xA5\xE6\x9C\xAC"
                         "0123456789abcdefghij\nsecond line";
    Press(Key::V, {Key::LeftCtrl});
    // Two typed and two pasted characters leave room for 16 more, which ends at f; the cut comes
    // before the line break is reached.
    EXPECT_EQ(field->text(), "ab\xE6\x97\xA5\xE6\x9C\xAC"
                             "0123456789abcdef");
    // With everything selected the paste replaces the text. It stops at the \r, so no carriage
    // return is left at the end.
    Press(Key::A, {Key::LeftCtrl});
    backend->clipboard = "one\r\ntwo";
    Press(Key::V, {Key::RightCtrl});
    EXPECT_EQ(field->text(), "one");
    Press(Key::V);
    EXPECT_EQ(field->text(), "one") << "V alone is not a paste";
}

TEST_F(InputFieldTest, SetTextWithoutNotifyIsSilentAndSetTextIsNot) {
    // The limit applies to text set from code as well: the first 20 characters end at the f of
    // "far". Label and placeholder follow even though no callback runs.
    field->SetTextWithoutNotify("Saved name that is far too long");
    EXPECT_EQ(field->text(), "Saved name that is f");
    EXPECT_EQ(shown->text(), "Saved name that is f");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_TRUE(recorder->values.empty());
    field->setText("Saved name that is f");
    EXPECT_TRUE(recorder->values.empty()) << "an equal value is no change";
    field->setText("");
    EXPECT_EQ(recorder->values, std::vector<std::string>{""});
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, EnterEscapeAndDeselectingEndTheEdit) {
    Focus();
    Type("Ana");
    // Ends the edit but leaves the field selected, which is what lets the second Return below
    // start editing again.
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(backend->active);
    EXPECT_EQ(recorder->ends, std::vector<std::string>{"Ana"});
    Type("x");
    EXPECT_EQ(field->text(), "Ana") << "no typing once the edit ended";

    Press(Key::Return); // submit on the selected field edits again
    EXPECT_TRUE(field->isFocused());
    // Puts the caret last whatever the new edit began with, so the s is appended.
    Press(Key::End);
    Type("s");
    Press(Key::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(recorder->ends, (std::vector<std::string>{"Ana", "Anas"}));

    Focus();
    // Well outside the field, which covers 760 to 1160 across and 510 to 570 up.
    Pointer(InputEvent::Kind::PointerDown, {100.f, 100.f});
    Pointer(InputEvent::Kind::PointerUp, {100.f, 100.f});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere takes the selection away";
    // The click away counts as the third end, though nothing was typed in that edit.
    EXPECT_EQ(recorder->ends.size(), 3u);
}

TEST_F(InputFieldTest, CompositionIsShownButOnlyCommittedTextCounts) {
    Focus();
    Type("ab");
    // Puts the caret between a and b, so the checks can tell text shown at the caret from text
    // added at the end.
    Press(Key::Left);
    Compose("\xE3\x81\xAB");             // に
    // Replaces the first composition; if it were appended, the label would show に twice.
    Compose("\xE3\x81\xAB\xE3\x81\xBB"); // にほ
    // The b stands in a literal of its own because it is a hex digit and would extend the escape
    // before it.
    EXPECT_EQ(shown->text(), "a\xE3\x81\xAB\xE3\x81\xBB"
                             "b")
        << "shown at the caret";
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(recorder->values, std::vector<std::string>{"ab"}) << "composing changes no value";
    // Committing takes the place of the composition at the caret, with no empty editing event
    // needed first.
    Type("\xE6\x97\xA5\xE6\x9C\xAC"); // 日本
    EXPECT_EQ(field->text(), "a\xE6\x97\xA5\xE6\x9C\xAC"
                             "b");
    EXPECT_EQ(shown->text(), field->text());
    EXPECT_TRUE(field->composition().empty());

    Compose("\xE3\x81\x82"); // あ, then the player gives up
    Compose("");
    EXPECT_EQ(shown->text(), field->text());
    // Left open on purpose, so that Return has a composition to discard.
    Compose("\xE3\x81\x82");
    Press(Key::Return);
    EXPECT_EQ(shown->text(), field->text()) << "ending the edit drops the composition";
}

} // namespace
} // namespace engine
