#pragma once
// Where text sits in its rect, or where a layout puts its children: a row
// (upper, middle, lower) and a column (left, centre, right).

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 for the left column, 0.5 for the centre, 1 for the right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// Measured downwards: 0 for the upper row, 0.5 for the middle, 1 for the lower.
constexpr float DownwardFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
