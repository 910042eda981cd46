/*
 * Tests a scrolling list that builds about as many rows as its viewport can show and hands them on
 * to new indices as it moves. Init starts the list with a fill callback that writes each index on
 * the row's label and into filled, so the tests can tell which rows were filled again. They move
 * the list by offset, jump, glide or drag, and ExpectRowsMatchOffset compares labels and placement
 * with the scroll offset. Offsets are in canvas units from the list's start, and glides advance as
 * frames are stepped.
 */
#include "engine/ui/list_view.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

/// What the fill callback wrote on a row.
class RowLabel : public Component {
public:
    // -1 is no row's index, so a shown row that was never filled fails the check.
    int index = -1;
};

/// A 400 x 500 viewport of 100-unit rows at the centre of the screen canvas, its rows made from
/// the "item_Rank" template and filled by a callback that notes each index it is asked for.
class ListViewTest : public testing_support::UiFixture {
protected:
    ListViewTest() {
        engine().AddSystem<EventSystemDriver>(engine());
        CreateEventSystem(engine());
        canvas = &MakeScreenCanvas();
        RectTransform& rect =
            MakeRect("Ranks", &canvas->transform(), {.sizeDelta = {400.f, 500.f}});
        rect.gameObject().AddComponent<Image>();
        list = &rect.gameObject().AddComponent<ListView>();
        list->AddRowTemplate("item_Rank", [](GameObject& row) { row.AddComponent<RowLabel>(); });
    }

    // A negative openEndedStop means no stop; otherwise the callback returns no row from that
    // index on, which is how a list of unknown length learns its end.
    void Init(int count, int openEndedStop = -1) {
        list->InitListView(count, [this, openEndedStop](ListView& view, int index) -> GameObject* {
            if (index < 0 || (openEndedStop >= 0 && index >= openEndedStop)) return nullptr;
            // NewListItem may hand back a row used before, so the label must be written on each
            // call.
            GameObject* row = view.NewListItem("item_Rank");
            row->GetComponent<RowLabel>()->index = index;
            filled.push_back(index);
            return row;
        });
    }

    /// Each shown row carries its own index, and sits index rows below the list's start.
    void ExpectRowsMatchOffset() {
        const int first = static_cast<int>(list->scrollOffset() / 100.0);
        // Six rows are expected: a 500-unit viewport holds five of 100, and a sixth shows when the
        // offset falls between rows. At offset 150 these are rows 1 to 6, with row 1 starting 50
        // units above the viewport.
        for (int i = first; i <= first + 5 && i < list->itemCount(); ++i) {
            GameObject* row = list->ShownItem(i);
            ASSERT_NE(row, nullptr) << "row " << i << " at offset " << list->scrollOffset();
            EXPECT_EQ(row->GetComponent<RowLabel>()->index, i);
            const auto& rect = static_cast<const RectTransform&>(row->transform());
            const float fromTop = testing_support::PlacedFromTopLeft(list->viewport(), rect).y /
                                  canvas->scaleFactor();
            EXPECT_NEAR(fromTop, i * 100.0 - list->scrollOffset(), 1e-2) << "row " << i;
        }
    }

    void Pointer(InputEvent::Kind kind, glm::vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        engine().input().Push(e);
        Step();
    }

    Canvas* canvas = nullptr;
    ListView* list = nullptr;
    std::vector<int> filled;
};

TEST_F(ListViewTest, AThousandRowsMakeOnlyTheVisibleRowsPlusOneAndReuseThemToTheEnd) {
    Init(1000);
    EXPECT_EQ(list->createdItemCount(), 6);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Steps of 37 do not divide the row height, so rows are caught at many partial positions; the
    // last offsets lie past the end and are held at 99500.
    for (double offset = 0.0; offset <= 100000.0; offset += 37.0) {
        list->setScrollOffset(offset);
        ExpectRowsMatchOffset();
    }
    EXPECT_EQ(list->createdItemCount(), 6);
    list->setScrollOffset(1e9);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), 1000 * 100.0 - 500.0);
    EXPECT_NE(list->ShownItem(999), nullptr);
    EXPECT_EQ(list->ShownItem(1000), nullptr);
}

