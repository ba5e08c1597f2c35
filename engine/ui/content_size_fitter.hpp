#pragma once
// Sizes its own rect, per axis, to the preferred size of the layout group on
// the same object, keeping the anchors.

#include "engine/ui/layout_controller.hpp"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode fit) { SetProperty(horizontalFit_, fit); }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode fit) { SetProperty(verticalFit_, fit); }

    // Does nothing without an active, enabled layout group beside it.
    void Fit();

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
