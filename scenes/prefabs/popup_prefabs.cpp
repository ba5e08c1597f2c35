// The game's popups: three persistent notices and the templates that callers
// fill, each a panel with a title, a close button, its content slots and a
// row of buttons; and the popup controller that holds them all.

#include <string>
#include <vector>

#include "engine/object/prefabs.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/dark_background.hpp"
#include "ui/ox_dark_background.hpp"
#include "ui/ox_menu.hpp"
#include "ui/popup/ox_popup_controller.hpp"
#include "ui/popup/ox_popup_menu.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

using Ondravex::UI::Menu;
using Ondravex::UI::Popup::OXPopupMenu;
using Ondravex::UI::Popup::PopupMenu;

// BuildTemplate turns a Text entry into a label in the popup's Texts and treats every other value
// as an image, so a new value here needs its own branch there.
enum class Slot { Text, Image };

// One row of kTemplates. The order of content fixes the column order and also the order within
// Texts and Images, which are counted separately: {Image, Text, Text} yields Images[0], Texts[0]
// and Texts[1].
struct PopupLayout {
    std::string key;
    engine::Vector2 size;
    // The content column from top to bottom.
    std::vector<Slot> content;
    int buttons = 0;
};

const engine::Color kPanelColor(0.96f, 0.93f, 0.86f, 1.0f);

// Builds what all the popups share and hands back the popup so that the caller can add content and
// buttons. The title and close button are made first, so whatever the caller adds to the root
// starts at child index 2.
OXPopupMenu& MakePanel(engine::GameObject& root, const std::string& key, engine::Vector2 size) {
    Place(root, {.sizeDelta = size});
    root.AddComponent<engine::Image>().color = kPanelColor;
    auto& menu = root.AddComponent<Ondravex::UI::Sample::OXMenu>();
    // Without a registered backdrop the popup is still built, and DarkBG keeps its default.
    if (engine::GameObject* backdrop = engine::Prefabs::Find(kDarkBackground))
        menu.DarkBG = backdrop->GetComponent<Ondravex::UI::DarkBackground>();
    auto& popup = root.AddComponent<OXPopupMenu>();
    popup.Key = key;

    // Child 0: the title; child 1: the close button.
    popup.TitleText = &MakeLabel(root, "Title", TitleBand(90), "", 48);
    // No listener is attached here; BuildPersistent wires the button for the notices, while the
    // templates leave it unwired.
    popup.CloseButton = &MakeCornerButton(root, "CloseButton", "X");
    return popup;
}

// The row hangs 30 above the panel's bottom edge and stretches with its width, less 80: a panel
// 900 wide gets a row 820 wide.
engine::GameObject& MakeButtonRow(engine::GameObject& root) {
    engine::GameObject& row = MakeRect(root, "Buttons",
                                       {.anchorMin = {0, 0},
                                        .anchorMax = {1, 0},
                                        .pivot = {0.5f, 0},
                                        .anchoredPosition = {0, 30},
                                        .sizeDelta = {-80, 110}});
    // The group only positions the buttons. With size control and forced expansion off they keep
    // their own 300 by 100, so two of them take 300 + 40 + 300 = 640, centred in the row.
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(40);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return row;
}

// The index goes only into the object's name. The caption starts empty, and the caller must add
// the returned button to popup.Buttons itself.
engine::Button& AddRowButton(engine::GameObject& row, int index) {
    return MakeButton(row, "Button" + std::to_string(index), {.sizeDelta = {300, 100}}, "");
}

