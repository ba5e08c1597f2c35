#pragma once
// Sizes its own rect, per axis, to the preferred size of the layout group or
// the text on the same object (the larger, when it has both), keeping the anchors.

#include "engine/ui/layout_controller.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode fit) { SetProperty(horizontalFit_, fit); }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode fit) { SetProperty(verticalFit_, fit); }

    // Fits the one axis. Does nothing without an active, enabled layout group or text beside it.
    void Fit(RectAxis axis);

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
