/*
 * Sorts child boxes into a uniform grid stored as flat arrays. Build first measures the boxes and
 * picks the grid, then counts the entries of each cell, turns the counts into start offsets, and
 * fills the runs in a second pass. Both passes and the point lookup go through CellAt, so a box
 * and a point inside it agree on cells. Children that don't fit the scheme go to anywhere_, which
 * lookups merge with the cell's run.
 */
#include "engine/ui/child_index.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"

namespace engine {

namespace {

// A child covering more cells than this is looked at for every point instead.
constexpr int kMostCellsPerChild = 16;
// Cells per child with a box, at most.
constexpr int kCellsPerChild = 4;

int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

}  // namespace

int ChildIndex::CellAt(Vector2 point) const {
    // No columns means no boxes. The negated range test also sends a NaN coordinate to -1.
    if (columns_ == 0 ||
        !(point.x >= origin_.x && point.x <= end_.x && point.y >= origin_.y && point.y <= end_.y))
        return -1;
    // A point on the far edge divides to columns_, one past the end, and the clamp brings it back
    // into the last column.
    const int column = Clamp(static_cast<int>((point.x - origin_.x) / cell_.x), 0, columns_ - 1);
    const int row = Clamp(static_cast<int>((point.y - origin_.y) / cell_.y), 0, rows_ - 1);
    return row * columns_ + column;
}

void ChildIndex::Build(std::span<const Child> children) {
    before_.resize(children.size() + 1);
    anywhere_.clear();
    inCells_.clear();
    int boxes = 0;
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    Vector2 sizes;
    int graphics = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        // A running total taken before the child's own count: counts 2, 0, 3 give 0, 2, 2 and a
        // final 5.
        before_[i] = graphics;
        graphics += child.graphics;
        if (child.kind != Kind::Box) continue;
        ++boxes;
        low = Vector2::Min(low, child.min);
        high = Vector2::Max(high, child.max);
        sizes = sizes + (child.max - child.min);
    }
    before_[children.size()] = graphics;

    columns_ = rows_ = 0;
    if (boxes > 0) {
        // Cells about the size of an average child, no more of them than the boxes allow.
        origin_ = low;
        end_ = high;
        const Vector2 span = high - low;
        const Vector2 average = sizes / static_cast<float>(boxes);
        auto along = [](float length, float size) {
            if (!(size > 0.0f) || !(length > 0.0f)) return 1;
            // The cap keeps the conversion to int in range, however small the average child is
            // against the span.
            return static_cast<int>(std::min(std::ceil(length / size), 1.0e6f));
        };
        columns_ = along(span.x, average.x);
        rows_ = along(span.y, average.y);
        const long long most = static_cast<long long>(boxes) * kCellsPerChild;
        // Halves the longer side, rounding up so that neither reaches 0. Three boxes allow 12
        // cells: 10 x 3 becomes 5 x 3, then 3 x 3.
        while (static_cast<long long>(columns_) * rows_ > most) {
            if (columns_ >= rows_) {
                columns_ = (columns_ + 1) / 2;
            } else {
                rows_ = (rows_ + 1) / 2;
            }
        }
        cell_ = {span.x > 0.0f ? span.x / static_cast<float>(columns_) : 1.0f,
                 span.y > 0.0f ? span.y / static_cast<float>(rows_) : 1.0f};
    }

    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        if (child.kind == Kind::Nothing) continue;
        CellSpan span;
        if (child.kind == Kind::Anywhere || !Covers(child, span)) {
            anywhere_.push_back(static_cast<int>(i));
            continue;
        }
        // Counted one slot ahead, so that the sum below turns counts into starts: counts 2, 0, 1
        // become 0, 2, 2, 3.
        ForEachCell(span, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    inCells_.resize(static_cast<std::size_t>(cellStart_[cells]));
    // Filled in sibling order, so the run of every cell ascends.
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        CellSpan span;
        // Must pick the same children as the counting pass, or the runs would not match their
        // offsets.
        if (children[i].kind != Kind::Box || !Covers(children[i], span)) continue;
        ForEachCell(span, [&](std::size_t cell) {
            inCells_[static_cast<std::size_t>(cursor_[cell]++)] = static_cast<int>(i);
        });
    }
}

bool ChildIndex::Covers(const Child& child, CellSpan& span) const {
    // By the rule that finds a point's cell, so that a point in the box finds the child.
    const int low = CellAt(child.min);
    const int high = CellAt(child.max);
    span = {.column0 = low % columns_,
            .row0 = low / columns_,
            .column1 = high % columns_,
            .row1 = high / columns_};
    // A box over 5 x 3 cells is listed in all 15; one over 5 x 4 would need 20 and goes to
    // anywhere_ instead.
    return (span.column1 - span.column0 + 1) * (span.row1 - span.row0 + 1) <= kMostCellsPerChild;
}

template <class Fn>
void ChildIndex::ForEachCell(const CellSpan& span, Fn&& fn) const {
    for (int row = span.row0; row <= span.row1; ++row)
        for (int column = span.column0; column <= span.column1; ++column)
            fn(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column));
}

}  // namespace engine
