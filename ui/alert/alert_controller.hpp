#pragma once
// Toast messages: their types, one queued message, and the base of the
// scene's alert presenter that the Alert facade forwards to.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/ui_visibility.hpp"

namespace Ondravex::UI::Alert {

enum class AlertType : std::int32_t { Success = 0, Info = 1, Warning = 2, Error = 3 };

// One queued message. Texts are shown as given: callers localize them first.
struct AlertInfo {
    AlertType Type = AlertType::Info;
    engine::Ref<engine::Sprite> Icon;
    std::string Text;
    // Replaces the toast on screen at once instead of waiting its turn.
    bool ForceShow = false;
    // Run when the message is shown.
    std::function<void()> OnPoppedUp;
};

class AlertController : public engine::Behaviour {
public:
    UIVisibility Visibility = UIVisibility::InFront;

    virtual void ShowAlert(AlertType type, const std::string& text,
                           const engine::Ref<engine::Sprite>& icon, bool forceShow,
                           std::function<void()> onPoppedUp);
    virtual void ShowAlert(AlertInfo alertInfo) = 0;
};

}  // namespace Ondravex::UI::Alert
