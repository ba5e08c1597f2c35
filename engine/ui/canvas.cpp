/*
 * Keeps a registry of enabled canvases and fits the root ones to the screen. Enabling a canvas
 * registers it under a fresh serial and fits it; a setter that accepts its value stores it and
 * fits again, so the rect follows the settings at once. The sorted list of roots is worked out
 * from the registry on each call, and FitAllToScreen walks that list.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

struct CanvasRegistry {
    std::vector<Ref<Canvas>> enabled;
    // Incremented before use, so the first canvas enabled gets 1 and 0 means not enabled yet.
    uint64_t nextSerial = 0;
};

CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

const StaticReset kReset([] { Registry() = CanvasRegistry{}; });

}  // namespace

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    FitToScreen();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) {
        Log::Error("A canvas reference resolution must be positive", this);
        return;
    }
    referenceResolution_ = resolution;
    FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    // Negated so that NaN is turned away as well as zero and negative factors.
    if (!(factor > 0.0f)) {
        Log::Error("A canvas scale factor must be positive", this);
        return;
    }
    scaleFactor_ = factor;
    FitToScreen();
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
    // Blending logarithms weighs doubling and halving alike. With a 1920 x 1080 reference, a 3840
    // x 1080 screen gives logs 1 and 0; a match of 0.5 blends them to 0.5, a factor of about 1.41.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight =
        std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Canvas::isRootCanvas() const {
    const Transform* above = transform().parent();
    return above == nullptr || above->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes all the way up without stopping at the first canvas, so the outermost one wins.
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return *root;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::OnEnable() {
    if (rectTransform() == nullptr)
        Log::Error("A canvas needs a RectTransform: make its object with GameObject::CreateUI",
                   this);
    auto& registry = Registry();
    enableSerial_ = ++registry.nextSerial;
    registry.enabled.emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    // Entries whose canvas is gone are dropped along with this one.
    std::erase_if(Registry().enabled, [&](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isActiveAndEnabled() || !isRootCanvas()) return;
    const float scale = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->SetLocalScale({scale, scale, scale});
    rt->SetRotation(Quaternion::identity);
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot({0.5f, 0.5f});
    // Dividing by the scale cancels the local scale set above: a 1920 pixel wide screen at scale 2
    // gets a rect 960 units wide, which covers 1920 pixels again.
    rt->SetSizeDelta(screen / scale);
    // With the pivot in the middle, half the screen size puts the lower left corner at (0, 0).
    rt->SetPosition(Vector3(screen * 0.5f));
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
    std::vector<Canvas*> out;
    RootCanvasesTopFirst(out);
    return out;
}

void Canvas::RootCanvasesTopFirst(std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& ref : Registry().enabled) {
        Canvas* canvas = ref.Get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            out.push_back(canvas);
    }
    // Enable serials differ, so the order is total and a plain sort (which allocates nothing) does.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->enableSerial_ > b->enableSerial_;
    });
}

void Canvas::FitAllToScreen() {
    for (Canvas* canvas : RootCanvasesTopFirst()) canvas->FitToScreen();
}

}  // namespace engine
