/*
 * Works out how many cells go in a row, then the size of the whole block, aligns that block in the
 * padded rect and hands each child its cell.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::CellsPerRow(float width, int childCount) const {
    if (m_constraint == GridConstraint::FixedColumnCount) return m_constraintCount;
    const float inner = width - padding().left - padding().right;
    const float pitch = m_cellSize.x + m_spacing.x;
    // The last cell needs no spacing after it, hence the spacing added back.
    const int fit = pitch > 0.f
                        ? static_cast<int>(std::floor((inner + m_spacing.x) / pitch + 1e-4f))
                        : childCount;
    return std::max(1, fit);
}

void GridLayoutGroup::LayOut(RectTransform& own, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const UiRect& r = own.rect();
    const int count = static_cast<int>(children.size());
    const int perRow = CellsPerRow(r.width, count);
    const int columns = std::min(perRow, count);
    // Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const glm::vec2 pitch = glm::vec2(m_cellSize) + glm::vec2(m_spacing);
    const glm::vec2 block(columns * m_cellSize.x + (columns - 1) * m_spacing.x,
                          rows * m_cellSize.y + (rows - 1) * m_spacing.y);
    const glm::vec2 inner(r.width - padding().left - padding().right,
                          r.height - padding().top - padding().bottom);
    // Negative when the cells need more room than there is; the alignment fraction then shares out
    // the overflow.
    const glm::vec2 slack = inner - block;
    const glm::vec2 start(slack.x * AnchorFractionX(childAlignment()),
                          slack.y * AnchorFractionFromTop(childAlignment()));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell(static_cast<float>(i % perRow), static_cast<float>(i / perRow));
        PlaceChild(*children[i], Vector2(start + cell * pitch), m_cellSize);
    }
}

} // namespace engine
