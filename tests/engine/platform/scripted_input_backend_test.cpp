/*
 * Short text scripts drive a ScriptedInputBackend here, and the tests check in which frame each
 * line takes effect. Play parses the text, hands the backend to the engine and builds a scene with
 * a probe component. Step then runs frames of a fixed length while the probe appends strings of
 * the form "frame: what" to a vector shared with the fixture. Click resolvers and autoplay
 * handlers are set on the reference Play returns, before the Step that reaches the line needing
 * them. App events bypass Input, so their test takes them from the backend after each frame.
 */
#include "engine/platform/scripted_input_backend.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/app_lifecycle.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Writes what the game would see of the input, one line per notable frame.
class InputProbe : public Component {
public:
    explicit InputProbe(std::shared_ptr<std::vector<std::string>> seen) : m_seen(std::move(seen)) {}
    void Update() override {
        const Input& in = input();
        const long f = time().frameCount();
        const auto at = [&] {
            return fmt::format("{},{}", in.pointerPosition().x, in.pointerPosition().y);
        };
        // The order of these checks, not the order in the script, decides the order of lines noted
        // within one frame: keys come before the pointer. That is why the click test expects "3:
        // space down" ahead of "3: pointer up 100,200".
        if (in.GetKeyDown(Key::Space)) Note(f, "space down");
        if (in.GetKeyUp(Key::Space)) Note(f, "space up");
        if (in.GetKeyDown(Key::LeftShift)) Note(f, "shift down");
        if (in.pointerDownThisFrame()) Note(f, "pointer down " + at());
        if (in.pointerUpThisFrame()) Note(f, "pointer up " + at());
        // A held pointer is noted only when it has moved since the previous frame, and the press
        // frame is left out because it has its own line. After a press at 10,20 the probe
        // therefore stays silent until the pointer reaches 30,40.
        if (in.pointerHeld() && !in.pointerDownThisFrame() && in.pointerPosition() != m_lastHeldAt)
            Note(f, "pointer at " + at());
        // Stored in every frame, held or not, so the frame after a press compares against the
        // press position.
        m_lastHeldAt = in.pointerPosition();
    }

private:
    void Note(long frame, const std::string& what) {
        m_seen->push_back(fmt::format("{}: {}", frame, what));
    }
    std::shared_ptr<std::vector<std::string>> m_seen;
    glm::vec2 m_lastHeldAt{0.f};
};

class ScriptedInput : public testing_support::HeadlessFixture {
protected:
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();

    // Ownership of the backend passes to the engine, so the returned reference is good only while
    // the engine keeps that backend. The error message is read only when parsing failed, because
    // gtest evaluates the streamed part on failure alone.
    ScriptedInputBackend& Play(const char* text) {
        auto parsed = ParseAutomationScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error->message;
        auto backend =
            std::make_unique<ScriptedInputBackend>(std::move(parsed.actions), "test.script");
        // Taken before the move, which leaves `backend` null but the object itself at the same
        // address.
        ScriptedInputBackend& ref = *backend;
        engine().SetInputBackend(std::move(backend));
        BuildScene("probe", [this](Engine& e) {
            e.CreateGameObject("Probe").AddComponent<InputProbe>(seen);
        });
        return ref;
    }
};

// Mixes both kinds of stamp: a bare number is a time in seconds, and f with a number is a frame.
// With 0.02 s a frame, 0.2 falls in frame 10.
TEST_F(ScriptedInput, EventsArriveInTheFrameTheirStampComesDue) {
    Play("0.1 key down space\n" // frames of 0.02 s: unscaled time 0.1 in frame 5
         "0.1 pointer down 10 20\n"
         "f7 pointer move 30 40\n"
         "0.15 key up space\n" // due in frame 8 (0.16), not 7 (0.14)
         "f9 key down left shift\n"
         "0.2 pointer up 50 60\n");
    Step(12, 0.02);
    EXPECT_THAT(*seen, ElementsAre("5: space down", "5: pointer down 10,20", "7: pointer at 30,40",
                                   "8: space up", "9: shift down", "10: pointer up 50,60"));
}

TEST_F(ScriptedInput, LinesWaitForEveryLineAboveThem) {
    // f2 is long past when the 0.1 s line plays, so it plays at once, in the same frame.
    Play("0.1 key down space\nf2 key up space");
    Step(8, 0.02);
    EXPECT_THAT(*seen, ElementsAre("5: space down", "5: space up"));
}

TEST_F(ScriptedInput, ClickPressesAtTheResolvedCentreAndReleasesNextFrame) {
    ScriptedInputBackend& script = Play("f2 click Canvas/Play\nf2 key down space");
    std::vector<std::string> asked;
    // Has to be in place before frame 2 runs, when the click asks for its position. The single
    // entry in `asked` shows that one lookup serves both the press and the release.
    script.SetClickResolver([&](std::string_view path) -> std::optional<glm::vec2> {
        asked.emplace_back(path);
        return glm::vec2(100.f, 200.f);
    });
    Step(5, 0.02);
    EXPECT_THAT(asked, ElementsAre("Canvas/Play"));
    // The key stamped with the click waits for the release, so the UI sees the click whole.
    EXPECT_THAT(*seen,
                ElementsAre("2: pointer down 100,200", "3: space down", "3: pointer up 100,200"));
    EXPECT_TRUE(script.finished());
}

