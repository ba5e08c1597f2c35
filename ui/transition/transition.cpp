/*
 * Gives callers static access to transitions without a controller at hand. The short overloads add
 * the default key and a fade of 1 second, then forward to one of two full forms, timed or driven
 * by progress. Those ask Live for the controller and pass the request on. Callers get a player
 * object back in either case, so they can set callbacks on it without a null check.
 */
#include "ui/transition/transition.hpp"

#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::UI::Transitions {

namespace {

// Puts both statics back to empty: with no singleton, Live warns and shows nothing, and with no
// screens, no key is found.
const engine::StaticReset kReset([] {
    Transition::singleton = nullptr;
    Transition::screens.clear();
});

constexpr const char* kDefaultKey = "default";
constexpr float kDefaultFade = 1.0f;

TransitionController* Live(const std::string& screenKey) {
    TransitionController* controller = Transition::singleton.Get();
    if (controller == nullptr)
        engine::Log::Warning("Transition \"" + screenKey +
                             "\" not shown: no transition controller is live");
    return controller;
}

}  // namespace

Transition::Player Transition::Show(float duration) {
    return Show(kDefaultKey, kDefaultFade, duration);
}

// With two floats the fade comes first and the whole duration second.
Transition::Player Transition::Show(float maxFadeDuration, float duration) {
    return Show(kDefaultKey, maxFadeDuration, duration);
}

Transition::Player Transition::Show(const std::string& screenKey, float duration) {
    return Show(screenKey, kDefaultFade, duration);
}

Transition::Player Transition::Show(const std::string& screenKey, float maxFadeDuration,
                                    float duration) {
    if (TransitionController* controller = Live(screenKey))
        return controller->Show(screenKey, maxFadeDuration, duration);
    // A player with no screen: nothing steps it, so callbacks set on it stay silent.
    return std::make_shared<TransitionPlayer>();
}

Transition::Player Transition::Show(Progress progress) {
    return Show(kDefaultKey, kDefaultFade, std::move(progress));
}

Transition::Player Transition::Show(Progress progress, float fadeDuration) {
    return Show(kDefaultKey, fadeDuration, std::move(progress));
}

// Same result as the overload above; fade and getter may come in either order.
Transition::Player Transition::Show(float fadeDuration, Progress progress) {
    return Show(kDefaultKey, fadeDuration, std::move(progress));
}

Transition::Player Transition::Show(const std::string& screenKey, Progress progress) {
    return Show(screenKey, kDefaultFade, std::move(progress));
}

Transition::Player Transition::Show(const std::string& screenKey, Progress progress,
                                    float fadeDuration) {
    return Show(screenKey, fadeDuration, std::move(progress));
}

Transition::Player Transition::Show(const std::string& screenKey, float fadeDuration,
                                    Progress progress) {
    if (TransitionController* controller = Live(screenKey))
        return controller->Show(screenKey, fadeDuration, std::move(progress));
    return std::make_shared<TransitionPlayer>();
}

}  // namespace Ondravex::UI::Transitions