// Fills one template from its table row. The finished root has the title, close button, content
// column and button row as children 0 to 3.
void BuildTemplate(engine::GameObject& root, const PopupLayout& layout) {
    OXPopupMenu& popup = MakePanel(root, layout.key, layout.size);
    // The rect follows the panel's size, less 80 in width and 300 in height, which leaves room for
    // the title and the button row. A 900 by 700 panel leaves 820 by 400.
    engine::GameObject& content = MakeRect(root, "Content",
                                           {.anchorMin = {0, 0},
                                            .anchorMax = {1, 1},
                                            .anchoredPosition = {0, 10},
                                            .sizeDelta = {-80, -300}});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(20);
    column.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    // The column does not control its children's width, so each label is given the content rect's
    // width directly: 900 - 80 = 820.
    const float width = layout.size.x - 80;
    for (std::size_t i = 0; i < layout.content.size(); ++i) {
        // The suffix is the position in content, not the index in Texts or Images. ItemPurchase
        // gets Image0, Text1 and Text2, and its Texts[0] is the label named Text1.
        const std::string suffix = std::to_string(i);
        if (layout.content[i] == Slot::Text) {
            popup.Texts.emplace_back(
                &MakeLabel(content, "Text" + suffix, {.sizeDelta = {width, 120}}, "", 36));
        } else {
            engine::Image& image = MakeImage(content, "Image" + suffix, {.sizeDelta = {180, 180}});
            image.preserveAspect = true;
            // The picture is decoration, so it must not catch pointer input.
            image.raycastTarget = false;
            popup.Images.emplace_back(&image);
        }
    }
    engine::GameObject& row = MakeButtonRow(root);
    // Buttons[i] is the object named Button followed by i, counted from the left; a count of zero
    // leaves the row empty.
    for (int i = 0; i < layout.buttons; ++i) popup.Buttons.emplace_back(&AddRowButton(row, i));
    // Copies are taken out of a hidden pool; the template itself is never shown.
    root.SetActive(false);
}

// The reward display: child 3 holds five slots, each an image with its icon
// (child 0) and its name (child 1), which the lootbox fills itself.
void BuildLootboxReward(engine::GameObject& root) {
    OXPopupMenu& popup = MakePanel(root, "Lootbox_Reward", {1500, 700});
    // The row has to be made before the rewards: it takes child index 2, which puts Rewards at
    // index 3, where the lootbox looks for it.
    engine::GameObject& row = MakeButtonRow(root);
    popup.Buttons.emplace_back(&AddRowButton(row, 0));
    engine::GameObject& rewards =
        MakeRect(root, "Rewards", {.anchoredPosition = {0, 20}, .sizeDelta = {1400, 320}});
    // Five slots of 240 with four gaps of 30 take 1320 of the 1400 available.
    auto& line = rewards.AddComponent<engine::HorizontalLayoutGroup>();
    line.SetSpacing(30);
    line.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    line.SetChildControlWidth(false);
    line.SetChildControlHeight(false);
    line.SetChildForceExpandWidth(false);
    line.SetChildForceExpandHeight(false);
    for (int i = 0; i < 5; ++i) {
        engine::Image& slot = MakeImage(rewards, "Slot" + std::to_string(i),
                                        {.sizeDelta = {240, 300}}, engine::Color(0, 0, 0, 0.3f));
        // The icon must be created before the name label, because the slot's children are
        // addressed by index, as in the GetChild(1) call below.
        engine::Image& icon = MakeImage(slot.gameObject(), "Icon",
                                        {.anchoredPosition = {0, 30}, .sizeDelta = {180, 180}});
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        MakeLabel(slot.gameObject(), "Name",
                  {.anchorMin = {0, 0},
                   .anchorMax = {1, 0},
                   .pivot = {0.5f, 0},
                   .anchoredPosition = {0, 10},
                   .sizeDelta = {-20, 60}},
                  "", 28);
        // The icon and name start hidden, while the slot's dark frame stays active and shows as an
        // empty place.
        icon.gameObject().SetActive(false);
        slot.transform().GetChild(1).gameObject().SetActive(false);
    }
    root.SetActive(false);
}

