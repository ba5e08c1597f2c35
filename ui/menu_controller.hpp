#pragma once
// What the UI root asks of every menu it counts: is it open? MenuController
// answers from a flag its subclass sets before calling MenuManager's
// OnMenuShowed or OnMenuClosed.

#include "engine/object/behaviour.hpp"

namespace Ondravex::UI {

class IMenuController {
public:
    virtual ~IMenuController() = default;
    virtual bool IsActive() = 0;
};

class MenuController : public engine::Behaviour, public IMenuController {
public:
    bool Active = false;

    bool IsActive() override { return Active; }

protected:
    // Only subclasses are menus.
    MenuController() = default;
    MenuController(const MenuController&) = default;
};

}  // namespace Ondravex::UI
