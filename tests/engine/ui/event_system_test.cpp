/*
 * Feeds pointer events to the event system and checks which objects hear them and in what order. A
 * fake raycaster turns the x position into a column and looks up the object there, so no canvas or
 * layout is needed. Handlers write "<object>.<event>" into one journal shared by all of them,
 * which makes the order across objects visible. Most tests call ProcessPointer directly and need
 * no frame; the last one goes through the input queue and the driver.
 */
#include "engine/ui/event_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

/// Hears every pointer event and notes it as "<object>.<event>".
class Listener : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Set by the fixture's Listen; it must be set before the first event, since Note writes
    // through it unchecked.
    Journal* journal = nullptr;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { journal->push_back(gameObject().name() + "." + what); }
};

// Handles drags only, so a press on a child with a Listener goes to the child while the drag goes
// here.
class Dragger : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    Journal* journal = nullptr;
    void OnBeginDrag(PointerEventData&) override {
        journal->push_back(gameObject().name() + ".begin");
    }
    void OnDrag(PointerEventData&) override { journal->push_back(gameObject().name() + ".drag"); }
    void OnEndDrag(PointerEventData&) override { journal->push_back(gameObject().name() + ".end"); }
};

// Notes selection changes but not the press itself, so the journal shows only what the selection
// does.
class Selectee : public Component, public ISelectHandler, public IPointerDownHandler {
public:
    Journal* journal = nullptr;
    void OnSelect() override { journal->push_back(gameObject().name() + ".select"); }
    void OnDeselect() override { journal->push_back(gameObject().name() + ".deselect"); }
    // As a selectable does: it selects itself when pressed.
    void OnPointerDown(PointerEventData&) override {
        EventSystem::Current(engine())->SetSelectedGameObject(&gameObject());
    }
};

/// Screen x in [0, 100) is "a", [100, 200) is "b", [200, 300) is "c", anything else nothing.
class EventSystemTest : public testing_support::HeadlessFixture {
protected:
    EventSystemTest() {
        system = &engine().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        // The map is read on each call, so a test can fill columns after the fixture is built.
        system->SetRaycaster([this](glm::vec2 p) {
            std::vector<GameObject*> hits;
            const int column = static_cast<int>(p.x) / 100;
            // Integer conversion and division both round towards zero, so x = -50 would land in
            // column 0; the sign check keeps it a miss.
            if (auto it = columns.find(column); it != columns.end() && p.x >= 0)
                hits.push_back(it->second);
            return hits;
        });
    }
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return engine().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    Listener& Listen(GameObject& object) {
        Listener& l = object.AddComponent<Listener>();
        l.journal = &journal;
        return l;
    }
    void Pointer(InputEvent::Kind kind, float x, int id = 0) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        // Only x picks the object, so y can stay fixed.
        e.position = {x, 50.f};
        system->ProcessPointer(e);
    }
    void Down(float x, int id = 0) { Pointer(InputEvent::Kind::PointerDown, x, id); }
    void MoveTo(float x, int id = 0) { Pointer(InputEvent::Kind::PointerMove, x, id); }
    void Up(float x, int id = 0) { Pointer(InputEvent::Kind::PointerUp, x, id); }

    EventSystem* system = nullptr;
    std::map<int, GameObject*> columns;
    Journal journal;
};

// What counts is the object at the release, not the way there. The third case travels 100 px and
// still clicks, since no object here handles drags.
TEST_F(EventSystemTest, AClickNeedsTheDownAndTheUpOnTheSameObject) {
    struct Case {
        const char* what;
        std::vector<float> path; ///< down at the first, moves through the middle, up at the last
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"down and up on a", {50, 60}, true},
        {"up on b", {50, 150}, false},
        {"away and back before the release", {50, 150, 40}, true},
        {"up over nothing", {50, 450}, false},
    };
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Listen(a);
    Listen(b);
    columns = {{0, &a}, {1, &b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Down(c.path.front());
        // Visits only the points between the first and last, so a path of two makes no moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            MoveTo(c.path[i]);
        Up(c.path.back());
        const bool clicked = std::find(journal.begin(), journal.end(), "a.click") != journal.end();
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.up"), 1)
            << "the pressed object gets the up";
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.click"), 0);
        // Column 4 is empty, so this ends the hover; the exit it notes is wiped by the clear at
        // the start of the next case.
        MoveTo(450); // leave everything for the next case
    }
}

// The label has no handlers, so each event climbs to its parent. Press and release both resolve to
// the button, which is why the click goes there too.
TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHit) {
    GameObject& button = Make("button");
    GameObject& label = Make("label", &button);
    Listen(button);
    columns = {{0, &label}};
    Down(10);
    Up(10);
    EXPECT_THAT(journal, ElementsAre("button.enter", "button.down", "button.up", "button.click"));
}

