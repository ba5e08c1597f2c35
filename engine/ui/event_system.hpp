#pragma once
// The pointer's way into the UI: one service for the whole program that finds
// what lies under a screen point and delivers pointer events to it. The input
// step feeds it the pointer of every input source, the window's or a script's
// (engine/input); tests may also feed it points directly.
//
// Each event goes to the nearest object, at or above the topmost hit, that
// has an active and enabled handler for it, and to every such handler there.
// Enter and exit go to each object the pointer comes into or leaves, from the
// hit upwards. A press goes to the nearest down handler (or, failing one, the
// nearest click handler); releasing over the object that took the press
// clicks it. Moving the held pointer past the drag threshold begins a drag of
// the nearest drag handler (an object that took the press but does not drag
// is released at that moment and clicks no more); the release then drops on
// what is under the pointer and ends the drag. One button is held at a time:
// a second press while one is held, or the release of another button, is ignored.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    // Presses on the same object closer together than this count up clickCount.
    static constexpr float kMultiClickSeconds = 0.3f;

    // Every graphic under the point that can be hit, topmost first: root
    // canvases by sorting order, then within a canvas later siblings over
    // earlier ones and children over their parents. A canvas group that does
    // not block raycasts hides its subtree; a mask hides what lies outside it.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The same into a list the caller keeps, so that a raycast allocates nothing once warm.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

    static void PointerMove(Vector2 screenPoint);
    static void PointerDown(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    static void PointerUp(Vector2 screenPoint, PointerButton button = PointerButton::Left);
    // A press and a release at the same point.
    static void Click(Vector2 screenPoint, PointerButton button = PointerButton::Left);

    static const PointerEventData& pointer();
    static bool isPointerPressed();
    // In screen pixels.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
};

}  // namespace engine
