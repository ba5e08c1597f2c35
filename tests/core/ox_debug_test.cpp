/*
 * Checks debug drawing through the line segments it adds to the engine's line list for the current
 * frame. Drawn starts an empty frame, runs one piece of drawing and copies the lines out; the
 * tests then compare counts, end points, colours and order. Glyphs are compared with lines rebuilt
 * from bit numbers, and distance labels with text drawn from a known string. Many checks pick
 * lines by index, so the order in which a shape adds its parts is fixed here as well.
 */
#include "core/ox_debug.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/debug/debug_lines.hpp"
#include "engine/math/math_expect.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::Color;
using engine::DebugLine;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Near;
using engine::testing::Show;
using Alignment = OXDebug::DebugTextAlignment;

class OXDebugTest : public testing_support::EngineTest {
protected:
    OXDebugTest() { engine::Application::SetPlatform(engine::RuntimePlatform::Editor); }

    // The lines one drawing call makes, on their own.
    static std::vector<DebugLine> Drawn(const std::function<void()>& draw) {
        // Starting a frame drops the lines of earlier calls, so a count covers this drawing alone.
        engine::DebugLines::BeginFrame();
        draw();
        // Copied out because the next call to Drawn starts the list afresh, while several tests
        // hold two results and compare them.
        const auto lines = engine::DebugLines::Lines();
        return {lines.begin(), lines.end()};
    }
};

