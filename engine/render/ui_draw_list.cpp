/*
 * Flattens the canvases and the GUI's buttons into one vertex list, one index list and a series of
 * draw commands. Build walks each root canvas; Walk carries alpha and clip down the object tree
 * and hands graphics to AddGraphic, which places their quads and appends them. AddGraphic and
 * AddPlainRect both extend the last command when texture and clip match, so the order of calls is
 * the order of drawing.
 */
#include "engine/render/ui_draw_list.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/gui/gui.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

// The upright box around the corners, so a rotated mask clips to more than its own shape: a 100
// pixel square turned by 45 degrees gives a box about 141 wide.
Rect ScreenBox(const std::array<Vector3, 4>& corners) {
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = Mathf::Min(xMin, c.x);
        xMax = Mathf::Max(xMax, c.x);
        yMin = Mathf::Min(yMin, c.y);
        yMax = Mathf::Max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// An empty overlap stays an empty rect where the two met, never a negative size.
Rect Overlap(const Rect& a, const Rect& b) {
    const float xMin = Mathf::Max(a.XMin(), b.XMin());
    const float yMin = Mathf::Max(a.YMin(), b.YMin());
    // For spans 0 to 10 and 20 to 30, xMin is 20 and the inner minimum is 10, so xMax is lifted to
    // 20 and the width is 0.
    const float xMax = Mathf::Max(xMin, Mathf::Min(a.XMax(), b.XMax()));
    const float yMax = Mathf::Max(yMin, Mathf::Min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// An immediate-mode button's shade: darker while held, lighter under the pointer.
Color ButtonColor(const GUIButtonDraw& button) {
    if (button.held) return {0.12f, 0.12f, 0.12f, 0.95f};
    if (button.hovered) return {0.32f, 0.32f, 0.32f, 0.9f};
    return {0.2f, 0.2f, 0.2f, 0.85f};
}

}  // namespace

void UIDrawList::Build() {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    Canvas::RootCanvasesTopFirst(canvases_);
    // A label can grow its font's atlas during the walk, and the texture
    // coordinates of the quads made before it are then fractions of the old
    // size. The walk is made once more, when the labels lay themselves out
    // again for the size the atlas has now; it needs no new glyphs, so the
    // atlas stays as it is.
    for (int walk = 0; walk < 2; ++walk) {
        vertices_.clear();
        indices_.clear();
        commands_.clear();
        sampled_.clear();
        // The list comes highest first, so it is read backwards to draw the lowest first.
        for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
            const Canvas& canvas = **it;
            Walk(canvas.gameObject(), 1.0f, Clip{}, canvas.pixelPerfect);
        }
        bool resized = false;
        // Sizes were noted when a command began, so growth since then shows as a difference here.
        for (const Sampled& used : sampled_)
            resized =
                resized || used.texture->width != used.width || used.texture->height != used.height;
        if (!resized) break;
    }
    // The GUI pass lays its buttons out from the upper left.
    const auto height = static_cast<float>(screenHeight_);
    for (const GUIButtonDraw& button : GUI::drawList()) {
        // Flips y: on a screen 600 high, a button from y 10 to 40 lands between 560 and 590.
        const Rect& r = button.position;
        AddPlainRect(Rect::MinMaxRect(r.XMin(), height - r.YMax(), r.XMax(), height - r.YMin()),
                     ButtonColor(button));
    }
}

void UIDrawList::AddPlainRect(const Rect& box, Color color) {
    // The last canvas command is extended too, if it is untextured and unclipped.
    const bool sameRun = !commands_.empty() && commands_.back().texture == nullptr &&
                         !commands_.back().clipped;
    if (!sameRun)
        commands_.push_back({.clipped = false,
                             .clip = {},
                             .texture = nullptr,
                             .indexStart = static_cast<int>(indices_.size()),
                             .indexCount = 0});
    // Must be taken before the corners are added: with 8 vertices in place, the quad's triangles
    // are 8, 9, 10 and 10, 11, 8.
    const auto first = static_cast<uint32_t>(vertices_.size());
    const Color32 packed(color);
    // Lower left, upper left, upper right, lower right, as UiQuad's corners.
    for (const auto& [x, y] : {std::pair{box.XMin(), box.YMin()}, std::pair{box.XMin(), box.YMax()},
                               std::pair{box.XMax(), box.YMax()}, std::pair{box.XMax(), box.YMin()}})
        vertices_.push_back({.x = x, .y = y, .u = 0, .v = 0, .color = packed});
    for (const uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(first + i);
    commands_.back().indexCount += 6;
}

// Alpha and clip are passed by value, so what a group or mask changes here reaches this object and
// its descendants but not its siblings.
void UIDrawList::Walk(GameObject& object, float alpha, Clip clip, bool snap) {
    if (!object.activeSelf()) return;
    // Groups first: they cover the object's own graphics.
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.GetComponentAt(i));
        if (group == nullptr || !group->isActiveAndEnabled()) continue;
        // Under an alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 if it ignores its parents.
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    }
    const RectTransform* rect = RectTransform::Of(&object.transform());
    const Mask* mask = rect != nullptr ? object.GetComponent<Mask>() : nullptr;
    if (mask != nullptr && mask->isActiveAndEnabled()) {
        const Rect box = ScreenBox(rect->GetWorldCorners());
        clip.rect = clip.clipped ? Overlap(clip.rect, box) : box;
        clip.clipped = true;
    }
    // At zero alpha only this object's own graphics are skipped; the children are still walked,
    // since a group below may ignore its parents and show again.
    if (rect != nullptr && alpha > 0.0f) {
        for (int i = 0; i < object.componentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
            AddGraphic(*graphic, *rect, alpha, graphic->maskable ? clip : Clip{}, snap);
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), alpha, clip, snap);
}

