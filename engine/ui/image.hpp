#pragma once
// A sprite drawn in a rect, tinted by its colour: stretched (Simple), with its
// nine-slice borders kept at their size (Sliced), or only partly filled
// (Filled: a bar along an axis or a sweep around a corner, an edge's middle or
// the centre). Tiled is drawn as Simple. Without a sprite the rect is drawn
// in plain colour.

#include "engine/object/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial90, the corner: 0 lower left, 1 upper left, 2 upper right,
    // 3 lower right. Radial180, the edge: 0 bottom, 1 left, 2 top, 3 right.
    // Radial360, the direction from the centre: 0 down, 1 right, 2 up, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and Filled images shrink to the sprite's shape, placed by the rect's pivot.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // Sliced borders are the sprite's, at 100 pixels to a unit, scaled down
    // together when the rect is too small for both of an axis.
    void PopulateQuads(std::vector<UiQuad>& out) override;
    Texture2D* mainTexture() const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