::testing::AssertionResult SameLines(const std::vector<DebugLine>& actual,
                                     const std::vector<DebugLine>& expected) {
    // Has to come first: the loop indexes both vectors with the same counter and relies on equal
    // sizes.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " lines where " << expected.size() << " were expected";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Direction counts, since a line drawn from its other end differs here. Positions have a
        // tolerance, colours must match exactly.
        if (!Near(actual[i].from, expected[i].from, 1e-4f) ||
            !Near(actual[i].to, expected[i].to, 1e-4f) || !(actual[i].color == expected[i].color))
            return ::testing::AssertionFailure() << "line " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Line i puts its two ends at 2i and 2i + 1, so index 4 is the start of the third line.
std::vector<Vector3> Ends(const std::vector<DebugLine>& lines) {
    std::vector<Vector3> ends;
    for (const DebugLine& line : lines) {
        ends.push_back(line.from);
        ends.push_back(line.to);
    }
    return ends;
}

// Midpoint of the lines' extent along an axis: where a glyph is centred.
float CentreAlong(const std::vector<DebugLine>& lines, std::size_t first, std::size_t count,
                  Vector3 axis) {
    // Both bounds start far outside the drawn coordinates and on the wrong side, so the first
    // point replaces them both. The range first to first + count must lie within the lines.
    float low = 1e9f;
    float high = -1e9f;
    for (std::size_t i = first; i < first + count; ++i)
        for (const Vector3 p : {lines[i].from, lines[i].to}) {
            // The dot product is a distance along the axis only for an axis of length one, which
            // is what the callers pass.
            low = std::min(low, Vector3::Dot(p, axis));
            high = std::max(high, Vector3::Dot(p, axis));
        }
    return (low + high) / 2.0f;
}

// Away from the origin, so a shape that forgets to add its position is noticed.
const Vector3 kAt{1.0f, 2.0f, 3.0f};
// Of length one and parallel to no world axis, so a rotation left out of a shape shows in its
// points.
const Vector3 kTilted = Vector3(1.0f, 2.0f, -0.5f).Normalized();

// The expected counts are written as sums of a shape's parts. A circle of resolution n has n
// points and its last point falls on its first, which gives n - 1 segments: 30 gives 29, 2 gives 1
// and 1 gives none.
TEST_F(OXDebugTest, EachShapeIsMadeOfItsNumberOfSegments) {
    // A path of one point draws nothing even when it is asked to close. With three points, closing
    // adds one segment to the two of the open path.
    const std::vector<Vector3> one{kAt};
    const std::vector<Vector3> two{kAt, Vector3::zero};
    const std::vector<Vector3> three{kAt, Vector3::zero, Vector3::up};
    const Vector3 far = kAt + Vector3(0.0f, 0.0f, 4.0f);
    // An arc of resolution 10 still has 14 segments, as many as one of resolution 15, and its
    // edges add 2. A hemisphere is a rim of 9 and four such arcs, 65 in all; closing it gives each
    // arc its two edges, 73. A capsule is two open hemispheres and 8 side lines, 138. An arc whose
    // start lies along its own axis has no direction to sweep from and draws nothing.
    const struct {
        const char* name;
        std::function<void()> draw;
        // A centred distance of 2 counts two pieces of line, two ticks at the label, two ticks at
        // the points and 16 segments for "2.00": five for the 2, one for the point and five for
        // each 0. Aligned left, it has one piece and one tick at the label.
        int segments;
    } cases[] = {
        {"line", [&] { OXDebug::DrawLine(kAt, far); }, 1},
        {"path of one point", [&] { OXDebug::DrawPath(one, true); }, 0},
        {"path of two points", [&] { OXDebug::DrawPath(two); }, 1},
        {"open path of three", [&] { OXDebug::DrawPath(three); }, 2},
        {"closed path of three", [&] { OXDebug::DrawPath(three, true); }, 3},
        {"circle, default resolution", [&] { OXDebug::DrawCircle(kAt, 1.0f); }, 29},
        {"circle, resolution 30", [&] { OXDebug::DrawCircle(kAt, kTilted, 1.0f, 30); }, 29},
        {"circle, resolution 2", [&] { OXDebug::DrawCircle(kAt, kTilted, 1.0f, 2); }, 1},
        {"circle, resolution 1", [&] { OXDebug::DrawCircle(kAt, kTilted, 1.0f, 1); }, 0},
        {"sphere", [&] { OXDebug::DrawSphere(kAt, 1.0f, 10); }, 5 * 9},
        {"arc, resolution 10",
         [&] { OXDebug::DrawArc(kAt, Vector3::up, Vector3::forward, 1, 90, false, true, 10); },
         14 + 2},
        {"arc without edges",
         [&] { OXDebug::DrawArc(kAt, Vector3::up, Vector3::forward, 1, 90, false, false, 10); },
         14},
        {"arc, default resolution",
         [&] { OXDebug::DrawArc(kAt, Vector3::up, Vector3::forward, 1, 90); }, 29 + 2},
        {"arc about its own start", [&] { OXDebug::DrawArc(kAt, Vector3::up, Vector3::up, 1, 90); },
         0},
        {"hemisphere", [&] { OXDebug::DrawHemisphere(kAt, kTilted, 1.0f, false, 10); }, 9 + 4 * 14},
        {"closed hemisphere", [&] { OXDebug::DrawHemisphere(kAt, kTilted, 1.0f, true, 10); },
         9 + 4 * 16},
        {"capsule between points", [&] { OXDebug::DrawCapsule(kAt, far, 0.5f, 10); },
         2 * (9 + 4 * 14) + 8},
        {"capsule about an axis", [&] { OXDebug::DrawCapsule(kAt, kTilted, 3.0f, 0.5f, 10); },
         2 * (9 + 4 * 14) + 8},
        {"cylinder", [&] { OXDebug::DrawCylinder(kAt, far, 0.5f, false, 10); }, 2 * 9 + 8},
        {"closed cylinder", [&] { OXDebug::DrawCylinder(kAt, kTilted, 3.0f, 0.5f, true, 10); },
         2 * 9 + 8 + 8},
        {"cone", [&] { OXDebug::DrawCone(kAt, kTilted, 2.0f, 0.5f, false, false, 10); }, 9 + 8},
        {"closed cone", [&] { OXDebug::DrawCone(kAt, kTilted, 2.0f, 0.5f, true, true, 10); },
         9 + 8 + 4},
        {"arrow", [&] { OXDebug::DrawArrow(kAt, kTilted); }, 29 + 8 + 1},
        {"simple arrow", [&] { OXDebug::DrawSimpleArrow(kAt, kTilted); }, 3 + 3 + 1},
        {"flat rectangle", [&] { OXDebug::DrawRectangle(kAt, Vector3(2.0f, 1.0f, 7.0f)); }, 4},
        {"turned rectangle",
         [&] { OXDebug::DrawRectangle(kAt, Vector2(2.0f, 1.0f), Quaternion::Euler(0, 30, 0)); }, 4},
        {"rectangle facing an axis",
         [&] { OXDebug::DrawRectangle(kAt, Vector2(2.0f, 1.0f), kTilted); }, 4},
        {"box", [&] { OXDebug::DrawCube(kAt, Vector3::one); }, 12},
        {"turned box", [&] { OXDebug::DrawCube(kAt, Vector3::one, Quaternion::Euler(10, 20, 30)); },
         12},
        {"text", [&] { OXDebug::DrawText("AB", kAt); }, 4 + 5},
        {"distance, centred", [&] { OXDebug::DrawDistance(Vector3::zero, Vector3(2, 0, 0)); },
         2 + 2 + 2 + 16},
        {"distance, left",
         [&] { OXDebug::DrawDistance(Vector3::zero, Vector3(2, 0, 0), Alignment::UpperLeft); },
         1 + 1 + 2 + 16},
        {"distance, no alignment",
         [&] {
             // 42 is no alignment, so the line pieces and the label's ticks are left out. The two
             // ticks at the points and the 16 segments of the label remain.
             OXDebug::DrawDistance(Vector3::zero, Vector3(2, 0, 0), static_cast<Alignment>(42));
         },
         2 + 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(Drawn(c.draw).size()), c.segments) << c.name;
}

TEST_F(OXDebugTest, ACircleIsClosedAndLiesAcrossItsAxis) {
    const auto lines = Drawn([] { OXDebug::DrawCircle(kAt, kTilted, 2.0f, 7); });
    ASSERT_EQ(lines.size(), 6u);
    // The rotation takes forward onto the circle's axis, so the local up direction lies in the
    // circle's plane and marks the first point.
    EXPECT_TRUE(Near(lines.front().from,
                     kAt + Quaternion::LookRotation(kTilted) * Vector3(0.0f, 2.0f, 0.0f)));
    // Checked with a wider tolerance than the joints below, since the last point is reached by a
    // full turn and carries its rounding.
    EXPECT_TRUE(Near(lines.back().to, lines.front().from, 1e-4f));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(Near(lines[i].from, lines[i - 1].to));
    // The two checks work together: the right distance alone would accept a point anywhere on a
    // sphere, and the zero dot product keeps it in the plane.
    for (const Vector3 p : Ends(lines)) {
        EXPECT_NEAR(Vector3::Distance(p, kAt), 2.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(p - kAt, kTilted), 0.0f, 1e-4f);
    }
}

TEST_F(OXDebugTest, AnArcSweepsFromItsStartAboutTheAxisAndInvertedGoesTheOtherWay) {
    // The start is projected across the axis: (0, 5, 3) starts the arc forward.
    const auto lines = Drawn([] { OXDebug::DrawArc(kAt, Vector3::up, {0, 5, 3}, 2.0f, 90.0f); });
    // 29 arc segments at the default resolution of 30, followed by the two edges at indexes 29 and
    // 30.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_TRUE(Near(lines.front().from, kAt + Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(lines[28].to, kAt + Vector3(2, 0, 0), 1e-4f));
    // Both edges belong to the centre: the first runs out to the arc's start, the second to its
    // end.
    EXPECT_TRUE(Near(lines[29].from, kAt));
    EXPECT_TRUE(Near(lines[29].to, kAt + Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(lines[30].to, kAt + Vector3(2, 0, 0), 1e-4f));

    // Inverted, 270 degrees the other way round: the middle lies back and left.
    const auto inverted = Drawn(
        [] { OXDebug::DrawArc(kAt, Vector3::up, Vector3::forward, 2.0f, 90.0f, true, false, 15); });
    ASSERT_EQ(inverted.size(), 14u);
    EXPECT_TRUE(Near(inverted[6].to, kAt + Vector3(-1, 0, -1).Normalized() * 2.0f, 1e-4f));
    // The two directions meet at the same end point, so inverting changes the way round and not
    // where the arc stops.
    EXPECT_TRUE(Near(inverted.back().to, kAt + Vector3(2, 0, 0), 1e-4f));
}

TEST_F(OXDebugTest, AHemisphereBulgesTowardsItsAxis) {
    const auto lines = Drawn([] { OXDebug::DrawHemisphere(kAt, kTilted, 2.0f, false, 10); });
    float highest = 0.0f;
    for (const Vector3 p : Ends(lines)) {
        EXPECT_NEAR(Vector3::Distance(p, kAt), 2.0f, 1e-4f);
        // Points of the rim lie in the base plane, where rounding can put them slightly below
        // zero.
        EXPECT_GT(Vector3::Dot(p - kAt, kTilted), -1e-4f);
        highest = std::max(highest, Vector3::Dot(p - kAt, kTilted));
    }
    // Without this check a bare rim circle would pass, because its points also have the right
    // distance and do not lie below the plane.
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
}

TEST_F(OXDebugTest, SideLinesStartOnTheRimWhateverWayTheAxisPoints) {
    // A cone along world down used to send its slant lines to the centre of its base.
    for (const Vector3 axis : {Vector3::up, Vector3::down, Vector3(0, 3, 0), Vector3(0, -2, 0),
                               Vector3::right, kTilted}) {
        // Resolution 4 makes the base 3 segments, so the 8 slant lines start at index 3.
        const auto cone = Drawn([&] { OXDebug::DrawCone(kAt, axis, 2.0f, 0.5f, false, false, 4); });
        ASSERT_EQ(cone.size(), 3u + 8u);
        for (std::size_t i = 3; i < cone.size(); ++i) {
            // The axis is scaled as it is given and not normalised first: (0, 3, 0) with a length
            // of 2 puts the tip 6 above the base.
            EXPECT_TRUE(Near(cone[i].from, kAt + axis * 2.0f)) << Show(axis);
            EXPECT_NEAR(Vector3::Distance(cone[i].to, kAt), 0.5f, 1e-4f) << Show(axis);
        }

        // The axis is the whole way from one end to the other, so the shapes are 1, 2 or 3 long
        // depending on the axis.
        const Vector3 top = kAt + axis;
        for (const bool capsule : {false, true}) {
            const auto shape = Drawn([&] {
                if (capsule) {
                    OXDebug::DrawCapsule(kAt, top, 0.5f, 4);
                } else {
                    OXDebug::DrawCylinder(kAt, top, 0.5f, false, 4);
                }
            });
            // Fatal on purpose: size() - 8 is unsigned and would wrap to a huge index if there
            // were fewer lines.
            ASSERT_GE(shape.size(), 8u);
            // Both shapes add their 8 side lines last, so the same indexes counted from the back
            // serve for either.
            for (std::size_t i = shape.size() - 8; i < shape.size(); ++i) {
                EXPECT_NEAR(Vector3::Distance(shape[i].from, kAt), 0.5f, 1e-4f) << Show(axis);
                // Equality with the axis fixes direction and length together, so a side line can
                // neither slant nor stop short.
                EXPECT_TRUE(Near(shape[i].to - shape[i].from, axis)) << Show(axis);
            }
        }
    }
}

TEST_F(OXDebugTest, ArrowsEndInTheirHeadsTip) {
    // The direction passed below is five long and the requested length is 2. The tip lies at 2, so
    // the direction is normalised and only the length argument decides.
    const Vector3 tip = kAt + kTilted * 2.0f;
    const auto arrow = Drawn([] { OXDebug::DrawArrow(kAt, kTilted * 5.0f, 2.0f); });
    EXPECT_TRUE(Near(arrow.back().from, kAt));
    EXPECT_TRUE(Near(arrow.back().to, tip));
    // The head is a cone at the default resolution: 29 segments of base, then slant lines at 29 to
    // 36 that start at the tip. The shaft comes last.
    for (std::size_t i = 29; i < 37; ++i) EXPECT_TRUE(Near(arrow[i].from, tip));

    const auto simple = Drawn([] { OXDebug::DrawSimpleArrow(kAt, kTilted * 5.0f, 2.0f); });
    EXPECT_TRUE(Near(simple[0].from, tip));
    EXPECT_TRUE(Near(simple[3].from, tip));
    EXPECT_TRUE(Near(simple.back().to, tip));
}

TEST_F(OXDebugTest, RectanglesAndBoxesHaveTheirCorners) {
    // A size given as Vector3 uses x and y only, so the 9 has no effect. The rectangle lies flat,
    // with its y size running along world z.
    const auto flat = Ends(Drawn([] { OXDebug::DrawRectangle(kAt, Vector3(2.0f, 1.0f, 9.0f)); }));
    EXPECT_TRUE(Near(flat[0], kAt + Vector3(-1.0f, 0.0f, -0.5f)));
    EXPECT_TRUE(Near(flat[4], kAt + Vector3(1.0f, 0.0f, 0.5f)));
    // Facing forward, the rectangle stands in the xy plane instead, so the same y size now runs
    // along world y.
    const auto facing =
        Ends(Drawn([] { OXDebug::DrawRectangle(kAt, Vector2(2.0f, 1.0f), Vector3::forward); }));
    EXPECT_TRUE(Near(facing[0], kAt + Vector3(-1.0f, -0.5f, 0.0f)));
    EXPECT_TRUE(Near(facing[4], kAt + Vector3(1.0f, 0.5f, 0.0f)));

    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    const Vector3 size{1.0f, 2.0f, 3.0f};
    const auto box = Drawn([&] { OXDebug::DrawCube(kAt, size, turn); });
    // Every end is a corner, and every edge runs along one side of the box.
    for (const Vector3 corner : Ends(box)) {
        // Undoing the position and then the turn brings a corner into the box's own frame. Taking
        // absolute values folds the corners onto one point, half the size: (0.5, 1, 1.5).
        const Vector3 local = Quaternion::Inverse(turn) * (corner - kAt);
        EXPECT_TRUE(
            Near({std::abs(local.x), std::abs(local.y), std::abs(local.z)}, size / 2.0f, 1e-4f));
    }
    for (const DebugLine& edge : box) {
        // The sides are 1, 2 and 3 long, while the face diagonals are about 2.24, 3.16 and 3.61
        // and the body diagonal about 3.74. A line between the wrong two corners therefore matches
        // none of them.
        const float length = Vector3::Distance(edge.from, edge.to);
        EXPECT_TRUE(std::abs(length - 1.0f) < 1e-4f || std::abs(length - 2.0f) < 1e-4f ||
                    std::abs(length - 3.0f) < 1e-4f)
            << length;
    }
}

// The segment each bit draws, as grid points (column, row), 0 = left / top.
struct Segment {
    int fromColumn, fromRow, toColumn, toRow;
};
// The position in the table is the bit number, so entries must not be reordered. Bits 20 to 27 are
// strokes across the whole grid, such as 27 for the left side; the lower bits join neighbouring
// grid points.
constexpr std::array<Segment, 28> kBitSegments{{
    {2, 1, 2, 2}, {2, 0, 2, 1}, {1, 1, 1, 2}, {1, 0, 1, 1}, {0, 2, 0, 1}, {0, 0, 0, 1},
    {1, 2, 2, 2}, {0, 2, 1, 2}, {1, 1, 2, 1}, {0, 1, 1, 1}, {1, 0, 2, 0}, {0, 0, 1, 0},
    {2, 2, 1, 1}, {0, 2, 1, 1}, {2, 0, 1, 1}, {0, 0, 1, 1}, {2, 1, 1, 2}, {0, 1, 1, 2},
    {2, 1, 1, 0}, {0, 1, 1, 0}, {2, 0, 0, 2}, {0, 0, 2, 2}, {0, 2, 2, 2}, {0, 1, 2, 1},
    {0, 0, 2, 0}, {2, 0, 2, 2}, {1, 0, 1, 2}, {0, 0, 0, 2},
}};

// A glyph of size 1 at the origin, unrotated: columns at x -0.3, 0, 0.3 and
// rows at z 0.5, 0, -0.5, segments from bit 27 down.
std::vector<DebugLine> GlyphLines(std::initializer_list<int> bits) {
    // Column 2 and row 0 give (0.3, 0, 0.5), the top right corner. Rows count downwards, hence the
    // minus sign.
    const auto at = [](int column, int row) {
        return Vector3(-0.3f + 0.3f * static_cast<float>(column), 0.0f,
                       0.5f - 0.5f * static_cast<float>(row));
    };
    std::uint32_t mask = 0;
    // Collecting the bits in a mask makes the order in which a caller lists them irrelevant.
    for (const int bit : bits) mask |= std::uint32_t{1} << bit;
    std::vector<DebugLine> lines;
    // Goes from the highest bit down because SameLines compares in order and the drawing adds its
    // segments this way.
    for (int bit = 27; bit >= 0; --bit) {
        if ((mask >> bit & 1u) == 0) continue;
        const Segment& s = kBitSegments[static_cast<std::size_t>(bit)];
        lines.push_back({at(s.fromColumn, s.fromRow), at(s.toColumn, s.toRow), Color::white});
    }
    return lines;
}

// A is the left side, right side, top and middle. 0 is O with one more stroke, bit 21, from top
// left to bottom right. B and 8 share a mask, as do S and 5, and the full stop and comma, so these
// pairs look alike when drawn.
TEST_F(OXDebugTest, GlyphsDrawTheSegmentsOfTheirMasks) {
    const struct {
        char character;
        std::initializer_list<int> bits;
    } cases[] = {
        {'A', {27, 25, 24, 23}},
        {'I', {26}},
        {'O', {27, 25, 24, 22}},
        {'0', {27, 25, 24, 22, 21}},
        {'X', {21, 20}},
        {'-', {9, 8}},
        {'+', {9, 8, 3, 2}},
        {'.', {16}},
        {',', {16}},
        {'B', {27, 25, 24, 23, 22}},
        {'8', {27, 25, 24, 23, 22}},
        {'S', {24, 23, 22, 5, 0}},
        {'5', {24, 23, 22, 5, 0}},
        {' ', {}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameLines(Drawn([&] {
                                  // The overload for a single character centres the glyph on the
                                  // given position, which is why the expected grid lies around the
                                  // origin.
                                  OXDebug::DrawText(Vector3::zero, Quaternion::identity,
                                                    c.character, 1.0f);
                              }),
                              GlyphLines(c.bits)))
            << "'" << c.character << "'";
}

TEST_F(OXDebugTest, OnlyCapitalsDigitsAndElevenMarksHaveGlyphs) {
    const std::string withGlyph = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-,.()/\\><?";
    // 26 letters, 10 digits and 11 marks; the escaped backslash counts as one. This catches a slip
    // in the list before the loop relies on it.
    ASSERT_EQ(withGlyph.size(), 47u);
    // Starts after the space, which has no strokes to look for, and ends at 126, so the last
    // increment still fits a signed char.
    for (char c = ' ' + 1; c <= '~'; ++c) {
        const auto lines =
            Drawn([&] { OXDebug::DrawText(Vector3::zero, Quaternion::identity, c, 1.0f); });
        // Compares both ways: a listed character must draw something and an unlisted one nothing.
        // Lower-case letters belong to the second group when drawn as a single character.
        EXPECT_EQ(!lines.empty(), withGlyph.find(c) != std::string::npos) << "'" << c << "'";
    }
    // Text is put in capitals first; a single glyph is taken as given.
    EXPECT_TRUE(SameLines(Drawn([] { OXDebug::DrawText("q", kAt); }),
                          Drawn([] { OXDebug::DrawText("Q", kAt); })));
}

TEST_F(OXDebugTest, TextIsLaidOutByItsAlignment) {
    // "ab" centred: the glyph centres 0.225 either side of the point.
    const auto ab = Drawn([] { OXDebug::DrawText("ab", kAt); });
    ASSERT_EQ(ab.size(), 9u);
    EXPECT_NEAR(CentreAlong(ab, 0, 4, Vector3::right), kAt.x - 0.225f, 1e-5f);
    EXPECT_NEAR(CentreAlong(ab, 4, 5, Vector3::right), kAt.x + 0.225f, 1e-5f);
    EXPECT_NEAR(CentreAlong(ab, 0, 9, Vector3::forward), kAt.z, 1e-5f);

    // One "I" of size 1: its stroke runs from (across, v + 0.5) to (across, v - 0.5).
    const struct {
        Alignment alignment;
        // Left alignment starts the text at the point, so the centre of the glyph sits half a
        // cell, 0.3, to the right of it. Right alignment mirrors this.
        float across;
        // The lower alignments put the glyph below the point and the upper ones above it: at -0.5
        // the stroke runs from 0 down to -1. The value 9 gives the same place as Center.
        float v;
    } cases[] = {
        {Alignment::LowerLeft, 0.3f, -0.5f},   {Alignment::LowerCenter, 0.0f, -0.5f},
        {Alignment::LowerRight, -0.3f, -0.5f}, {Alignment::Left, 0.3f, 0.0f},
        {Alignment::Center, 0.0f, 0.0f},       {Alignment::Right, -0.3f, 0.0f},
        {Alignment::UpperLeft, 0.3f, 0.5f},    {Alignment::UpperCenter, 0.0f, 0.5f},
        {Alignment::UpperRight, -0.3f, 0.5f},  {static_cast<Alignment>(9), 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const auto lines = Drawn([&] {
            OXDebug::DrawText("I", Vector3::zero, Quaternion::identity, 1.0f, c.alignment);
        });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Near(lines[0].from, {c.across, 0.0f, c.v + 0.5f}))
            << static_cast<int>(c.alignment);
        EXPECT_TRUE(Near(lines[0].to, {c.across, 0.0f, c.v - 0.5f}))
            << static_cast<int>(c.alignment);
    }

    // Turned text advances along its own right; left-aligned, it starts half a cell in.
    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up);
    const auto turned =
        Drawn([&] { OXDebug::DrawText("II", Vector3::zero, turn, 2.0f, Alignment::Left, 0.4f); });
    ASSERT_EQ(turned.size(), 2u);
    // Half a cell is 0.6 / 2 at size 2, which gives 0.6, and the top of the stroke is half the
    // height, 1.0, above the middle.
    EXPECT_TRUE(Near(turned[0].from, turn * Vector3(0.6f, 0.0f, 1.0f)));
    // The next glyph is one advance on: cell width and spacing together, 0.6 + 0.4, times the size
    // 2 make 2.0.
    EXPECT_TRUE(Near(turned[1].from, turn * Vector3(0.6f + 2.0f, 0.0f, 1.0f)));
}

TEST_F(OXDebugTest, ACharacterWithoutAGlyphLeavesAGapOfOneAdvance) {
    // Serves as the reference for the two texts below, because a space draws nothing but still
    // takes its place.
    const auto blank = Drawn([] { OXDebug::DrawText("A B", kAt); });
    EXPECT_TRUE(SameLines(Drawn([] { OXDebug::DrawText("A#B", kAt); }), blank));
    // A character of several bytes still takes one place.
    EXPECT_TRUE(SameLines(Drawn([] {
                              // The literal is split because a hex escape takes in as many hex
                              // digits as follow, and the B would be read as one of them.
                              OXDebug::DrawText(
                                  "A\xC3\xA9"
                                  "B",
                                  kAt);
                          }),
                          blank));
    // From A to B is two advances of 0.45, so 0.9. A dropped character would leave half of that.
    EXPECT_NEAR(CentreAlong(blank, 4, 5, Vector3::right) - CentreAlong(blank, 0, 4, Vector3::right),
                2.0f * 0.9f * 0.5f, 1e-5f);
}

TEST_F(OXDebugTest, DistancesAreLabelledWithTwoDecimalsOrWholeUnits) {
    // The decimal form rounds, so 12.345 becomes "12.35". The whole form cuts off instead: 2.9
    // gives "2" and 0.5 gives "0".
    const struct {
        float distance;
        const char* decimals;
        const char* whole;
    } cases[] = {
        {2.0f, "2.00", "2"},
        {2.9f, "2.90", "2"},
        {12.345f, "12.35", "12"},
        {0.5f, "0.50", "0"},
    };
    // Along one axis from the origin, so the distance is exactly the one written.
    for (const auto& c : cases) {
        const Vector3 start = Vector3::zero;
        const Vector3 end = Vector3::right * c.distance;
        // The call without options must equal one that spells out centre, size 0.1 and red, which
        // fixes those defaults along with the label text.
        EXPECT_TRUE(SameLines(Drawn([&] { OXDebug::DrawDistance(start, end); }), Drawn([&] {
                                  OXDebug::DrawDistanceText(start, end, Alignment::Center, 0.1f,
                                                            Color::red, c.decimals);
                              })))
            << c.decimals;
        // Passes the same explicit alignment, size and colour to both calls, so only the label can
        // make them differ.
        EXPECT_TRUE(SameLines(
            Drawn(
                [&] { OXDebug::DrawDistanceInt(start, end, Alignment::Right, 0.4f, Color::blue); }),
            Drawn([&] {
                OXDebug::DrawDistanceText(start, end, Alignment::Right, 0.4f, Color::blue, c.whole);
            })))
            << c.whole;
    }
}

TEST_F(OXDebugTest, ADistanceLabelSitsBetweenTwoPiecesOfTheLine) {
    OXDebug::Color = Color::green;
    const auto lines = Drawn([] { OXDebug::DrawDistance(Vector3::zero, Vector3(2, 0, 0)); });
    // The label is drawn in red while the shared colour is green, so the call has to leave that
    // setting as it found it.
    EXPECT_EQ(OXDebug::Color, Color::green);
    ASSERT_EQ(lines.size(), 22u);
    // Pieces of 0.82 from both ends, ticks of 0.05 across at their inner ends and at the points.
    EXPECT_TRUE(Near(lines[0].from, {0, 0, 0}));
    // The two pieces and the gap add up to the distance: 0.82 + 0.36 + 0.82 = 2. The gap has room
    // for the four characters of "2.00" at 0.09 each.
    EXPECT_TRUE(Near(lines[0].to, {0.82f, 0, 0}));
    // The second piece is drawn from the far point inwards, so its inner end is its "to".
    EXPECT_TRUE(Near(lines[1].from, {2, 0, 0}));
    EXPECT_TRUE(Near(lines[1].to, {1.18f, 0, 0}));
    // In the order they are drawn: first the inner ends of the pieces, then the two measured
    // points.
    const float ticksAt[] = {0.82f, 1.18f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(lines[2 + i].from, {ticksAt[i], -0.025f, 0})) << i;
        EXPECT_TRUE(Near(lines[2 + i].to, {ticksAt[i], 0.025f, 0})) << i;
    }
    // The two pieces and four ticks come before the label, so indexes 0 to 5 take the shared
    // colour and the glyphs start at 6.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i].color, Color::green) << i;
    // "2.00" in red at size 0.1, standing up in the line's plane and reading along it.
    for (std::size_t i = 6; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].color, Color::red) << i;
        for (const Vector3 p : {lines[i].from, lines[i].to}) {
            // No tolerance is needed along the line, as a glyph is narrower than its advance and
            // keeps clear of the edges of the gap.
            EXPECT_GE(p.x, 0.82f);
            EXPECT_LE(p.x, 1.18f);
            EXPECT_LE(std::abs(p.y), 0.05f + 1e-5f);
            EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        }
    }
    EXPECT_LT(CentreAlong(lines, 6, 5, Vector3::right), CentreAlong(lines, 17, 5, Vector3::right));
}

