/*
 * Turns the short ways of raising a toast into one full call and hands it to the presenter the
 * scene has set. The overloads with and without a type all end in the five-argument form, the one
 * place that reads the shared singleton. Messages are not stored here, so one pushed before a
 * presenter is set is lost rather than shown later.
 */
#include "ui/alert/alert.hpp"

#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::UI::Alert {

namespace {

// Empties the static reference on a reset, so a presenter from an earlier run is not pushed to.
const engine::StaticReset kReset([] { Alert::singleton = nullptr; });

}  // namespace

void Alert::Push(const std::string& text) {
    Push(AlertType::Info, text, nullptr, false, nullptr);
}

void Alert::Push(const std::string& text, const engine::Ref<engine::Sprite>& icon) {
    Push(AlertType::Info, text, icon, false, nullptr);
}

void Alert::Push(const std::string& text, const engine::Ref<engine::Sprite>& icon, bool forceShow) {
    Push(AlertType::Info, text, icon, forceShow, nullptr);
}

void Alert::Push(const std::string& text, const engine::Ref<engine::Sprite>& icon, bool forceShow,
                 Action onPoppedUp) {
    Push(AlertType::Info, text, icon, forceShow, std::move(onPoppedUp));
}

void Alert::Push(AlertType type, const std::string& text) {
    Push(type, text, nullptr, false, nullptr);
}

void Alert::Push(AlertType type, const std::string& text, const engine::Ref<engine::Sprite>& icon) {
    Push(type, text, icon, false, nullptr);
}

void Alert::Push(AlertType type, const std::string& text, const engine::Ref<engine::Sprite>& icon,
                 bool forceShow) {
    Push(type, text, icon, forceShow, nullptr);
}

void Alert::Push(AlertType type, const std::string& text, const engine::Ref<engine::Sprite>& icon,
                 bool forceShow, Action onPoppedUp) {
    AlertController* presenter = singleton.Get();
    // The callback is dropped along with the message, so onPoppedUp does not run in this case.
    if (presenter == nullptr) {
        engine::Log::Warning("Alert \"" + text + "\" dropped: this scene has no alert presenter");
        return;
    }
    presenter->ShowAlert(type, text, icon, forceShow, std::move(onPoppedUp));
}

}  // namespace Ondravex::UI::Alert
