/*
 * Fixes the edge rules of two shapes: Bounds includes its surface, so touching boxes intersect,
 * while Rect leaves out its far edges and needs shared area to overlap.
 */
#include "engine/math/bounds.hpp"

#include <gtest/gtest.h>

#include "engine/math/rect.hpp"

namespace engine {
namespace {

TEST(Bounds, TouchingBoxesIntersect) {
    // The arguments are centre and full size, so this box spans -1 to 1 on each axis and meets the
    // next one at x = 1.
    const Bounds a(Vector3::zero, Vector3{2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds(Vector3{2, 0, 0}, Vector3{2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3{2.01f, 0, 0}, Vector3{2, 2, 2})));
    EXPECT_TRUE(a.Contains(Vector3{1, -1, 1}));
    EXPECT_FALSE(a.Contains(Vector3{1, -1.01f, 1}));
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    // A zero-sized box is a single point, and growing it keeps that point inside.
    Bounds b(Vector3{1, 1, 1}, Vector3::zero);
    b.Encapsulate(Vector3{-1, 3, 1});
    EXPECT_EQ(b.Min(), (Vector3{-1, 1, 1}));
    EXPECT_EQ(b.Max(), (Vector3{1, 3, 1}));
    // This box spans 4 to 6 in z, so the union runs from 1 to 6 and its depth is 5.
    b.Encapsulate(Bounds(Vector3{0, 0, 5}, Vector3{2, 2, 2}));
    EXPECT_EQ(b.Min(), (Vector3{-1, -1, 1}));
    EXPECT_EQ(b.Max(), (Vector3{1, 3, 6}));
    EXPECT_EQ(b.Size(), (Vector3{2, 4, 5}));
}

TEST(Bounds, ClosestPointAndDistanceMeasureToTheSurface) {
    const Bounds b(Vector3::zero, Vector3{2, 2, 2});
    EXPECT_EQ(b.ClosestPoint(Vector3{0.5f, 0, 0}), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(b.ClosestPoint(Vector3{4, 5, 0}), (Vector3{1, 1, 0}));
    // The nearest point is (1, 1, 0), so the squared distance is 3² + 4² = 25; a point inside
    // gives 0.
    EXPECT_EQ(b.SqrDistance(Vector3{4, 5, 0}), 25.0f);
    EXPECT_EQ(b.SqrDistance(Vector3{0.5f, 0, 0}), 0.0f);
}

TEST(Rect, ContainsExcludesTheFarEdgesAndOverlapNeedsArea) {
    const Rect r = Rect::MinMaxRect(0, 0, 10, 5);
    EXPECT_EQ(r.Center(), (Vector2{5, 2.5f}));
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_FALSE(r.Contains(Vector2{10, 2}));
    EXPECT_FALSE(r.Contains(Vector2{3, 5}));
    // The second rectangle starts at (9, 4), so the two share a one by one corner.
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "sharing an edge is not overlapping";
}

}  // namespace
}  // namespace engine
