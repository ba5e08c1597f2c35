#pragma once
// What the UI pass of one frame draws, as data: vertices, indices and
// commands, built by one walk of the canvases and drawn over the 3D pass.
// Root canvases are walked in their sorting order, lowest first, so a higher
// one covers those below it; each canvas's tree in hierarchy order, parents
// before their children.
//
// An active, enabled Image draws its rect (its world corners, which are
// screen pixels) in its colour; sprites are not drawn yet, nor are labels.
// The alpha of the enabled canvas groups on the object and above it (up to
// one that ignores its parents) multiplies the colour's alpha. An enabled
// Mask clips the maskable graphics under it, itself included, to the screen
// box of its rect; masks inside masks clip to the overlap. A canvas that
// snaps to whole pixels has its corners rounded.
//
// Last, over every canvas, come the immediate-mode buttons of this frame's
// GUI pass (engine/gui/gui.hpp): a quad each, in the order they were drawn,
// shaded lighter under the pointer and darker while held. Their labels are
// not drawn yet, as the UI's are not.
//
// A command is one run of triangles with one clip; a new one starts only
// where the clip changes. Building reads the UI and changes nothing. The
// lists are kept from one build to the next, so a steady frame allocates
// nothing.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color32.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Canvas;
class GameObject;

struct UIVertex {
    // Screen pixels from the lower left.
    float x = 0;
    float y = 0;
    Color32 color;
};

struct UIDrawCommand {
    // Pixels from the lower left; when `clipped` is false the whole screen.
    bool clipped = false;
    Rect clip;
    int indexStart = 0;
    int indexCount = 0;
};

class UIDrawList {
public:
    void Build();

    // The screen size the vertices were placed for.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    std::span<const UIVertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }
    std::span<const UIDrawCommand> commands() const { return commands_; }

private:
    struct Clip {
        bool clipped = false;
        Rect rect;
    };

    void Walk(const GameObject& object, float alpha, Clip clip, bool snap);
    void AddQuad(const GameObject& object, Color color, const Clip& clip, bool snap);
    // Lower left, upper left, upper right, lower right.
    void AddCorners(const std::array<Vector3, 4>& corners, Color color, const Clip& clip,
                    bool snap);

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCommand> commands_;
};

}  // namespace engine
