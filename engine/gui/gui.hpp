#pragma once
// Immediate-mode buttons for developer screens. A behaviour that overrides
// OnGUI calls GUI::Button there; the engine runs every such behaviour once a
// frame, in execution order, in the GUI pass (after the deferred destroys,
// headless too). A button answers whether it was clicked, and what the pass
// drew is kept as data, drawList(), for the window front end to draw after it.
//
// Rects are screen pixels from the upper left, y down, as developer screens
// are laid out; the pointer (Input, from the lower left) is turned to match.
// A click is the primary pointer (mouse button 0, or the primary touch) going
// down and coming back up inside the same rect; the button answers true in
// the pass of the frame in which it came up. Where buttons overlap, the first
// drawn in the pass takes the click.
//
// Lifetime: the draw list holds copies (rects and labels), never an object,
// so nothing in it outlives what drew it; the pass walks the engine's OnGUI
// list, which lets go of a behaviour in the step in which it is destroyed,
// whatever path destroys it. A behaviour may destroy itself, or another, from
// inside its own click: one destroyed is not called again, not even later in
// the same pass. The list is reused from pass to pass, so a steady frame
// allocates nothing. Button outside the pass is refused (logged) and answers false.

#include <span>
#include <string>
#include <string_view>

#include "engine/math/rect.hpp"

namespace engine {

struct GUIButtonDraw {
    Rect position;
    std::string label;
    // The pointer is over it, and held down on it (a press that began inside).
    bool hovered = false;
    bool held = false;
};

class GUI {
public:
    static bool Button(const Rect& position, std::string_view label);

    // What the last pass drew, in drawing order; during a pass, what it has drawn so far.
    static std::span<const GUIButtonDraw> drawList();

    // The frame loop only: samples the pointer, then runs every OnGUI.
    static void RunPass();
    // Forgets the list and any press under way; called by the engine reset.
    static void Reset();
};

}  // namespace engine
