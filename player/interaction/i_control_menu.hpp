#pragma once
// What the interaction hub asks of the on-screen controls menu: whether touch
// controls are in use. Prompts and labels differ between touch and keyboard;
// the hub needs nothing else of the player's controls.

namespace Ondravex::Interactable {

class IControlMenu {
public:
    virtual ~IControlMenu() = default;
    virtual bool UsesMobileControl() const = 0;
};

}  // namespace Ondravex::Interactable
