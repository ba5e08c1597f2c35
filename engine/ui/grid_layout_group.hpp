#pragma once
// Lays children out in cells of one size, row by row from the upper left.
// The number of columns is fixed, follows from a fixed number of rows, or
// (flexible) is as many as fit the width. The block of cells is placed in the
// rect by the child alignment.

#include "engine/ui/layout_group.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    // Columns or rows for the fixed constraints; at least 1 is used.
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    void AddSettings(LayoutHash& hash) const override;

private:
    // Columns for the count of children in the current width.
    int Columns(int count) const;
};

}  // namespace engine