TEST_F(EventSystemTest, EnterAndExitWalkToTheCommonAncestor) {
    GameObject& root = Make("root");
    GameObject& a = Make("a", &root);
    GameObject& a1 = Make("a1", &a);
    GameObject& b = Make("b", &root);
    for (GameObject* o : {&root, &a, &a1, &b})
        Listen(*o);
    // Going from a1 to b leaves a1 and a but stays within root. Both walks start at the hit object
    // and go up, so the exits read a1 then a, and moving in from nothing enters a1, a, root.
    columns = {{0, &a1}, {1, &b}};
    MoveTo(10);
    EXPECT_THAT(journal, ElementsAre("a1.enter", "a.enter", "root.enter"));
    journal.clear();
    MoveTo(110);
    EXPECT_THAT(journal, ElementsAre("a1.exit", "a.exit", "b.enter"))
        << "root, the common ancestor, hears neither";
    journal.clear();
    // Nothing is hit here, so there is no common ancestor and root hears its exit as well.
    MoveTo(900);
    EXPECT_THAT(journal, ElementsAre("b.exit", "root.exit"));
}

// The press belongs to the row and the drag to the list. Once the drag starts, the row gets its up
// early and its click is lost; the release then only ends the drag.
TEST_F(EventSystemTest, DraggingOntoAnotherDragHandlerCancelsTheClick) {
    GameObject& list = Make("list");
    GameObject& row = Make("row", &list);
    Dragger& dragger = list.AddComponent<Dragger>();
    dragger.journal = &journal;
    Listen(row);
    columns = {{0, &row}};
    Down(10);
    MoveTo(15); // under the threshold: still a press
    EXPECT_THAT(journal, ElementsAre("row.enter", "row.down"));
    // 15 px from the press, which is far enough to drag; 5 px was not. Begin, the row's up and the
    // first drag all come from this one move.
    MoveTo(25);
    Up(25);
    EXPECT_THAT(journal, ElementsAre("row.enter", "row.down", "list.begin", "row.up", "list.drag",
                                     "list.end"));

    journal.clear();
    // The pointer never left the row after the last release, so no second enter is noted.
    Down(10);
    MoveTo(19); // 9 px: not a drag
    Up(19);
    EXPECT_THAT(journal, ElementsAre("row.down", "row.up", "row.click"));
}

TEST_F(EventSystemTest, APressAwayFromTheSelectionClearsItAndASelectableSelectsItself) {
    GameObject& a = Make("a");
    GameObject& plain = Make("plain");
    a.AddComponent<Selectee>().journal = &journal;
    columns = {{0, &a}, {1, &plain}};
    Down(10);
    Up(10);
    EXPECT_EQ(system->currentSelectedGameObject(), &a);
    // The plain object handles nothing, so the press clears the selection and puts nothing in its
    // place.
    Down(110);
    Up(110);
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_THAT(journal, ElementsAre("a.select", "a.deselect"));
}

TEST_F(EventSystemTest, InactiveOrDisabledHandlersHearNothingAndFingersAreFollowedApart) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Listener& la = Listen(a);
    Listen(b);
    columns = {{0, &a}, {1, &b}};
    // The disabled listener is the only handler under the pointer, so nothing at all may be noted.
    la.setEnabled(false);
    Down(10);
    Up(10);
    EXPECT_TRUE(journal.empty());
    la.setEnabled(true);

    // Two fingers at once: each release clicks what it pressed, and a lifted finger leaves.
    Down(10, 1);
    // The ids keep the two presses apart, so the second finger's release must not click or end
    // what the first one holds.
    Down(110, 2);
    Up(110, 2);
    Up(10, 1);
    // A lifted finger hovers over nothing, so its exit follows the click. Pointer 0, used in the
    // other tests, gets no exit on release.
    EXPECT_THAT(journal, ElementsAre("a.enter", "a.down", "b.enter", "b.down", "b.up", "b.click",
                                     "b.exit", "a.up", "a.click", "a.exit"));
    // The record of the finger is dropped after its release, not merely reset.
    EXPECT_EQ(system->pointer(1), nullptr);
}

TEST_F(EventSystemTest, TheDriverRoutesTheFramesPointerEventsInOrder) {
    engine().AddSystem<EventSystemDriver>(engine());
    GameObject& a = Make("a");
    Listen(a);
    columns = {{0, &a}};
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.position = {10.f, 10.f};
    // Copies the position too, so both events fall on the same object.
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    engine().input().Push(down);
    engine().input().Push(up);
    // Press and release wait in the queue for the same frame; both must be handled in it, in the
    // order pushed, for the click to come out.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.enter", "a.down", "a.up", "a.click"));
}

} // namespace
} // namespace engine
