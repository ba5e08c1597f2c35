#pragma once
// One authored cover for screen transitions: the full-screen panel, its
// optional progress bar and label, and the group whose alpha fades it all.

#include <string>

#include "core/easing.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace Ondravex::UI::Transitions {

class TransitionScreen : public engine::Behaviour {
public:
    std::string Key;
    engine::Ref<engine::GameObject> ProgressBarRoot;
    // Its fill fraction, 0..1, shows the progress.
    engine::Ref<engine::Image> ProgressBar;
    engine::Ref<engine::Text> Label;
    // 0 transparent, 1 opaque.
    engine::Ref<engine::CanvasGroup> FadeGroup;
    Easing fadeInEase = Easing::Linear;
    Easing fadeOutEase = Easing::Linear;
};

}  // namespace Ondravex::UI::Transitions