// A notice shown as authored: its close and Ok buttons close its menu, and
// the menu's end closes the popup.
void BuildPersistent(engine::GameObject& controller, const std::string& key,
                     const std::string& titleKey, const std::string& messageKey) {
    // Unlike a template, a notice is not registered as a prefab; it is created directly under the
    // controller, which later collects its children.
    engine::GameObject& root = engine::GameObject::CreateUI(key, &controller);
    OXPopupMenu& popup = MakePanel(root, key, {900, 500});
    popup.Persistent = true;
    popup.TitleText->text = titleKey;
    engine::Text& message = MakeLabel(
        root, "Message", {.anchoredPosition = {0, 30}, .sizeDelta = {800, 160}}, messageKey, 36);
    popup.Texts.emplace_back(&message);
    engine::GameObject& row = MakeButtonRow(root);
    engine::Button& ok = AddRowButton(row, 0);
    // AddRowButton leaves the caption empty, so it is filled through the button's own Text child,
    // which must exist because the result is used unchecked.
    ok.GetComponentInChildren<engine::Text>(true)->text = "Ok";
    popup.Buttons.emplace_back(&ok);

    // MakePanel added the menu as an OXMenu; the lookup finds it through its base type, so
    // MakePanel has to run first.
    auto& menu = static_cast<Menu&>(*root.GetComponent<Menu>());
    for (engine::Button* button : {popup.CloseButton.Get(), &ok}) {
        button->onClick.AddPersistentListener(menu, &Menu::PlayClickSound);
        button->onClick.AddPersistentListener(menu, &Menu::Close);
    }
    // The buttons never call the popup directly. A click runs Menu::Close, and OnClosed then runs
    // PopupMenu::Close, so a closing that raises OnClosed by another route ends the popup too.
    menu.OnClosed.AddPersistentListener(static_cast<PopupMenu&>(popup), &PopupMenu::Close);
    root.SetActive(false);
}

// This table drives both the registrations and the controller's list, so a new row reaches both.
// It must stay above kTemplateRegistrations, whose constructor reads it: objects at namespace
// scope in one source file are initialised in order of definition.
const std::vector<PopupLayout> kTemplates = {
    {"TextButton_Small", {700, 450}, {Slot::Text}, 1},
    {"TextButton_Medium", {900, 550}, {Slot::Text}, 2},
    {"TextButton_Large", {1100, 700}, {Slot::Text}, 2},
    {"TextImageButton_Small", {700, 600}, {Slot::Image, Slot::Text}, 2},
    {"TextImageButton_Medium", {900, 700}, {Slot::Text, Slot::Image}, 2},
    {"ItemPurchase", {900, 750}, {Slot::Image, Slot::Text, Slot::Text}, 2},
};

struct TemplateRegistrations {
    TemplateRegistrations() {
        // Each builder captures its own copy of the row, so it does not depend on the loop's
        // reference.
        for (const PopupLayout& layout : kTemplates)
            engine::Prefabs::Register(
                layout.key, [layout](engine::GameObject& root) { BuildTemplate(root, layout); });
    }
};
const TemplateRegistrations kTemplateRegistrations;

// The name has to match the key given to MakePanel and the one the controller looks up, since this
// popup is not in kTemplates.
const engine::PrefabRegistration kLootboxReward("Lootbox_Reward", &BuildLootboxReward);

const engine::PrefabRegistration kController(
    std::string(kPopupController), [](engine::GameObject& root) {
        Stretch(root);
        auto& controller = root.AddComponent<Ondravex::UI::Popup::OXPopupController>();
        BuildPersistent(root, "NotEnoughMoney", "Not_Enough_Money_Title",
                        "Not_Enough_Money_Message");
        BuildPersistent(root, "NotEnoughPearl", "Not_Enough_Pearl_Title",
                        "Not_Enough_Pearl_Message");
        BuildPersistent(root, "NotEnoughFuel", "Not_Enough_Fuel_Title", "Not_Enough_Fuel_Message");
        // Every child of the root is taken as a popup, so nothing but the notices may be added to
        // it before this loop.
        for (int i = 0; i < root.transform().childCount(); ++i)
            controller.Popups.emplace_back(
                root.transform().GetChild(i).gameObject().GetComponent<PopupMenu>());
        // Templates stay outside the controller's children; the list refers to the prefab's own
        // component. A key that finds no prefab is skipped.
        auto addTemplate = [&controller](std::string_view key) {
            if (engine::GameObject* popup = engine::Prefabs::Find(key))
                controller.Popups.emplace_back(popup->GetComponent<PopupMenu>());
        };
        // The notices come first, at 0 to 2. If every prefab is found, the six templates follow at
        // 3 to 8 and the lootbox reward at 9.
        for (const PopupLayout& layout : kTemplates) addTemplate(layout.key);
        addTemplate("Lootbox_Reward");
    });

const engine::PrefabRegistration kBackdrop(
    std::string(kDarkBackground), [](engine::GameObject& root) {
        Stretch(root);
        // The alpha of 0 makes the backdrop start fully transparent.
        root.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0);
        root.AddComponent<Ondravex::UI::Sample::OXDarkBackground>();
    });

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
