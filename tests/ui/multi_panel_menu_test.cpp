/*
 * Checks a menu that shows one of several panels and tints the matching tab. The fixture builds
 * three tabs and three panels, paired by their index in the two lists, and notes the index each
 * OnPanelOpened event carries. Tests open panels by index, by object or by pressing a tab, then
 * compare the panels' active states, the colours and the noted indices.
 */
#include "ui/multi_panel_menu.hpp"

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui_test.hpp"

namespace {

using Ondravex::UI::ToolbarColorType;

class TabbedMenu : public Ondravex::UI::MultiPanelMenu {};

// Both tints differ from white, the colour an untouched image is expected to keep, so a missing
// tint and a tint on the wrong object both show up.
const engine::Color kActive(1, 0.5f, 0, 1);
const engine::Color kInactive(0.2f, 0.2f, 0.2f, 1);

// Three tab buttons, each an image with a first child, and three panels.
class MultiPanelMenuTest : public ui_testing::UiTest {
protected:
    MultiPanelMenuTest() {
        engine::GameObject& root = engine::GameObject::CreateUI("Market");
        menu = &root.AddComponent<TabbedMenu>();
        menu->ToolbarButton_ActiveColor = kActive;
        menu->ToolbarButton_InactiveColor = kInactive;
        // The tab and the panel made in one pass share an index, and opening panel i is expected
        // to tint tab i.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tab = engine::GameObject::CreateUI("Tab", &root);
            tab.AddComponent<engine::Image>();
            engine::GameObject& icon = engine::GameObject::CreateUI("Icon", &tab);
            // The last tab's first child has a label only.
            if (i < 2) {
                icon.AddComponent<engine::Image>();
            } else {
                icon.AddComponent<engine::Text>();
            }
            menu->ToolbarButtons.emplace_back(&tab.AddComponent<engine::Button>());
            menu->Panels.emplace_back(&engine::GameObject::CreateUI("Panel", &root));
        }
        menu->OnPanelOpened.AddListener([this](int idx) { opened.push_back(idx); });
    }

    engine::Color ButtonColor(int i) const {
        return menu->ToolbarButtons[i]->GetComponent<engine::Image>()->color;
    }
    // Looks for an image first and falls back to the label, so the one helper serves the last tab
    // too.
    engine::Color FirstChildColor(int i) const {
        engine::GameObject& child = menu->ToolbarButtons[i]->transform().GetChild(0).gameObject();
        if (auto* image = child.GetComponent<engine::Image>()) return image->color;
        return child.GetComponent<engine::Text>()->color;
    }
    std::vector<bool> PanelsShown() const {
        std::vector<bool> shown;
        for (const auto& panel : menu->Panels) shown.push_back(panel->activeSelf());
        return shown;
    }

    TabbedMenu* menu = nullptr;
    std::vector<int> opened;
};

TEST_F(MultiPanelMenuTest, OpeningAPanelShowsOnlyItAndTintsTheTabIcons) {
    menu->OpenPanel(2);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(FirstChildColor(0), kInactive);
    EXPECT_EQ(FirstChildColor(1), kInactive);
    // No image on the first child: its label takes the tint.
    EXPECT_EQ(FirstChildColor(2), kActive);
    // By default the tint goes to the first child, and the tab's own image stays white.
    EXPECT_EQ(ButtonColor(2), engine::Color::white);
    EXPECT_EQ(opened, (std::vector<int>{2}));
}

TEST_F(MultiPanelMenuTest, WithButtonTintTheTabsOwnImagesTakeTheColour) {
    menu->ColorFor = ToolbarColorType::Button;
    menu->OpenPanel(1);
    EXPECT_EQ(ButtonColor(0), kInactive);
    EXPECT_EQ(ButtonColor(1), kActive);
    EXPECT_EQ(FirstChildColor(1), engine::Color::white);
}

TEST_F(MultiPanelMenuTest, TheCurrentPanelRaisesNothingButRefreshOpensItAgain) {
    // With nothing opened before, Refresh opens panel 0. The OpenPanel(0) that follows finds it
    // current and raises nothing, while the second Refresh raises the event again: three calls,
    // two entries.
    menu->Refresh();
    EXPECT_EQ(menu->CurrentPanelIdx, 0);
    menu->OpenPanel(0);
    menu->Refresh();
    EXPECT_EQ(opened, (std::vector<int>{0, 0}));
}

TEST_F(MultiPanelMenuTest, APanelNotInTheListClosesEveryPanel) {
    menu->OpenPanel(1);
    const engine::GameObject& stranger = engine::GameObject::CreateUI("Stranger");
    // An object outside the list resolves to index -1. That still raises the event, so listeners
    // have to expect a negative index.
    menu->OpenPanel(stranger);
    EXPECT_EQ(menu->CurrentPanelIdx, -1);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false}));
    menu->OpenPanel(*menu->Panels[2]);
    EXPECT_EQ(opened, (std::vector<int>{1, -1, 2}));
}

TEST_F(MultiPanelMenuTest, OnlyTheFirstToolbarInitWiresTheTabs) {
    int firstCalls = 0;
    int secondCalls = 0;
    // 99 is no panel index, so it would stand out in the journal if this listener survived
    // InitToolbar.
    menu->ToolbarButtons[1]->onClick.AddListener([&opened = opened] { opened.push_back(99); });
    menu->InitToolbar([&firstCalls](int) { ++firstCalls; });
    menu->InitToolbar([&secondCalls](int) { ++secondCalls; });
    menu->ToolbarButtons[1]->Press();
    menu->ToolbarButtons[2]->Press();
    // The listener added before the toolbar was set up is gone.
    EXPECT_EQ(opened, (std::vector<int>{1, 2}));
    // One call for each of the two presses, all to the first callback. The second InitToolbar
    // neither replaces it nor adds its own.
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

}  // namespace
