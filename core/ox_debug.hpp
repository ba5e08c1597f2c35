#pragma once
// Wire shapes and stroke-font labels for developers: volumes outlined by the
// editor's selection hooks, a detector marking its box. Everything is made of
// straight lines handed to the engine's debug-line sink for the current frame,
// which keeps them only in the editor; a player build draws nothing.
//
// Operations given no resolution use DefaultResolution points. Every line is
// drawn in Color as it is at that moment, but for a distance label's text,
// which takes the label's own colour.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

class OXDebug {
public:
    enum class DebugTextAlignment {
        LowerLeft = 0,
        LowerCenter = 1,
        LowerRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        UpperLeft = 6,
        UpperCenter = 7,
        UpperRight = 8,
    };

    static inline engine::Color Color = engine::Color::white;
    static inline int DefaultResolution = 30;
    // Width and height of a character cell, in units of the text size.
    static inline engine::Vector2 CharSize{0.6f, 1.0f};

    static void DrawLine(engine::Vector3 point1, engine::Vector3 point2);
    // Fewer than two points draw nothing.
    static void DrawPath(std::span<const engine::Vector3> points, bool closedLoop = false);

    // About world up.
    static void DrawCircle(engine::Vector3 position, float radius);
    // In the plane across the axis; below two points nothing is drawn.
    static void DrawCircle(engine::Vector3 position, engine::Vector3 axis, float radius,
                           int resolution = DefaultResolution);
    static void DrawSphere(engine::Vector3 position, float radius,
                           int resolution = DefaultResolution);
    // Sweeps angle degrees about the axis from the direction from (360 - angle
    // the other way when inverted), with at least 15 points; the edges join the
    // centre to both ends.
    static void DrawArc(engine::Vector3 position, engine::Vector3 axis, engine::Vector3 from,
                        float radius, float angle, bool invert = false, bool drawEdge = true,
                        int resolution = DefaultResolution);
    // The rim and four meridians, bulging towards +axis.
    static void DrawHemisphere(engine::Vector3 position, engine::Vector3 axis, float radius,
                               bool closeCap = false, int resolution = DefaultResolution);
    static void DrawCapsule(engine::Vector3 point1, engine::Vector3 point2, float radius,
                            int resolution = DefaultResolution);
    // Centred on position, height along the axis.
    static void DrawCapsule(engine::Vector3 position, engine::Vector3 axis, float height,
                            float radius, int resolution = DefaultResolution);
    static void DrawCylinder(engine::Vector3 point1, engine::Vector3 point2, float radius,
                             bool closeCap = false, int resolution = DefaultResolution);
    static void DrawCylinder(engine::Vector3 position, engine::Vector3 axis, float height,
                             float radius, bool closeCap = false,
                             int resolution = DefaultResolution);
    // Base at position, apex at position + axis * height (swapped when inverted).
    static void DrawCone(engine::Vector3 position, engine::Vector3 axis, float height, float radius,
                         bool closeCap = false, bool invert = false,
                         int resolution = DefaultResolution);
    static void DrawArrow(engine::Vector3 position, engine::Vector3 direction,
                          float distance = 1.0f);
    static void DrawSimpleArrow(engine::Vector3 position, engine::Vector3 direction,
                                float distance = 1.0f);

    // size.x by size.y in the horizontal plane.
    static void DrawRectangle(engine::Vector3 position, engine::Vector3 size);
    static void DrawRectangle(engine::Vector3 position, engine::Vector2 size,
                              engine::Quaternion rotation);
    // Facing along the axis.
    static void DrawRectangle(engine::Vector3 position, engine::Vector2 size, engine::Vector3 axis);
    static void DrawCube(engine::Vector3 position, engine::Vector3 size,
                         engine::Quaternion rotation = engine::Quaternion::identity);

    // In capitals. Unrotated text lies flat, reads along world right and has its
    // top towards world forward. A character without a glyph leaves a gap.
    static void DrawText(std::string_view text, engine::Vector3 position,
                         engine::Quaternion rotation = engine::Quaternion::identity,
                         float size = 0.5f,
                         DebugTextAlignment alignment = DebugTextAlignment::Center,
                         float spacing = 0.3f);
    // One glyph centred on the position, as given (no change of case).
    static void DrawText(engine::Vector3 position, engine::Quaternion rotation, char character,
                         float size);

    // A measuring line with ticks, labelled with the distance to two decimals.
    static void DrawDistance(engine::Vector3 point1, engine::Vector3 point2,
                             DebugTextAlignment alignment = DebugTextAlignment::Center,
                             float textSize = 0.1f, engine::Color textColor = engine::Color::red);
    // Labelled with the whole units of the distance.
    static void DrawDistanceInt(engine::Vector3 point1, engine::Vector3 point2,
                                DebugTextAlignment alignment = DebugTextAlignment::Center,
                                float textSize = 0.1f,
                                engine::Color textColor = engine::Color::red);
    static void DrawDistanceText(engine::Vector3 point1, engine::Vector3 point2,
                                 DebugTextAlignment alignment, float textSize,
                                 engine::Color textColor, std::string_view text);

private:
    // Capital letters, digits, eleven marks and the blank. Bit n of a mask
    // draws segment n of the glyph's nine-point grid.
    static const std::unordered_map<char, std::uint32_t>& CharMap();
};