TEST_F(ListViewTest, ScrollingHandsTheRowThatLeftToTheIndexThatCameIn) {
    Init(1000);
    GameObject* top = list->ShownItem(0);
    filled.clear();
    list->setScrollOffset(150.0);
    // At 150 the view spans 150 to 650: row 0 has left, row 6 has come in, and rows 1 to 5 stay
    // without being filled again.
    EXPECT_EQ(filled, (std::vector<int>{6}));
    EXPECT_EQ(list->ShownItem(0), nullptr);
    EXPECT_EQ(list->ShownItem(6), top);
    EXPECT_EQ(top->GetComponent<RowLabel>()->index, 6);
    ExpectRowsMatchOffset();

    filled.clear();
    list->setScrollOffset(0.0);
    EXPECT_EQ(filled, (std::vector<int>{0}));
    EXPECT_EQ(list->ShownItem(0), top);
}

TEST_F(ListViewTest, ATallerViewportOrShorterRowsBringMoreRowsIntoView) {
    Init(1000);
    list->viewport().setSizeDelta({400.f, 800.f});
    Step();
    EXPECT_NE(list->ShownItem(8), nullptr);
    EXPECT_EQ(list->createdItemCount(), 9);
    list->setRowHeight(50.f);
    // 800 / 50 gives 16 rows and one more, so index 16 is the last; it starts at 16 x 50 = 800,
    // right on the viewport's bottom edge.
    EXPECT_NE(list->ShownItem(16), nullptr);
    EXPECT_EQ(list->ShownItem(17), nullptr);
    EXPECT_EQ(list->createdItemCount(), 17);
    const auto& rect = static_cast<const RectTransform&>(list->ShownItem(16)->transform());
    EXPECT_NEAR(testing_support::PlacedFromTopLeft(list->viewport(), rect).y, 800.f, 1e-3f);
}

TEST_F(ListViewTest, JumpingToAnIndexPutsThatRowAtTheTopWithinTheListsEnds) {
    // The offset leaves the row that far below the top: 400 x 100 - 30 = 39970. Results are held
    // between 0 and 1000 x 100 - 500 = 99500.
    struct Case {
        int index;
        float offset;
        double expectedScroll;
    } cases[] = {
        {400, 0.f, 40000.0},    {400, 30.f, 39970.0},
        {-7, 0.f, 0.0},      // a player near the last place: the list's start
        {999, 0.f, 99500.0}, // the last row cannot be brought to the top
        {120000, 0.f, 99500.0},
    };
    Init(1000);
    for (const Case& c : cases) {
        list->MovePanelToItemIndex(c.index, c.offset);
        EXPECT_DOUBLE_EQ(list->scrollOffset(), c.expectedScroll) << c.index;
        ExpectRowsMatchOffset();
    }
}

TEST_F(ListViewTest, AnOpenEndedListStopsWhereTheCallbackFirstReturnsNone) {
    Init(ListView::kOpenEnded, 250);
    list->MovePanelToItemIndex(100000);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), 250 * 100.0 - 500.0);
    EXPECT_NE(list->ShownItem(249), nullptr);
    EXPECT_EQ(list->ShownItem(250), nullptr);
    EXPECT_LE(list->createdItemCount(), 6);
}

TEST_F(ListViewTest, AGlideMovesAtTheCurvesSpeedAndEndsExactlyOnTheRowAtTheSnapPoint) {
    // Offsets here are near 14 million, where a float can only step by whole units, so the list
    // must keep its position in double for the fractions to survive.
    Init(150000);
    list->snapPoint = 200.f;
    // Speed = 100 x t units per second: after n frames of 0.1 s the list has moved
    // 100 x 0.01 x (1 + 2 + ... + n) = n(n + 1) / 2 units.
    list->glideCurve = AnimationCurve::Linear(0.f, 0.f, 100.f, 100.f);
    // The jump ignores snapPoint while the glide aims 200 short of the row: from 13994500 to
    // 13999300.
    list->MovePanelToItemIndex(140000 - 55);
    const double start = list->scrollOffset();
    list->GlideTo(140000 - 5, 100.f);
    const double target = (140000 - 5) * 100.0 - 200.0;
    ASSERT_DOUBLE_EQ(target - start, 4800.0); // 50 rows, less the snap point
    // 97 x 98 / 2 = 4753 < 4800 <= 98 x 99 / 2 = 4851.
    Step(97, 0.1);
    EXPECT_TRUE(list->gliding());
    EXPECT_NEAR(list->scrollOffset() - start, 4753.0, 0.05);
    // The 98th frame would overshoot by 51 units, so it lands on the target instead.
    Step(1, 0.1);
    EXPECT_FALSE(list->gliding());
    EXPECT_DOUBLE_EQ(list->scrollOffset(), target);
    GameObject* row = list->ShownItem(140000 - 5);
    ASSERT_NE(row, nullptr);
    const auto& rect = static_cast<const RectTransform&>(row->transform());
    EXPECT_NEAR(testing_support::PlacedFromTopLeft(list->viewport(), rect).y, 200.f, 1e-2f);
    ExpectRowsMatchOffset();
    Step(5, 0.1);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), target);
}

