/*
 * Collects the coloured lines drawn during a frame in one static vector that DrawLine fills, Lines
 * exposes and BeginFrame empties.
 */
#include "engine/debug/debug_lines.hpp"

#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {

// Cleared, never shrunk: a steady frame of gizmos allocates nothing.
std::vector<DebugLine>& FrameLines() {
    static std::vector<DebugLine> lines;
    return lines;
}

const StaticReset kReset([] { FrameLines().clear(); });

}  // namespace

bool DebugLines::enabled() {
    return Application::isEditor();
}

void DebugLines::DrawLine(Vector3 from, Vector3 to, Color color) {
    if (!enabled()) return;
    FrameLines().push_back({.from = from, .to = to, .color = color});
}

// The view is into the live vector, so it holds only until the next DrawLine or BeginFrame.
std::span<const DebugLine> DebugLines::Lines() {
    return FrameLines();
}

void DebugLines::BeginFrame() {
    FrameLines().clear();
}

}  // namespace engine
