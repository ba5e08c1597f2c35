#pragma once
// A menu with a toolbar of tab buttons: button i opens panel i and tints
// itself active, the others inactive.

#include <functional>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/math/color.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "ui/menu_controller.hpp"

namespace Ondravex::UI {

// What takes the tint on a toolbar button: the image on its first child (or
// that child's label), or the button's own image.
enum class ToolbarColorType : std::int32_t { Icon = 0, Button = 1 };

class MultiPanelMenu : public MenuController {
public:
    std::vector<engine::Ref<engine::Button>> ToolbarButtons;
    // Paired with ToolbarButtons by index, so at least as many.
    std::vector<engine::Ref<engine::GameObject>> Panels;
    engine::Color ToolbarButton_ActiveColor = engine::Color::white;
    engine::Color ToolbarButton_InactiveColor = engine::Color::gray;
    ToolbarColorType ColorFor = ToolbarColorType::Icon;
    engine::Event<int> OnPanelOpened;
    bool Initialized = false;
    // -1 while no panel is open.
    int CurrentPanelIdx = -1;

    // Only the first call acts: joins the callback to OnPanelOpened and makes
    // each toolbar button open its panel.
    void InitToolbar(std::function<void(int)> onPanelOpened);
    // Nothing when idx is already current; -1 closes every panel.
    void OpenPanel(int idx);
    void OpenPanel(const engine::GameObject& panel);
    // Opens the current panel again (panel 0 when none is open).
    void Refresh();

protected:
    MultiPanelMenu() = default;
    MultiPanelMenu(const MultiPanelMenu&) = default;

private:
    void Open(int idx);
    void Tint(engine::Button& button, engine::Color color) const;
};

}  // namespace Ondravex::UI
