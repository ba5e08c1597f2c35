#include "engine/render/ui_draw_list.hpp"

#include <array>
#include <cmath>

#include "engine/gui/gui.hpp"
#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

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
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    Canvas::RootCanvasesTopFirst(canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const Canvas& canvas = **it;
        Walk(canvas.gameObject(), 1.0f, Clip{}, canvas.pixelPerfect);
    }
    // The GUI pass lays its buttons out from the upper left.
    const auto height = static_cast<float>(screenHeight_);
    for (const GUIButtonDraw& button : GUI::drawList()) {
        const Rect& r = button.position;
        const float bottom = height - r.YMax();
        const float top = height - r.YMin();
        AddCorners({Vector3(r.XMin(), bottom, 0), Vector3(r.XMin(), top, 0),
                    Vector3(r.XMax(), top, 0), Vector3(r.XMax(), bottom, 0)},
                   ButtonColor(button), Clip{}, false);
    }
}

void UIDrawList::Walk(const GameObject& object, float alpha, Clip clip, bool snap) {
    if (!object.activeSelf()) return;
    // Groups first: they cover the object's own graphics.
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.GetComponentAt(i));
        if (group == nullptr || !group->isActiveAndEnabled()) continue;
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    }
    const RectTransform* rect = RectTransform::Of(&object.transform());
    const Mask* mask = rect != nullptr ? object.GetComponent<Mask>() : nullptr;
    if (mask != nullptr && mask->isActiveAndEnabled()) {
        const Rect box = ScreenBox(rect->GetWorldCorners());
        clip.rect = clip.clipped ? Overlap(clip.rect, box) : box;
        clip.clipped = true;
    }
    if (rect != nullptr) {
        for (int i = 0; i < object.componentCount(); ++i) {
            const auto* image = dynamic_cast<const Image*>(&object.GetComponentAt(i));
            if (image == nullptr || !image->isActiveAndEnabled()) continue;
            Color color = image->color;
            color.a *= alpha;
            AddQuad(object, color, image->maskable ? clip : Clip{}, snap);
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), alpha, clip, snap);
}

void UIDrawList::AddQuad(const GameObject& object, Color color, const Clip& clip, bool snap) {
    if (!(color.a > 0.0f)) return;
    if (clip.clipped && (clip.rect.width <= 0.0f || clip.rect.height <= 0.0f)) return;
    AddCorners(RectTransform::Of(&object.transform())->GetWorldCorners(), color, clip, snap);
}

void UIDrawList::AddCorners(const std::array<Vector3, 4>& corners, Color color, const Clip& clip,
                            bool snap) {
    const bool sameClip = !commands_.empty() && commands_.back().clipped == clip.clipped &&
                          (!clip.clipped || commands_.back().clip == clip.rect);
    if (!sameClip) {
        commands_.push_back({.clipped = clip.clipped,
                             .clip = clip.rect,
                             .indexStart = static_cast<int>(indices_.size()),
                             .indexCount = 0});
    }
    const auto first = static_cast<uint32_t>(vertices_.size());
    const Color32 packed(color);
    for (const Vector3& c : corners) {
        vertices_.push_back({.x = snap ? std::round(c.x) : c.x,
                             .y = snap ? std::round(c.y) : c.y,
                             .color = packed});
    }
    // Lower left, upper left, upper right, lower right: two triangles.
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + i);
    commands_.back().indexCount += 6;
}

}  // namespace engine