// Covers two ways for a click to fail: no resolver set at all in frame 2, and a resolver that
// finds nothing in frame 3. Either one logs an error with the script's name and line, and the
// script carries on to the key in frame 4.
TEST_F(ScriptedInput, UnresolvedClicksAreReportedAndSkipped) {
    LogCapture log;
    ScriptedInputBackend& script =
        Play("f2 click Canvas/Play\nf3 click Canvas/Gone\nf4 key down space");
    Step(2, 0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test.script:1: click 'Canvas/Play'"));
    script.SetClickResolver([](std::string_view) { return std::optional<glm::vec2>{}; });
    Step(3, 0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test.script:2: click 'Canvas/Gone' skipped"));
    EXPECT_THAT(*seen, ElementsAre("4: space down"));
}

// The key line stamped f3 like the quit must not play either, so quitting cuts off the rest of its
// own frame and not just later frames.
TEST_F(ScriptedInput, QuitEndsTheGameAndNothingAfterItPlays) {
    Play("f3 quit\nf3 key down space\nf4 key down space");
    Step(2, 0.02);
    EXPECT_FALSE(engine().quitRequested());
    Step(1, 0.02);
    EXPECT_TRUE(engine().quitRequested());
    Step(3, 0.02);
    EXPECT_TRUE(seen->empty());
}

/// Notes the application callbacks with the frame they came in.
class AppStateProbe : public Component {
public:
    explicit AppStateProbe(std::shared_ptr<std::vector<std::string>> seen)
        : m_seen(std::move(seen)) {}
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

private:
    void Note(const char* what) {
        m_seen->push_back(fmt::format("{}: {}", time().frameCount(), what));
    }
    std::shared_ptr<std::vector<std::string>> m_seen;
};

TEST_F(ScriptedInput, AppLinesPlayAsAppEventsInTheFrameTheyComeDue) {
    ScriptedInputBackend& script = Play("f2 app blur\n"
                                        "f3 app pause\n"
                                        "f4 app resume\n"
                                        "f5 app focus\n"
                                        "f7 app pause\n" // no blur first: the lifecycle adds it
                                        "f8 app focus\n");
    engine().CreateGameObject("AppProbe").AddComponent<AppStateProbe>(seen);
    AppLifecycle lifecycle([this](bool paused) { engine().BroadcastApplicationPause(paused); },
                           [this](bool focused) { engine().BroadcastApplicationFocus(focused); });
    for (int frame = 0; frame < 9; ++frame) {
        Step(1, 0.02);
        // Drained after every single step, while frameCount still gives the frame just run. Taking
        // all events at the end would note them all under the last frame.
        for (const AppEvent& e : script.TakeAppEvents())
            lifecycle.Feed(e);
    }
    EXPECT_THAT(*seen, ElementsAre("2: blur", "3: pause", "4: resume", "5: focus", "7: blur",
                                   "7: pause", "8: resume", "8: focus"));
    EXPECT_TRUE(script.TakeAppEvents().empty()) << "each event is handed over once";
}

/// Stands in for the bot: holds space down for `frames` pumps, then lets go and is done.
class SpaceHolder : public InputHandOver {
public:
    explicit SpaceHolder(int frames) : m_left(frames) {}
    // Counts down once per pump. With 3 frames, m_left 3 pushes the key down, 2 pushes nothing and
    // 1 pushes the key up, after which finished() is true. It needs at least 2 frames, since a
    // single pump would send only the key down.
    void Pump(Input& input, double, long) override {
        InputEvent e;
        e.key = Key::Space;
        e.kind = m_left == m_total ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        if (m_left == m_total || m_left == 1) input.Push(e);
        --m_left;
    }
    bool finished() const override { return m_left == 0; }

private:
    int m_left;
    // Copies the starting value of m_left, so it must stay declared after it: members are
    // initialised in declaration order.
    const int m_total = m_left;
};

// The script's lines after an autoplay wait until the source it made has finished; each
// autoplay line gets a fresh one, pumped from the frame its line plays.
TEST_F(ScriptedInput, AutoplayHandsTheFramesOverUntilItsSourceIsDone) {
    ScriptedInputBackend& script = Play("f2 autoplay\n"
                                        "f3 key down left shift\n"
                                        "f9 autoplay\n");
    int made = 0;
    script.SetAutoplayHandler([&made] {
        ++made;
        return std::make_unique<SpaceHolder>(3);
    });
    // The source is pumped in frames 2, 3 and 4. The shift line, stamped f3, plays in frame 4
    // together with the last pump, and the autoplay stamped f9 is still to come.
    Step(6, 0.02);
    EXPECT_THAT(*seen, ElementsAre("2: space down", "4: space up", "4: shift down"));
    EXPECT_FALSE(script.finished());
    Step(6, 0.02);
    EXPECT_EQ(made, 2);
    EXPECT_THAT(*seen, ElementsAre("2: space down", "4: space up", "4: shift down", "9: space down",
                                   "11: space up"));
    EXPECT_TRUE(script.finished());
}

} // namespace
} // namespace engine
