#pragma once
// The one door to the scene's wheel menu, which the UI root sets. With no
// wheel live, Show is dropped with a warning and Option answers none.

#include <span>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "ui/wheel/wheel_menu_controller.hpp"
#include "ui/wheel/wheel_menu_option.hpp"

namespace Ondravex::UI::Wheel {

class WheelMenu {
public:
    static inline engine::Ref<WheelMenuController> singleton;

    static void Show(const std::string& title, std::span<const WheelMenuOption> options);
    static void Show(const std::string& title, const std::vector<WheelMenuOption>& options);
    // The button of the sector at that child index, hidden sectors counted,
    // also while the wheel is hidden; null for an index with no sector.
    static engine::Button* Option(int idx);
};

}  // namespace Ondravex::UI::Wheel
