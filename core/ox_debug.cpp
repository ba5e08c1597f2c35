/*
 * Breaks shapes, labels and measuring lines into straight segments and passes them through Line to
 * the engine's debug lines in the current Color. Circles and arcs are sampled as polylines;
 * spheres, hemispheres, capsules, cylinders, cones and arrows are composed from them, with side
 * lines spaced by turning a vector across the axis. Text is looked up per character as a bit mask
 * of strokes on a nine-point grid, then placed by a shared rotation. Distance labels combine both,
 * swapping the shared Color while the text is drawn and putting it back afterwards.
 */
#include "core/ox_debug.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/debug/debug_lines.hpp"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Alignment = OXDebug::DebugTextAlignment;

namespace {

// Repeats the initial values that the header gives these statics, so a changed default has to be
// changed in both places.
const engine::StaticReset kReset([] {
    OXDebug::Color = engine::Color::white;
    OXDebug::DefaultResolution = 30;
    OXDebug::CharSize = {0.6f, 1.0f};
});

// Reads Color at the moment of the call, which is why DrawDistanceText can recolour its text just
// by setting Color around it.
void Line(Vector3 from, Vector3 to) {
    engine::DebugLines::DrawLine(from, to, OXDebug::Color);
}

// Compares the vectors as they are, without normalizing: they match when they differ by less than
// about 1e-5 in length, so parallel vectors of different lengths do not match.
bool SameDirection(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

// Forward along the direction, up as near world up as it can be.
Quaternion LookAlong(Vector3 direction) {
    return Quaternion::LookRotation(direction, Vector3::up);
}

Vector3 Turn(Vector3 vector, float degrees, Vector3 axis) {
    return Quaternion::AngleAxis(degrees, axis) * vector;
}

// A direction across the axis to start the side lines from. Any axis along the
// vertical, either way up, takes the fallback: across world up there is no
// other answer.
Vector3 SideVector(Vector3 axis, Vector3 fallback) {
    // Tested before the cross product, which shrinks to nothing as the axis nears the vertical and
    // would leave no usable direction.
    if (SameDirection(axis, Vector3::up) || SameDirection(axis, Vector3::down)) return fallback;
    const Vector3 side = Vector3::Cross(axis, Vector3::up).Normalized();
    return side == Vector3::zero ? fallback : side;
}

// One place per character, not per byte of its UTF-8 form.
template <class Fn>
void ForEachCharacter(std::string_view text, Fn&& fn) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so fn gets the first byte
    // of a character. For the bytes C3 A9, C3 & C0 is C0 and passes, while A9 & C0 is 80 and is
    // dropped.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) fn(c);
}

// Uses the same walk as DrawText, so the width computed for alignment matches the number of places
// really taken.
int CharacterCount(std::string_view text) {
    int count = 0;
    ForEachCharacter(text, [&](char) { ++count; });
    return count;
}

// Changes ASCII letters only; the lead byte of a longer UTF-8 character passes through unchanged
// and finds no glyph.
char ToCapital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// std::to_chars ignores the locale, so the decimal mark is a point, which has a glyph. The largest
// float needs 39 digits before the point, so 64 characters are enough for the 0 or 2 decimals used
// here.
std::string Fixed(float value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// The nine grid points, column then row: 0 left / top, 1 centre / middle, 2 right / bottom.
struct GridPoint {
    int column;
    int row;
};
// The names give the row first and the column second, the reverse of the initializers: TR is top
// right, column 2 and row 0.
constexpr GridPoint TL{0, 0}, TC{1, 0}, TR{2, 0};
constexpr GridPoint ML{0, 1}, MC{1, 1}, MR{2, 1};
constexpr GridPoint BL{0, 2}, BC{1, 2}, BR{2, 2};

struct GlyphSegment {
    GridPoint from;
    GridPoint to;
};

// Indexed by the bit of the mask that draws the segment.
constexpr std::array<GlyphSegment, 28> kSegments{{
    {MR, BR}, {TR, MR}, {MC, BC}, {TC, MC}, {BL, ML}, {TL, ML}, {BC, BR},
    {BL, BC}, {MC, MR}, {ML, MC}, {TC, TR}, {TL, TC}, {BR, MC}, {BL, MC},
    {TR, MC}, {TL, MC}, {MR, BC}, {ML, BC}, {MR, TC}, {ML, TC}, {TR, BL},
    {TL, BR}, {BL, BR}, {ML, MR}, {TL, TR}, {TR, BR}, {TC, BC}, {TL, BL},
}};

// Bit numbers are indexes into kSegments, so reordering that table changes the glyphs. Bits({26,
// 24}) sets 0x04000000 and 0x01000000, giving 0x05000000: the centre upright and the top bar of a
// T.
constexpr std::uint32_t Bits(std::initializer_list<int> bits) {
    std::uint32_t mask = 0;
    for (const int bit : bits) mask |= std::uint32_t{1} << bit;
    return mask;
}

}  // namespace

const std::unordered_map<char, std::uint32_t>& OXDebug::CharMap() {
    // Built on the first call and shared afterwards. Letters are stored as capitals only, and the
    // blank has an entry with no strokes. Some characters share a mask, such as S and 5 or B and
    // 8, and cannot be told apart when drawn.
    static const std::unordered_map<char, std::uint32_t> map{
        {'A', Bits({27, 25, 24, 23})},
        {'B', Bits({27, 25, 24, 23, 22})},
        {'C', Bits({27, 24, 22})},
        {'D', Bits({27, 11, 18, 16, 7})},
        {'E', Bits({27, 24, 23, 22})},
        {'F', Bits({27, 24, 23})},
        {'G', Bits({27, 24, 22, 8, 0})},
        {'H', Bits({27, 25, 23})},
        {'I', Bits({26})},
        {'J', Bits({25, 22, 4})},
        {'K', Bits({27, 14, 12, 9})},
        {'L', Bits({27, 22})},
        {'M', Bits({27, 25, 15, 14})},
        {'N', Bits({27, 25, 21})},
        {'O', Bits({27, 25, 24, 22})},
        {'P', Bits({27, 24, 23, 1})},
        {'Q', Bits({27, 25, 24, 22, 12})},
        {'R', Bits({27, 24, 23, 12, 1})},
        {'S', Bits({24, 23, 22, 5, 0})},
        {'T', Bits({26, 24})},
        {'U', Bits({27, 25, 22})},
        {'V', Bits({17, 16, 5, 1})},
        {'W', Bits({27, 25, 13, 12})},
        {'X', Bits({21, 20})},
        {'Y', Bits({15, 14, 2})},
        {'Z', Bits({24, 22, 20})},
        {'0', Bits({27, 25, 24, 22, 21})},
        {'1', Bits({26, 19})},
        {'2', Bits({24, 23, 22, 4, 1})},
        {'3', Bits({25, 24, 23, 22})},
        {'4', Bits({25, 23, 5})},
        {'5', Bits({24, 23, 22, 5, 0})},
        {'6', Bits({27, 24, 23, 22, 0})},
        {'7', Bits({25, 24})},
        {'8', Bits({27, 25, 24, 23, 22})},
        {'9', Bits({25, 24, 23, 22, 5})},
        {'+', Bits({9, 8, 3, 2})},
        {'-', Bits({9, 8})},
        {',', Bits({16})},
        {'.', Bits({16})},
        {'(', Bits({19, 17})},
        {')', Bits({18, 16})},
        {'/', Bits({20})},
        {'\\', Bits({21})},
        {'>', Bits({15, 13})},
        {'<', Bits({14, 12})},
        {'?', Bits({24, 8, 2, 1})},
        {' ', 0},
    };
    return map;
}

void OXDebug::DrawLine(Vector3 point1, Vector3 point2) {
    Line(point1, point2);
}

void OXDebug::DrawPath(std::span<const Vector3> points, bool closedLoop) {
    // Also protects the closing line below, since front() and back() must not be called on an
    // empty span.
    if (points.size() < 2) return;
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
    if (closedLoop) Line(points.back(), points.front());
}

void OXDebug::DrawCircle(Vector3 position, float radius) {
    DrawCircle(position, Vector3::up, radius, DefaultResolution);
}

void OXDebug::DrawCircle(Vector3 position, Vector3 axis, float radius, int resolution) {
    // The resolution counts points, including the last one that falls on the first, so 30 points
    // make 29 segments. A value of 1 would make the divisor below zero.
    if (resolution < 2) return;
    // The circle is laid out in the local XY plane and turned about local forward; the frame then
    // carries local forward onto the axis.
    const Quaternion frame = LookAlong(axis);
    const Vector3 start{0.0f, radius, 0.0f};
    Vector3 previous = position + frame * start;
    for (int k = 1; k < resolution; ++k) {
        // The last step has k equal to resolution - 1 and lands on 360 degrees, closing the ring.
        // With a resolution of 5 the points lie at 0, 90, 180, 270 and 360, a square.
        const float degrees = static_cast<float>(k) / static_cast<float>(resolution - 1) * 360.0f;
        const Vector3 point = position + frame * Turn(start, degrees, Vector3::forward);
        Line(previous, point);
        previous = point;
    }
}

void OXDebug::DrawSphere(Vector3 position, float radius, int resolution) {
    DrawCircle(position, Vector3::up, radius, resolution);
    // These are the normals of four upright circles. A circle looks the same from both sides, so
    // 180 degrees would only repeat the first.
    for (const float degrees : {0.0f, 45.0f, 90.0f, 135.0f})
        DrawCircle(position, Turn(Vector3::forward, degrees, Vector3::up), radius, resolution);
}

void OXDebug::DrawArc(Vector3 position, Vector3 axis, Vector3 from, float radius, float angle,
                      bool invert, bool drawEdge, int resolution) {
    // A start direction equal to the axis has no part in the plane of the arc, so there is nothing
    // to sweep.
    if (SameDirection(axis, from)) return;
    // Callers may pass a start direction that is not at right angles to the axis; DrawHemisphere
    // relies on this for its diagonal arcs.
    if (axis.SqrMagnitude() >= engine::Mathf::Epsilon) from = Vector3::ProjectOnPlane(from, axis);
    from = from.Normalized();
    // Inverting goes round the other way to the same end point: an angle of 90 becomes a sweep of
    // 270 with a negative sign, and -270 degrees is where +90 is.
    const float sweep = invert ? 360.0f - angle : angle;
    const float sign = invert ? -1.0f : 1.0f;
    // At least 15 points also keeps the divisor in pointAt at 14 or more. With 15 points and a
    // sweep of 180, k = 7 lies at 90 degrees.
    const int count = std::max(resolution, 15);
    const auto pointAt = [&](int k) {
        const float degrees = sign * static_cast<float>(k) * sweep / static_cast<float>(count - 1);
        return position + radius * Turn(from, degrees, axis);
    };
    const Vector3 first = pointAt(0);
    Vector3 previous = first;
    for (int k = 1; k < count; ++k) {
        const Vector3 point = pointAt(k);
        Line(previous, point);
        previous = point;
    }
    // After the loop, previous holds the last point of the arc.
    if (drawEdge) {
        Line(position, first);
        Line(position, previous);
    }
}

void OXDebug::DrawHemisphere(Vector3 position, Vector3 axis, float radius, bool closeCap,
                             int resolution) {
    DrawCircle(position, axis, radius, resolution);
    const Quaternion frame = LookAlong(axis);
    const Vector3 right = frame * Vector3::right;
    const Vector3 up = frame * Vector3::up;
    const Vector3 left = frame * Vector3::left;
    // Each arc runs from rim to rim over the pole, turning from the start direction towards the
    // axis. With closeCap its two edges meet in the centre and form a diameter of the rim.
    DrawArc(position, right, up, radius, 180.0f, false, closeCap, resolution);
    DrawArc(position, up, left, radius, 180.0f, false, closeCap, resolution);
    // The arc's axis is turned by 45 degrees but its start is not; the projection in DrawArc moves
    // the start to the matching place on the rim.
    DrawArc(position, Turn(right, 45.0f, axis), up, radius, 180.0f, false, closeCap, resolution);
    DrawArc(position, Turn(up, 45.0f, axis), left, radius, 180.0f, false, closeCap, resolution);
}

// The two points are the centres of the round ends, so the capsule reaches one radius beyond each.
// The hemispheres bulge away from each other, hence the negated direction at point1.
void OXDebug::DrawCapsule(Vector3 point1, Vector3 point2, float radius, int resolution) {
    const Vector3 direction = (point2 - point1).Normalized();
    radius = std::max(radius, 0.0f);
    DrawHemisphere(point1, -direction, radius, false, resolution);
    DrawHemisphere(point2, direction, radius, false, resolution);
    const Vector3 side = SideVector(direction, Vector3::right);
    for (int k = 0; k < 8; ++k) {
        const Vector3 offset = radius * Turn(side, static_cast<float>(k) * 45.0f, direction);
        Line(point1 + offset, point2 + offset);
    }
}

void OXDebug::DrawCapsule(Vector3 position, Vector3 axis, float height, float radius,
                          int resolution) {
    // The height is measured between the centres of the round ends and is multiplied by the length
    // of the axis. A unit axis with height 2 and radius 0.5 gives 3 from pole to pole.
    const Vector3 half = axis * height / 2.0f;
    DrawCapsule(position - half, position + half, radius, resolution);
}

void OXDebug::DrawCylinder(Vector3 point1, Vector3 point2, float radius, bool closeCap,
                           int resolution) {
    const Vector3 direction = (point2 - point1).Normalized();
    radius = std::max(radius, 0.0f);
    DrawCircle(point1, -direction, radius, resolution);
    DrawCircle(point2, direction, radius, resolution);
    const Vector3 side = SideVector(direction, Vector3::forward);
    for (int k = 0; k < 8; ++k) {
        const Vector3 offset = radius * Turn(side, static_cast<float>(k) * 45.0f, direction);
        Line(point1 + offset, point2 + offset);
    }
    if (!closeCap) return;
    // Four offsets are enough because each line runs on to the opposite side, so the diameters
    // meet all eight side lines.
    for (int k = 0; k < 4; ++k) {
        const Vector3 offset = radius * Turn(side, static_cast<float>(k) * 45.0f, direction);
        Line(point1 + offset, point1 - offset);
        Line(point2 + offset, point2 - offset);
    }
}

void OXDebug::DrawCylinder(Vector3 position, Vector3 axis, float height, float radius,
                           bool closeCap, int resolution) {
    const Vector3 half = axis * height / 2.0f;
    DrawCylinder(position - half, position + half, radius, closeCap, resolution);
}

void OXDebug::DrawCone(Vector3 position, Vector3 axis, float height, float radius, bool closeCap,
                       bool invert, int resolution) {
    const Vector3 side = SideVector(axis, Vector3::forward);
    Vector3 base = position;
    Vector3 apex = position + axis * height;
    // Swapping puts the apex at position and the base at the far end; the code below then serves
    // both cases.
    if (invert) std::swap(base, apex);
    DrawCircle(base, axis, radius, resolution);
    // Drawing to both +offset and -offset gives eight slanted lines from four turns.
    for (int k = 0; k < 4; ++k) {
        const Vector3 offset = radius * Turn(side, static_cast<float>(k) * 45.0f, axis);
        Line(apex, base + offset);
        Line(apex, base - offset);
        if (closeCap) Line(base + offset, base - offset);
    }
}

void OXDebug::DrawArrow(Vector3 position, Vector3 direction, float distance) {
    const Vector3 d = direction.Normalized();
    // The head takes the last sixth of the arrow. For a distance of 6 its base is at 5, its height
    // is 1 and its radius 0.5, and the shaft runs through it to the tip.
    DrawCone(position + d * distance * 5.0f / 6.0f, d, distance / 6.0f, distance / 12.0f, false,
             false, DefaultResolution);
    Line(position, position + d * distance);
}

void OXDebug::DrawSimpleArrow(Vector3 position, Vector3 direction, float distance) {
    const Vector3 d = direction.Normalized();
    const Vector3 tip = position + d * distance;
    const Vector3 neck = position + d * distance * 5.0f / 6.0f;
    const Quaternion frame = LookAlong(direction);
    const Vector3 up = frame * Vector3::up * (distance / 12.0f);
    const Vector3 right = frame * Vector3::right * (distance / 12.0f);
    // Two flat triangles crossing at right angles share the tip, so the head stays visible when
    // one of them is seen edge-on.
    const std::array<Vector3, 3> upright{tip, neck + up, neck - up};
    const std::array<Vector3, 3> flat{tip, neck + right, neck - right};
    DrawPath(upright, true);
    DrawPath(flat, true);
    Line(position, tip);
}

void OXDebug::DrawRectangle(Vector3 position, Vector3 size) {
    // size.y becomes the depth along world Z, and size.z is not used.
    DrawRectangle(position, Vector2(size.x, size.y), Quaternion::identity);
}

void OXDebug::DrawRectangle(Vector3 position, Vector2 size, Quaternion rotation) {
    const float x = size.x / 2.0f;
    const float z = size.y / 2.0f;
    // The corners go round the outline in the local XZ plane; in another order the closed path
    // would cross itself.
    const std::array<Vector3, 4> corners{
        position + rotation * Vector3(-x, 0.0f, -z), position + rotation * Vector3(x, 0.0f, -z),
        position + rotation * Vector3(x, 0.0f, z), position + rotation * Vector3(-x, 0.0f, z)};
    DrawPath(corners, true);
}

void OXDebug::DrawRectangle(Vector3 position, Vector2 size, Vector3 axis) {
    // Unlike the overload taking a rotation, this one lays the corners in local XY, because the
    // frame turns local Z onto the axis.
    const Quaternion frame = LookAlong(axis);
    const float x = size.x / 2.0f;
    const float y = size.y / 2.0f;
    const std::array<Vector3, 4> corners{
        position + frame * Vector3(-x, -y, 0.0f), position + frame * Vector3(x, -y, 0.0f),
        position + frame * Vector3(x, y, 0.0f), position + frame * Vector3(-x, y, 0.0f)};
    DrawPath(corners, true);
}

void OXDebug::DrawCube(Vector3 position, Vector3 size, Quaternion rotation) {
    const Vector3 half = size / 2.0f;
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    std::array<Vector3, 8> corners;
    // Corner 5 is binary 101 and gets the signs +, -, +. The edge loop further down starts only
    // from the corner whose bit is clear, so each of the twelve edges is drawn once.
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign{(i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f,
                           (i & 4) != 0 ? 1.0f : -1.0f};
        corners[static_cast<std::size_t>(i)] = position + rotation * Vector3::Scale(half, sign);
    }
    // Every pair of corners one bit apart is an edge.
    for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
            if ((i & bit) == 0)
                Line(corners[static_cast<std::size_t>(i)],
                     corners[static_cast<std::size_t>(i | bit)]);
}

void OXDebug::DrawText(std::string_view text, Vector3 position, Quaternion rotation, float size,
                       DebugTextAlignment alignment, float spacing) {
    const float length = static_cast<float>(CharacterCount(text));
    const float width = CharSize.x;
    const float height = CharSize.y;
    const float advance = spacing + 0.6f;
    float across = 0.0f;
    float down = 0.0f;
    // across is the centre of the first glyph, in units of the text size. With three characters,
    // width 0.6 and spacing 0.3, the advance is 0.9. Left starts at 0.3, centre at 0.45 - 1.35 =
    // -0.9 and right at 0.6 - 2.7 = -2.1, which puts the last glyph's right edge on the position.
    switch (alignment) {
        case Alignment::LowerLeft:
        case Alignment::Left:
        case Alignment::UpperLeft:
            across = width / 2.0f;
            break;
        case Alignment::LowerCenter:
        case Alignment::Center:
        case Alignment::UpperCenter:
            across = (width + spacing) / 2.0f - advance * length / 2.0f;
            break;
        case Alignment::LowerRight:
        case Alignment::Right:
        case Alignment::UpperRight:
            across = width - advance * length;
            break;
    }
    // Positive values move towards the top of the text. At the default cell height, the lower
    // alignments put the top edge of the text on the position and the upper ones its bottom edge.
    switch (alignment) {
        case Alignment::LowerLeft:
        case Alignment::LowerCenter:
        case Alignment::LowerRight:
            down = -height / 2.0f;
            break;
        case Alignment::UpperLeft:
        case Alignment::UpperCenter:
        case Alignment::UpperRight:
            down = height / 2.0f;
            break;
        default:
            break;
    }
    const Vector3 start = position + rotation * (Vector3(across, 0.0f, down) * size);
    const Vector3 step = (rotation * Vector3::right) * (advance * size);
    int index = 0;
    // The index advances for characters without a glyph too, which is what leaves their gap.
    // Capitals are made here because the single-character overload looks its argument up
    // unchanged.
    ForEachCharacter(text, [&](char c) {
        DrawText(start + step * static_cast<float>(index), rotation, ToCapital(c), size);
        ++index;
    });
}

void OXDebug::DrawText(Vector3 position, Quaternion rotation, char character, float size) {
    const auto found = CharMap().find(character);
    if (found == CharMap().end()) return;
    const std::uint32_t mask = found->second;
    // Indexed by GridPoint, with row 0 on the positive side. At size 0.5 the top right point is at
    // X 0.15 and Z 0.25 before rotation.
    const std::array<float, 3> columns{-0.3f * size, 0.0f, 0.3f * size};
    const std::array<float, 3> rows{0.5f * size, 0.0f, -0.5f * size};
    const auto at = [&](GridPoint p) {
        return position + rotation * Vector3(columns[static_cast<std::size_t>(p.column)], 0.0f,
                                             rows[static_cast<std::size_t>(p.row)]);
    };
    // Bit 27 is the last with an entry in kSegments.
    for (int bit = 27; bit >= 0; --bit) {
        if ((mask >> bit & 1u) == 0) continue;
        const GlyphSegment& segment = kSegments[static_cast<std::size_t>(bit)];
        Line(at(segment.from), at(segment.to));
    }
}

void OXDebug::DrawDistance(Vector3 point1, Vector3 point2, DebugTextAlignment alignment,
                           float textSize, engine::Color textColor) {
    DrawDistanceText(point1, point2, alignment, textSize, textColor,
                     Fixed(Vector3::Distance(point1, point2), 2));
}

void OXDebug::DrawDistanceInt(Vector3 point1, Vector3 point2, DebugTextAlignment alignment,
                              float textSize, engine::Color textColor) {
    // Truncating first makes 2.9 read as 2; formatting with no decimals alone would round it to 3.
    DrawDistanceText(point1, point2, alignment, textSize, textColor,
                     Fixed(std::trunc(Vector3::Distance(point1, point2)), 0));
}

void OXDebug::DrawDistanceText(Vector3 point1, Vector3 point2, DebugTextAlignment alignment,
                               float textSize, engine::Color textColor, std::string_view text) {
    const float distance = Vector3::Distance(point1, point2);
    const Vector3 d = (point2 - point1).Normalized();
    const Quaternion frame = LookAlong(d);
    const Vector3 up = frame * Vector3::up;
    // The text grows with the distance: a textSize of 0.1 over 10 units gives 0.5, and the floor
    // of 0.1 holds below 2 units.
    const float size = std::max(textSize * distance / 2.0f, 0.1f);
    const Vector3 halfTick = up * (std::max(distance * 0.025f, 0.05f) / 2.0f);
    const auto tick = [&](Vector3 at) { Line(at - halfTick, at + halfTick); };

    // The 0.3 here must equal the spacing passed to DrawText at the end, or the opening no longer
    // fits the label. Five characters at size 0.5 take 0.5 * 0.9 * 5 = 2.25.
    const float textWidth = size * (CharSize.x + 0.3f) * static_cast<float>(CharacterCount(text));
    const float gap = size * 0.3f;
    // Over 10 units with that text the gap is 0.15 and the line gets 7.6, so a left label fills
    // the stretch from 0.15 to 2.4 and the line covers the rest.
    const float free = distance - textWidth - gap;
    Vector3 anchor = point1;
    // Only left, centre or right matters from here on: the upper and lower variants share a case,
    // and the text stays centred vertically on the line.
    DebugTextAlignment textAlignment = Alignment::Center;
    switch (alignment) {
        case Alignment::LowerLeft:
        case Alignment::Left:
        case Alignment::UpperLeft: {
            const Vector3 end = point2 - d * free;
            Line(point2, end);
            tick(end);
            anchor = point1 + d * gap;
            textAlignment = Alignment::Left;
            break;
        }
        case Alignment::LowerCenter:
        case Alignment::Center:
        case Alignment::UpperCenter: {
            // The hole left in the middle is exactly textWidth, so in the same example each piece
            // is 5 - 1.125 = 3.875 long.
            const float piece = distance / 2.0f - textWidth / 2.0f;
            const Vector3 end1 = point1 + d * piece;
            const Vector3 end2 = point2 - d * piece;
            Line(point1, end1);
            Line(point2, end2);
            tick(end1);
            tick(end2);
            anchor = (point1 + point2) / 2.0f;
            break;
        }
        case Alignment::LowerRight:
        case Alignment::Right:
        case Alignment::UpperRight: {
            const Vector3 end = point1 + d * free;
            Line(point1, end);
            tick(end);
            anchor = point2 - d * gap;
            textAlignment = Alignment::Right;
            break;
        }
    }
    tick(point1);
    tick(point2);

    // Applied from right to left: the frame first, then a turn about up that makes the text read
    // from point1 to point2, then a turn about the line that stands its top towards up.
    const Quaternion rotation =
        Quaternion::AngleAxis(-90.0f, d) * Quaternion::AngleAxis(-90.0f, up) * frame;
    // The line and ticks are already drawn by now. Without restoring Color, whatever is drawn next
    // would take the label's colour.
    const engine::Color lineColor = Color;
    Color = textColor;
    DrawText(text, anchor, rotation, size, textAlignment, 0.3f);
    Color = lineColor;
}
