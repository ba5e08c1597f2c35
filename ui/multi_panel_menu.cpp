/*
 * A click goes from a toolbar button through OpenPanel, which ignores the index already current,
 * to Open, which does the switching. Open records the index, recolours the buttons, shows the
 * matching panel and hides the others paired with a button, then tells the listeners. Refresh
 * calls Open directly, so it reapplies the state and notifies even when the index has not changed.
 */
#include "ui/multi_panel_menu.hpp"

#include <utility>

#include "engine/object/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace Ondravex::UI {

void MultiPanelMenu::InitToolbar(std::function<void(int)> onPanelOpened) {
    if (Initialized) return;
    if (onPanelOpened) OnPanelOpened.AddListener(std::move(onPanelOpened));
    Initialized = true;
    for (std::size_t i = 0; i < ToolbarButtons.size(); ++i) {
        engine::Button* button = ToolbarButtons[i].Get();
        if (button == nullptr) continue;
        // Handlers added to the button earlier are dropped, so they do not run beside OpenPanel.
        button->onClick.RemoveAllListeners();
        // Each handler captures its own copy, since the loop counter is gone by the time of a
        // click.
        const int idx = static_cast<int>(i);
        button->onClick.AddListener(*this, [this, idx] { OpenPanel(idx); });
    }
}

void MultiPanelMenu::OpenPanel(int idx) {
    if (idx != CurrentPanelIdx) Open(idx);
}

void MultiPanelMenu::OpenPanel(const engine::GameObject& panel) {
    int idx = -1;
    for (std::size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i].Get() == &panel) {
            idx = static_cast<int>(i);
            break;
        }
    // A panel that is not in the list arrives here as -1, which hides the panels instead of
    // leaving the current one open.
    OpenPanel(idx);
}

void MultiPanelMenu::Refresh() {
    Open(CurrentPanelIdx < 0 ? 0 : CurrentPanelIdx);
}

void MultiPanelMenu::Open(int idx) {
    // Set before the listeners run, so one that reads CurrentPanelIdx already sees the new index.
    CurrentPanelIdx = idx;
    for (std::size_t i = 0; i < ToolbarButtons.size(); ++i) {
        const bool current = static_cast<int>(i) == idx;
        if (engine::Button* button = ToolbarButtons[i].Get())
            Tint(*button, current ? ToolbarButton_ActiveColor : ToolbarButton_InactiveColor);
        if (i < Panels.size())
            if (engine::GameObject* panel = Panels[i].Get()) panel->SetActive(current);
    }
    OnPanelOpened.Invoke(idx);
}

void MultiPanelMenu::Tint(engine::Button& button, engine::Color color) const {
    // A toolbar button without the expected image or label is left as it is.
    if (ColorFor == ToolbarColorType::Button) {
        if (auto* image = button.GetComponent<engine::Image>()) image->color = color;
        return;
    }
    if (button.transform().childCount() == 0) return;
    engine::GameObject& icon = button.transform().GetChild(0).gameObject();
    if (auto* image = icon.GetComponent<engine::Image>()) {
        image->color = color;
    } else if (auto* label = icon.GetComponent<engine::Text>()) {
        label->color = color;
    }
}

}  // namespace Ondravex::UI
