/*
 * Packs the five loose arguments into one AlertInfo and passes it to the pure virtual overload, so
 * a concrete presenter has to implement just that one to serve both.
 */
#include "ui/alert/alert_controller.hpp"

#include <utility>

namespace Ondravex::UI::Alert {

void AlertController::ShowAlert(AlertType type, const std::string& text,
                                const engine::Ref<engine::Sprite>& icon, bool forceShow,
                                std::function<void()> onPoppedUp) {
    ShowAlert(AlertInfo{.Type = type,
                        .Icon = icon,
                        .Text = text,
                        .ForceShow = forceShow,
                        .OnPoppedUp = std::move(onPoppedUp)});
}

}  // namespace Ondravex::UI::Alert
