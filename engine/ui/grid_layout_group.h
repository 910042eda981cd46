#pragma once
// Places the children in a grid of equal cells, filled row by row from the upper left: child i
// goes to column i % perRow, row i / perRow, at padding + index * (cellSize + spacing), sized to
// the cell. The block of cells sits in the padded area by childAlignment.
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridConstraint {
    Flexible,         ///< as many columns as fit the width
    FixedColumnCount, ///< constraintCount columns
};

class GridLayoutGroup final : public LayoutGroup {
public:
    const Vector2& cellSize() const { return m_cellSize; }
    void setCellSize(const Vector2& v) { SetField(m_cellSize, v); }
    const Vector2& spacing() const { return m_spacing; }
    void setSpacing(const Vector2& v) { SetField(m_spacing, v); }
    GridConstraint constraint() const { return m_constraint; }
    void setConstraint(GridConstraint c) { SetField(m_constraint, c); }
    /// Columns for FixedColumnCount (at least 1).
    int constraintCount() const { return m_constraintCount; }
    void setConstraintCount(int n) { SetField(m_constraintCount, n < 1 ? 1 : n); }

    /// Cells per row for `childCount` children in a group `width` units wide.
    int CellsPerRow(float width, int childCount) const;

protected:
    void LayOut(RectTransform& own, const std::vector<RectTransform*>& children) override;

private:
    Vector2 m_cellSize{100.f, 100.f};
    Vector2 m_spacing{0.f, 0.f};
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine
