#pragma once
// One choice on the wheel: the icon its sector shows and what a tap runs.

#include <functional>

#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace Ondravex::UI::Wheel {

struct WheelMenuOption {
    engine::Ref<engine::Sprite> Icon;
    // None: the tap only closes the wheel.
    std::function<void()> OnClick;
};

}  // namespace Ondravex::UI::Wheel
