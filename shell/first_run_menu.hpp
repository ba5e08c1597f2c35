#pragma once
// What the splash asks of the menu it opens on the first run: to open, and
// whether the player still has it open. The settings menu is that menu; the
// splash reaches it only through this, so it runs without one.

class IFirstRunMenu {
public:
    virtual ~IFirstRunMenu() = default;
    // Fills the menu's controls and shows it.
    virtual void Open() = 0;
    // True from Open until the player has closed it.
    virtual bool IsShowing() = 0;
};
