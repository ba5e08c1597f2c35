#pragma once
// Coloured lines for developers, each shown for the frame it was drawn in:
// the sink under the framework's wire shapes. The window front end draws what
// Lines() holds; tests read it.
//
// Lines are kept only when the program runs as the editor
// (Application::isEditor(), the `--platform Editor` switch). Every other
// platform is a player build, where DrawLine returns at once, so debug
// drawing costs its callers only their own arithmetic.
//
// Runtime::Frame drops the lines of the last frame first thing, so a line
// drawn during a frame is readable until the next frame starts. A line drawn
// by a routine waiting for the end of the frame comes after the drawing pass
// and is dropped before it is shown.

#include <span>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class DebugLines {
public:
    // Whether this build keeps (and so draws) debug lines at all.
    static bool enabled();
    static void DrawLine(Vector3 from, Vector3 to, Color color);
    // The lines of the current frame, in the order they were drawn.
    static std::span<const DebugLine> Lines();

    // Called by the frame loop.
    static void BeginFrame();
};

}  // namespace engine
