// Scripted runs through the interface as `--script` plays them: `click` and `text` find their
// widget through InterfaceClickPoint, and key lines reach the event system's navigation.
#include "engine/ui/interface_setup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// The three callbacks append to one vector, so a test can compare the order of events across the
// field and the button, and an extra or repeated event fails the comparison too.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    void Changed(std::string text) { events.push_back("changed " + text); }
    void Ended(std::string text) { events.push_back("ended " + text); }
    void Clicked() { events.push_back("clicked"); }
};

/// A 1920 x 1080 screen canvas with a name field above an OK button, played by a script.
class ScriptedInterface : public testing_support::UiFixture {
protected:
    ScriptedInterface() {
        engine().setScreenSize(1920, 1080);
        engine().AddSystem<EventSystemDriver>(engine());
        events = &CreateEventSystem(engine());
        Canvas& canvas = MakeScreenCanvas();
        recorder = &engine().CreateGameObject("Recorder").AddComponent<Recorder>();

        RectTransform& name =
            MakeRect("Name", &canvas.transform(),
                     {.anchoredPosition = {0.f, 100.f}, .sizeDelta = {400.f, 60.f}});
        name.gameObject().AddComponent<Image>();
        field = &name.gameObject().AddComponent<InputField>();
        field->setTextComponent(&MakeRect("Text", &name).gameObject().AddComponent<Text>());
        field->onValueChanged.Add(BoundCallback<std::string>(*recorder, &Recorder::Changed));
        field->onEndEdit.Add(BoundCallback<std::string>(*recorder, &Recorder::Ended));

        RectTransform& ok =
            MakeRect("OK", &canvas.transform(),
                     {.anchoredPosition = {0.f, -100.f}, .sizeDelta = {200.f, 80.f}});
        ok.gameObject().AddComponent<Image>();
        button = &ok.gameObject().AddComponent<Button>();
        button->onClick.Add(BoundCallback<>(*recorder, &Recorder::Clicked));
        Step();
    }
    void Play(const char* script) {
        auto parsed = ParseAutomationScript(script);
        // A failed ASSERT leaves only this helper, not the test that called it: the test runs on
        // without the scripted backend, so later failures may follow from this one.
        ASSERT_TRUE(parsed.ok()) << parsed.error->message;
        auto backend = std::make_unique<ScriptedInputBackend>(std::move(parsed.actions), "t");
        backend->SetClickResolver(
            [this](std::string_view path) { return InterfaceClickPoint(engine(), path); });
        engine().SetInputBackend(std::move(backend));
    }

    EventSystem* events = nullptr;
    Recorder* recorder = nullptr;
    InputField* field = nullptr;
    Button* button = nullptr;
};

TEST_F(ScriptedInterface, TextSelectsTheFieldAndTypesAsAPlayerWould) {
    Play("f3 text Canvas/Name \"Ann \\\"A\\\" \\\\o/\"\n"
         "f8 key down escape\n"
         "f9 key up escape");
    // Five frames take in the f3 line but stop short of the f8 key, so the field is still being
    // edited here.
    Step(5);
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "Ann \"A\" \\o/");
    Step(5);
    EXPECT_FALSE(field->isFocused()) << "Escape cancels the edit";
    // The whole text arrives as one change, not one per character, and a cancelled edit still
    // reports its end, with the typed text.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"changed Ann \"A\" \\o/", "ended Ann \"A\" \\o/"}));
}

TEST_F(ScriptedInterface, KeyLinesNavigateAndSubmit) {
    events->SetSelectedGameObject(&field->gameObject());
    // Escape comes first to end the edit that selecting the field began; the arrow and Return then
    // act on navigation. The steps of 4, 2 and 2 frames below each cover one press and release.
    Play("f3 key down escape\nf4 key up escape\n"
         "f5 key down down\nf6 key up down\n"
         "f7 key down return\nf8 key up return");
    Step(4);
    EXPECT_FALSE(field->isFocused());
    Step(2);
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject()) << "down arrow moves on";
    Step(2);
    // Nothing was typed, so there is no change event and the edit ends with empty text; Return on
    // the selected button then runs its onClick.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ended ", "clicked"}));
}

} // namespace
} // namespace engine
