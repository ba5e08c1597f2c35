#pragma once
// Finds the graphics of one canvas under a screen point, for the event
// system. It walks the canvas in drawing order but passes over every subtree
// whose bounds (RaycastBounds) the point misses, and looks into a long list
// of children only near the point, so a raycast costs what lies under the
// point rather than what the canvas holds. Below a pose turned out of the
// screen plane it tests every graphic the full way, along the pointer's ray.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class Canvas;

class GraphicRaycaster {
public:
    // Appends the canvas's hits, topmost first: later siblings over earlier
    // ones, children over their parents. A canvas group that does not block
    // raycasts hides its subtree; a mask hides what lies outside it.
    static void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& out);
};

}  // namespace engine