void UIDrawList::AddGraphic(Graphic& graphic, const RectTransform& rect, float alpha,
                            const Clip& clip, bool snap) {
    // Nothing could show, so the graphic is not even asked for its quads.
    if (clip.clipped && (clip.rect.width <= 0.0f || clip.rect.height <= 0.0f)) return;
    quads_.clear();
    graphic.PopulateQuads(quads_);
    if (quads_.empty()) return;
    // Asked for after PopulateQuads, which may grow a label's atlas, so that a size noted below
    // fits these quads.
    const Texture2D* texture = graphic.mainTexture();
    const Matrix4x4 toWorld = rect.localToWorldMatrix();

    for (const UiQuad& quad : quads_) {
        bool visible = false;
        // One visible corner is enough to keep a quad, as its colour may fade across it.
        for (const UiQuad::Corner& corner : quad.corners)
            visible = visible || corner.color.a * alpha > 0.0f;
        if (!visible) continue;

        // Unclipped runs ignore the rect. Only the last command is compared: textures A, B, A make
        // three commands, since merging the outer two could change what covers what.
        const bool sameRun = !commands_.empty() && commands_.back().texture == texture &&
                             commands_.back().clipped == clip.clipped &&
                             (!clip.clipped || commands_.back().clip == clip.rect);
        if (!sameRun) {
            commands_.push_back({.clipped = clip.clipped,
                                 .clip = clip.rect,
                                 .texture = texture,
                                 .indexStart = static_cast<int>(indices_.size()),
                                 .indexCount = 0});
            if (texture != nullptr) sampled_.push_back({texture, texture->width, texture->height});
        }
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (const UiQuad::Corner& corner : quad.corners) {
            const Vector3 at = toWorld.MultiplyPoint3x4({corner.position.x, corner.position.y, 0});
            Color color = corner.color;
            color.a *= alpha;
            // Rounded after placing, in screen pixels, so corners that coincide still do: 10.4
            // becomes 10 for both.
            vertices_.push_back({.x = snap ? std::round(at.x) : at.x,
                                 .y = snap ? std::round(at.y) : at.y,
                                 .u = corner.uv.x,
                                 .v = corner.uv.y,
                                 .color = Color32(color)});
        }
        // As UiQuad says: (0, 1, 2) and (2, 3, 0).
        for (const uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(first + i);
        commands_.back().indexCount += 6;
    }
}

}  // namespace engine
