/*
 * Passes calls on to the wheel controller held in the static reference, looked up anew each time,
 * so a wheel that has gone counts as none.
 */
#include "ui/wheel/wheel_menu.hpp"

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"

namespace Ondravex::UI::Wheel {

namespace {

const engine::StaticReset kReset([] { WheelMenu::singleton = nullptr; });

WheelMenuController* Live(const std::string& title) {
    WheelMenuController* controller = WheelMenu::singleton.Get();
    if (controller == nullptr)
        engine::Log::Warning("Wheel menu \"" + title +
                             "\" not shown: this scene has no wheel menu");
    return controller;
}

}  // namespace

void WheelMenu::Show(const std::string& title, std::span<const WheelMenuOption> options) {
    // The copy into a vector lets both overloads end in the same controller call.
    Show(title, std::vector<WheelMenuOption>(options.begin(), options.end()));
}

void WheelMenu::Show(const std::string& title, const std::vector<WheelMenuOption>& options) {
    if (WheelMenuController* controller = Live(title)) controller->Show(title, options);
}

// Follows the path Bind uses to wire a tap: sector, first child, button. With four sectors of
// which two are hidden, indices 0 to 3 still answer and 4 gives null.
engine::Button* WheelMenu::Option(int idx) {
    const WheelMenuController* controller = singleton.Get();
    const engine::Transform* slots = controller != nullptr ? controller->SlotParent.Get() : nullptr;
    if (slots == nullptr || idx < 0 || idx >= slots->childCount()) return nullptr;
    const engine::Transform& sector = slots->GetChild(idx);
    if (sector.childCount() == 0) return nullptr;
    return sector.GetChild(0).gameObject().GetComponent<engine::Button>();
}

}  // namespace Ondravex::UI::Wheel
