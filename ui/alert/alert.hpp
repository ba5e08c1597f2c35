#pragma once
// The one call that puts up a toast: Alert::Push, in eight forms that only
// fill in defaults (an Info toast, no icon, not forced, no callback) and
// forward to the scene's presenter, which the UI root sets. With no presenter
// live a push is dropped with a warning.

#include <functional>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/alert/alert_controller.hpp"

namespace Ondravex::UI::Alert {

class Alert {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<AlertController> singleton;

    static void Push(const std::string& text);
    static void Push(const std::string& text, const engine::Ref<engine::Sprite>& icon);
    static void Push(const std::string& text, const engine::Ref<engine::Sprite>& icon,
                     bool forceShow);
    static void Push(const std::string& text, const engine::Ref<engine::Sprite>& icon,
                     bool forceShow, Action onPoppedUp);
    static void Push(AlertType type, const std::string& text);
    static void Push(AlertType type, const std::string& text,
                     const engine::Ref<engine::Sprite>& icon);
    static void Push(AlertType type, const std::string& text,
                     const engine::Ref<engine::Sprite>& icon, bool forceShow);
    static void Push(AlertType type, const std::string& text,
                     const engine::Ref<engine::Sprite>& icon, bool forceShow, Action onPoppedUp);
};

}  // namespace Ondravex::UI::Alert
