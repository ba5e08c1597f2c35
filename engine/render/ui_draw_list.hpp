#pragma once
// What the UI pass of one frame draws, as data: vertices, indices and
// commands, built by one walk of the canvases and drawn over the 3D pass.
// Root canvases are walked in their sorting order, lowest first, so a higher
// one covers those below it; each canvas's tree in hierarchy order, parents
// before their children.
//
// An active, enabled graphic (an Image, a Text) draws the quads it populates,
// placed by its rect transform (world positions under a canvas are screen
// pixels) and sampling its main texture: a sprite's part of its texture, a
// label's glyphs in its font's atlas, or nothing (plain colour). The alpha of
// the enabled canvas groups on the object and above it (up to one that
// ignores its parents) multiplies the quads' alpha. An enabled Mask clips the
// maskable graphics under it, itself included, to the screen box of its rect;
// masks inside masks clip to the overlap. A canvas that snaps to whole pixels
// has its corners rounded.
//
// Last, over every canvas, come the immediate-mode buttons of this frame's
// GUI pass (engine/gui/gui.hpp): a plain quad each, in the order they were
// drawn, shaded lighter under the pointer and darker while held. Their labels
// are not drawn yet.
//
// A command is one run of triangles with one clip and one texture; a new one
// starts only where either changes, so neighbours in drawing order share a
// draw call and the order on screen stays the hierarchy's. Building changes
// nothing a game reads (labels may lay themselves out and add glyphs to their
// font's atlas; where that grows the atlas, the walk is made again so that
// every quad fits its size). The lists are kept from one build to the next,
// so a steady frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/color32.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/ui_quad.hpp"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Texture2D;

struct UIVertex {
    // Screen pixels from the lower left.
    float x = 0;
    float y = 0;
    // Texture coordinates, from the texture's lower left.
    float u = 0;
    float v = 0;
    Color32 color;
};

struct UIDrawCommand {
    // Pixels from the lower left; when `clipped` is false the whole screen.
    bool clipped = false;
    Rect clip;
    // What the triangles sample; null draws them in their vertex colours.
    const Texture2D* texture = nullptr;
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

    void Walk(GameObject& object, float alpha, Clip clip, bool snap);
    void AddGraphic(Graphic& graphic, const RectTransform& rect, float alpha, const Clip& clip,
                    bool snap);
    // An untextured, unclipped quad over a box of screen pixels.
    void AddPlainRect(const Rect& box, Color color);

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<Canvas*> canvases_;
    // One graphic's quads, in its own space, before they are placed.
    std::vector<UiQuad> quads_;
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCommand> commands_;
    // The size each command's texture had when its quads were made.
    struct Sampled {
        const Texture2D* texture;
        int width;
        int height;
    };
    std::vector<Sampled> sampled_;
};

}  // namespace engine
