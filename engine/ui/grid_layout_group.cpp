/*
 * Derives a column count from the constraint, then uses it both to report a preferred size and to
 * place the children cell by cell. Each axis is handled by its own call. The vertical calls of a
 * flexible grid read the inner width through Columns, so the width must be settled before heights
 * are asked for or rows are placed.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// There is one gap fewer than there are cells: 3 cells of 100 with gaps of 10 span 320.
float Span(int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap
                     : 0.0f;
}

// Rounds up for a non-negative a and a positive b: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3
// columns.
int CeilDivide(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

int GridLayoutGroup::Columns(int count) const {
    const int fixed = Mathf::Max(1, constraintCount_);
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            return Mathf::Max(1, CeilDivide(count, fixed));
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize_.x + spacing_.x;
    // The extra gap makes up for the last cell having none after it: a width of 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 below keeps rounding from losing a
    // column on an exact fit.
    const float room = InnerSize().x + spacing_.x;
    return step > 0.0f ? Mathf::Max(1, Mathf::FloorToInt((room + 0.001f) / step)) : 1;
}

float GridLayoutGroup::PreferredSize(RectAxis axis) const {
    const int count = static_cast<int>(RectChildren().size());
    if (axis == RectAxis::Horizontal) {
        const float pad = static_cast<float>(padding().horizontal());
        if (count == 0) return pad;
        // A flexible grid asks for a square block; its rows follow the width it has.
        const int wide = constraint_ == Constraint::Flexible
                             ? Mathf::CeilToInt(std::sqrt(static_cast<float>(count)))
                             : Columns(count);
        return Span(wide, cellSize_.x, spacing_.x) + pad;
    }
    const float pad = static_cast<float>(padding().vertical());
    if (count == 0) return pad;
    return Span(CeilDivide(count, Columns(count)), cellSize_.y, spacing_.y) + pad;
}

void GridLayoutGroup::Arrange(RectAxis axis) {
    const std::vector<RectTransform*> children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const int columns = Columns(count);
    const Vector2 inner = InnerSize();
    if (axis == RectAxis::Horizontal) {
        // With fewer children than columns, only the cells in use count, so a short single row is
        // still aligned as a block.
        const float blockWidth = Span(Mathf::Min(columns, count), cellSize_.x, spacing_.x);
        const float left = static_cast<float>(padding().left) +
                           (inner.x - blockWidth) * HorizontalFraction(childAlignment());
        for (int i = 0; i < count; ++i) {
            const int column = i % columns;
            children[static_cast<std::size_t>(i)]->SetInsetAndSizeFromParentEdge(
                RectEdge::Left, left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                cellSize_.x);
        }
        return;
    }
    const float blockHeight = Span(CeilDivide(count, columns), cellSize_.y, spacing_.y);
    const float top = static_cast<float>(padding().top) +
                      (inner.y - blockHeight) * DownwardFraction(childAlignment());
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        children[static_cast<std::size_t>(i)]->SetInsetAndSizeFromParentEdge(
            RectEdge::Top, top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_.y);
    }
}

}  // namespace engine
