/*
 * Checks where a grid puts its children and when it lays out at all. The fixture builds one panel
 * with five cells; the tests change the constraint, the children or the panel size and compare the
 * result with Slot, which works out the positions on its own. Several reads follow a change with
 * no Step between, so the grid has to be current without waiting for a frame.
 */
#include "engine/ui/grid_layout_group.h"

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GridConstraint;
using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::UiRect;
using testing_support::ExpectRectNear;
using testing_support::PlacedFromTopLeft;

class GridLayoutGroupTest : public testing_support::UiFixture {
protected:
    GridLayoutGroupTest()
        : panel(MakeRect("Panel", nullptr, {.sizeDelta = {500.f, 400.f}})),
          grid(panel.gameObject().AddComponent<GridLayoutGroup>()) {
        grid.setPadding({.left = 10.f, .right = 10.f, .top = 20.f, .bottom = 0.f});
        grid.setCellSize({100.f, 50.f});
        grid.setSpacing({5.f, 8.f});
        // The cells start out stretched over the whole panel, so a 100 x 50 result shows that the
        // grid overrides their anchors.
        for (int i = 0; i < 5; ++i)
            cells.push_back(&MakeRect("Cell" + std::to_string(i), &panel,
                                      {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}}));
    }
    /// Where cell `index` of a grid with `perRow` columns belongs.
    static UiRect Slot(int index, int perRow) {
        // The pitch is cell plus spacing, 100 + 5 across and 50 + 8 down, after the left and top
        // padding. Index 4 with three per row is column 1, row 1: (115, 78).
        return {10.f + static_cast<float>(index % perRow) * 105.f,
                20.f + static_cast<float>(index / perRow) * 58.f, 100.f, 50.f};
    }

    // Has to be declared before grid, whose initializer uses it.
    RectTransform& panel;
    GridLayoutGroup& grid;
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, ChildrenFillRowsOfCellsFromTheUpperLeft) {
    struct Case {
        GridConstraint constraint;
        int columns;
        int expectedPerRow;
    };
    // Flexible: (480 inner + 5) / 105 fits four cells a row.
    for (const Case c :
         {Case{GridConstraint::FixedColumnCount, 3, 3},
          Case{GridConstraint::FixedColumnCount, 1, 1}, Case{GridConstraint::Flexible, 0, 4}}) {
        SCOPED_TRACE(c.expectedPerRow);
        grid.setConstraint(c.constraint);
        grid.setConstraintCount(c.columns);
        for (int i = 0; i < 5; ++i)
            ExpectRectNear(PlacedFromTopLeft(panel, *cells[i]), Slot(i, c.expectedPerRow));
    }
}

TEST_F(GridLayoutGroupTest, InactiveChildrenAreSkippedAndNewOnesPlacedAtOnce) {
    grid.setConstraint(GridConstraint::FixedColumnCount);
    grid.setConstraintCount(3);
    Step();
    cells[1]->gameObject().SetActive(false);
    Step();
    ExpectRectNear(PlacedFromTopLeft(panel, *cells[2]), Slot(1, 3));
    ExpectRectNear(PlacedFromTopLeft(panel, *cells[4]), Slot(3, 3));

    // Four cells are still active, so the newcomer takes slot 4.
    RectTransform& added = MakeRect("Added", &panel);
    ExpectRectNear(PlacedFromTopLeft(panel, added), Slot(4, 3));
    added.SetAsFirstSibling();
    ExpectRectNear(PlacedFromTopLeft(panel, *cells[0]), Slot(1, 3));
}

TEST_F(GridLayoutGroupTest, AnIdleFrameLaysNothingOut) {
    Step();
    const auto count = grid.layoutCount();
    Step(3);
    EXPECT_EQ(grid.layoutCount(), count);
    EXPECT_EQ(ui.lastLayoutCount(), 0u);
    grid.setSpacing({5.f, 8.f});
    Step();
    EXPECT_EQ(grid.layoutCount(), count) << "an equal value is no change";
    // 180 inside the padding gives (180 + 5) / 105, one column, so cell 1 drops to the second row.
    panel.setSizeDelta({200.f, 400.f});
    Step();
    EXPECT_EQ(ui.lastLayoutCount(), 1u);
    ExpectRectNear(PlacedFromTopLeft(panel, *cells[1]), Slot(1, 1));
}

} // namespace