TEST_F(ListViewTest, AGlideBackwardsAndAGlideBelowTheStartEndOnTheirTargets) {
    Init(1000);
    list->glideCurve = AnimationCurve::Constant(0.f, 1.f, 2.f);
    list->MovePanelToItemIndex(30);
    list->GlideTo(10, 1000.f); // 2000 units at 2000 per second
    Step(9, 0.1);
    EXPECT_NEAR(list->scrollOffset(), 3000.0 - 1800.0, 1e-3);
    Step(1, 0.1);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), 1000.0);
    // The target is held at 0, not -2000: from 1000 at 200 a frame it takes five frames, and the
    // sixth shows the glide has ended.
    list->GlideTo(-20, 1000.f);
    Step(6, 0.1);
    EXPECT_FALSE(list->gliding());
    EXPECT_DOUBLE_EQ(list->scrollOffset(), 0.0);
}

TEST_F(ListViewTest, ADragScrollsByThePointerMoveInCanvasUnitsAndStopsAGlide) {
    // Half the reference height: one screen pixel is two canvas units.
    engine().setScreenSize(960, 540);
    Step();
    Init(1000);
    list->MovePanelToItemIndex(50);
    list->glideCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
    list->GlideTo(500, 10.f);
    Step();
    ASSERT_TRUE(list->gliding());
    const double before = list->scrollOffset();

    Pointer(InputEvent::Kind::PointerDown, {480.f, 270.f});
    Pointer(InputEvent::Kind::PointerMove, {480.f, 290.f});
    EXPECT_FALSE(list->gliding());
    // How far the first move scrolls is left open; the later moves are measured from it at two
    // units per pixel, so 340 to 300 gives back 80 of the 100.
    const double afterFirstMove = list->scrollOffset();
    Pointer(InputEvent::Kind::PointerMove, {480.f, 340.f});
    EXPECT_NEAR(list->scrollOffset() - afterFirstMove, 100.0, 1e-3); // 50 px up
    Pointer(InputEvent::Kind::PointerMove, {480.f, 300.f});
    EXPECT_NEAR(list->scrollOffset() - afterFirstMove, 20.0, 1e-3);
    Pointer(InputEvent::Kind::PointerUp, {480.f, 300.f});
    EXPECT_GT(list->scrollOffset(), before);
    ExpectRowsMatchOffset();
}

TEST_F(ListViewTest, WithHandScrollingOffADragNeitherMovesTheListNorStopsItsGlide) {
    Init(1000);
    list->dragEnabled = false;
    list->glideCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
    list->GlideTo(500, 60.f); // one unit a frame
    Step();
    Pointer(InputEvent::Kind::PointerDown, {960.f, 540.f});
    Pointer(InputEvent::Kind::PointerMove, {960.f, 600.f});
    Pointer(InputEvent::Kind::PointerMove, {960.f, 700.f});
    Pointer(InputEvent::Kind::PointerUp, {960.f, 700.f});
    EXPECT_TRUE(list->gliding());
    // Five frames have run, one from Step and four from Pointer, at one unit each; the drag adds
    // nothing.
    EXPECT_NEAR(list->scrollOffset(), 5.0, 1e-3);
}

} // namespace
} // namespace engine
