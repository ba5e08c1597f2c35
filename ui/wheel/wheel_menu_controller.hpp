#pragma once
// The radial chooser: a title over a ring of equal sectors, one per option,
// each with the option's icon; a tap runs the option and closes the wheel.
// It opens with the menu animation of its object (a Menu beside it) and pops
// its sectors in one after another. Sectors are made as needed and kept, so
// a wheel holds as many as its longest option list.

#include <span>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/text.hpp"
#include "ui/menu_controller.hpp"
#include "ui/ui_visibility.hpp"
#include "ui/wheel/wheel_menu_option.hpp"

namespace Ondravex::UI::Wheel {

class WheelMenuController : public MenuController {
public:
    UIVisibility Visibility = UIVisibility::InFront;
    // One sector: a ring image filled radially from its local bottom,
    // clockwise, whose first child holds the icon image and the button.
    engine::Ref<engine::GameObject> SlotTemplate;
    // The sectors are its children, in child order.
    engine::Ref<engine::Transform> SlotParent;
    engine::Ref<engine::Text> TitleText;
    // Degrees of gap after each sector.
    float Spacing = 3;
    // From the wheel's centre to each icon, in UI units.
    float IconRadius = 50;
    bool ShowAnimation = true;
    float ShowAnimationSpeed = 1;

    virtual void Show(const std::string& title, std::span<const WheelMenuOption> options);
    // A second Show while shown binds the sectors to the new options.
    virtual void Show(const std::string& title, const std::vector<WheelMenuOption>& options);
    virtual void Close();
    // Pops the active sectors in, 0.1 s apart at speed 1.
    virtual engine::Routine IShowAnim();
    // Scales one sector from 0 to 1 with a slight overshoot, a third of a second at speed 1.
    virtual engine::Routine IScaleSlot(engine::Ref<engine::Transform> sector);
    // Turns, fills and places the active sectors and their icons.
    virtual void UpdateLayout();
    // The active children of root, in child order.
    virtual std::vector<engine::Transform*> GetActiveSlots(const engine::Transform& root);

private:
    void Bind(engine::Transform& sector, const WheelMenuOption& option);
};

}  // namespace Ondravex::UI::Wheel