TEST_F(OXDebugTest, SettingsStartAfreshWithTheEngine) {
    EXPECT_EQ(OXDebug::Color, Color::white);
    EXPECT_EQ(OXDebug::DefaultResolution, 30);
    OXDebug::Color = Color::red;
    // The default is read when a shape is drawn, so the circle below has 5 points and 4 segments.
    OXDebug::DefaultResolution = 5;
    OXDebug::CharSize = {1.0f, 2.0f};
    const auto lines = Drawn([] { OXDebug::DrawCircle(kAt, 1.0f); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].color, Color::red);

    // The settings are static and outlive a test, so without this reset a changed colour or
    // resolution would carry over into later drawing.
    engine::Runtime::ResetAll();
    EXPECT_EQ(OXDebug::Color, Color::white);
    EXPECT_EQ(OXDebug::DefaultResolution, 30);
    EXPECT_EQ(OXDebug::CharSize.x, 0.6f);
    EXPECT_EQ(OXDebug::CharSize.y, 1.0f);
}

TEST_F(OXDebugTest, APlayerBuildDrawsNothing) {
    // The fixture's constructor has already chosen the editor, so this later switch decides what
    // the calls below see.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // A plain shape and a labelled distance share one capture, so a single segment from either one
    // fails the test.
    EXPECT_TRUE(Drawn([] {
                    OXDebug::DrawSphere(kAt, 1.0f);
                    OXDebug::DrawDistance(Vector3::zero, Vector3::one);
                }).empty());
}

}  // namespace
