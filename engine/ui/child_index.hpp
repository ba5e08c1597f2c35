#pragma once
// A grid over the children of one rect, in the rect's own space, so that a
// raycast into a long list looks only at the few children near the point
// instead of at every one. Each child goes into the cells its box covers; a
// child without a box, or one covering too many cells, is looked at for every
// point. Built from scratch whenever the children change; its buffers are
// kept, so rebuilding the same list again allocates nothing.

#include <span>
#include <vector>

#include "engine/math/vector2.hpp"

namespace engine {

class ChildIndex {
public:
    enum class Kind { Nothing, Anywhere, Box };
    struct Child {
        // Nothing: no hit is possible under it; Anywhere: it has no box.
        Kind kind = Kind::Nothing;
        Vector2 min;
        Vector2 max;
        // Graphics in its subtree, counted in drawing order.
        int graphics = 0;
    };

    void Build(std::span<const Child> children);
    // Calls visit(child) for every child whose box may hold the point, in sibling order.
    template <class Fn>
    void ForEachAt(Vector2 point, Fn&& visit) const;
    // Graphics in the children before the given one; childCount gives the total.
    int GraphicsBefore(int child) const { return before_[static_cast<std::size_t>(child)]; }

private:
    struct CellSpan {
        int column0 = 0;
        int row0 = 0;
        int column1 = 0;
        int row1 = 0;
    };

    // Where the point falls in the grid; -1 outside it.
    int CellAt(Vector2 point) const;
    // The cells the child's box covers; false when there are too many to list it in.
    bool Covers(const Child& child, CellSpan& span) const;
    template <class Fn>
    void ForEachCell(const CellSpan& span, Fn&& fn) const;

    Vector2 origin_;
    Vector2 end_;
    Vector2 cell_{1.0f, 1.0f};
    int columns_ = 0;
    int rows_ = 0;
    // cellStart_[c] .. cellStart_[c + 1] index the children in cell c, ascending.
    std::vector<int> cellStart_;
    std::vector<int> inCells_;
    std::vector<int> anywhere_;
    std::vector<int> before_;
    // Where the next child goes in each cell's run, while building.
    std::vector<int> cursor_;
};

template <class Fn>
void ChildIndex::ForEachAt(Vector2 point, Fn&& visit) const {
    const int cell = CellAt(point);
    const int* near = inCells_.data();
    const int* nearEnd = near;
    if (cell >= 0) {
        near += cellStart_[static_cast<std::size_t>(cell)];
        nearEnd = inCells_.data() + cellStart_[static_cast<std::size_t>(cell) + 1];
    }
    // Both lists ascend: merge them to keep sibling order.
    const int* far = anywhere_.data();
    const int* farEnd = far + anywhere_.size();
    while (near != nearEnd || far != farEnd) {
        if (far == farEnd || (near != nearEnd && *near < *far)) {
            visit(*near++);
        } else {
            visit(*far++);
        }
    }
}

}  // namespace engine
