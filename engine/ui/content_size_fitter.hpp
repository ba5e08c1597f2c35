#pragma once
// Sizes its own rect, per axis, to the preferred size of the layout group on
// the same object, keeping the anchors.

#include "engine/ui/layout_controller.hpp"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Does nothing without an active, enabled layout group beside it.
    void Fit();

protected:
    void AddSettings(LayoutHash& hash) const override;
};

}  // namespace engine
