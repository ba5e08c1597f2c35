#pragma once
// The root of a UI tree drawn over the screen. A root canvas (one with no
// canvas above it) sizes its own rect to the screen, scaled by its scale
// factor, and places it so that world positions under it are screen pixels
// with (0, 0) at the lower left. Root canvases are drawn, and hit by the
// pointer, in sorting order; a canvas under another one is part of it.

#include <cstdint>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };
// ConstantPixelSize uses the scale factor as set; ScaleWithScreenSize works it
// out from the reference resolution, matching width, height or a blend.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Lets the front end snap drawn rects to whole pixels.
    bool pixelPerfect = false;
    // Higher is drawn on top; ties go to the canvas enabled later.
    int sortingOrder = 0;

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height, in between a blend in log space.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    // The factor in use: as set for ConstantPixelSize, worked out otherwise.
    float scaleFactor() const;
    // Used by ConstantPixelSize; must be positive.
    void SetScaleFactor(float factor);

    // The screen area the canvas covers, in pixels.
    Rect pixelRect() const;
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform* rectTransform() const;

    // Enabled root canvases, topmost first.
    static std::vector<Canvas*> RootCanvasesTopFirst();
    // The same into a list the caller keeps.
    static void RootCanvasesTopFirst(std::vector<Canvas*>& out);
    // Fits every enabled root canvas to the screen again (the screen size changed).
    static void FitAllToScreen();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();

    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    // When it was last enabled, for sorting ties; set anew on every enable.
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
