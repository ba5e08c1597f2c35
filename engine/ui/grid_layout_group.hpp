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

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
    // Columns or rows for the fixed constraints; at least 1 is used.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { SetProperty(constraintCount_, count); }

    float PreferredSize(RectAxis axis) const override;
    void Arrange(RectAxis axis) override;

private:
    // Columns for the count of children in the current width.
    int Columns(int count) const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
