#pragma once
// The one call that covers the screen: Transition::Show, timed (a duration)
// or driven by a progress getter, on the "default" screen or one by key. The
// overloads fill in defaults (fades of 1 s) and forward to the live
// controller. Hang the work to hide on OnHalf of the returned player.
//
// With no controller live, or an unknown key, nothing is shown and the
// player returned belongs to no transition (its callbacks never run).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/object/ref.hpp"
#include "ui/transition/transition_controller.hpp"
#include "ui/transition/transition_player.hpp"
#include "ui/transition/transition_screen.hpp"

namespace Ondravex::UI::Transitions {

class Transition {
public:
    using Player = std::shared_ptr<TransitionPlayer>;
    using Progress = TransitionController::Progress;

    // Built by the controller's Init.
    static inline std::map<std::string, engine::Ref<TransitionScreen>, std::less<>> screens;
    static inline engine::Ref<TransitionController> singleton;

    static Player Show(float duration);
    static Player Show(float maxFadeDuration, float duration);
    static Player Show(const std::string& screenKey, float duration);
    static Player Show(const std::string& screenKey, float maxFadeDuration, float duration);

    static Player Show(Progress progress);
    static Player Show(Progress progress, float fadeDuration);
    static Player Show(float fadeDuration, Progress progress);
    static Player Show(const std::string& screenKey, Progress progress);
    static Player Show(const std::string& screenKey, float fadeDuration, Progress progress);
    static Player Show(const std::string& screenKey, Progress progress, float fadeDuration);
};

}  // namespace Ondravex::UI::Transitions
