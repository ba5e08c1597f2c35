// The interaction hub over the whole canvas with its column of generated
// buttons at the lower right, the generated button (key slot and label), and
// the prompt button (key, icon and title). The hub and the prompt are
// authored inactive, so a scene can finish them before they start.

#include "scenes/prefabs/interaction_prefabs.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "player/interaction/interaction_settings.hpp"
#include "player/interaction/ox_interact_button.hpp"
#include "player/interaction/ox_interaction.hpp"
#include "scenes/prefabs/ui_widgets.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

using Ondravex::Interactable::InteractionSettings;
using Ondravex::Interactable::OXInteraction;

constexpr RectLayout kStretched{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
const engine::Color kKeyColor(0.95f, 0.95f, 0.95f, 1.0f);

const engine::PrefabRegistration kHub(std::string(kInteraction), [](engine::GameObject& root) {
    Stretch(root);
    auto& hub = root.AddComponent<OXInteraction>();
    // Without a settings record the hub keeps its component's defaults. The record goes in before
    // the template and parent are assigned, so those two assignments win over anything it writes
    // there.
    if (const InteractionSettings* settings = InteractionSettings::Default())
        settings->ApplyTo(hub);
    // The name is looked up when this builder runs, not when it is registered. kButton is defined
    // further down and registers later, so the hub must not be built before this file's
    // registrations are done.
    hub.ButtonTemplate = engine::Prefabs::Find(kInteractionButton);

    // Anchors and pivot all sit at the bottom right corner, so the offset leaves 60 units free to
    // the right and below, and the column extends left and up from there.
    engine::GameObject& column = MakeRect(root, "Buttons",
                                          {.anchorMin = {1, 0},
                                           .anchorMax = {1, 0},
                                           .pivot = {1, 0},
                                           .anchoredPosition = {-60, 60},
                                           .sizeDelta = {420, 800}});
    // With control and forced expansion off, the buttons keep their own 400 by 96 and stack from
    // the lower right. Seven fit the height of 800 (7 * 96 + 6 * 16 = 768); an eighth would need
    // 880.
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(16);
    layout.SetChildAlignment(engine::TextAnchor::LowerRight);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    hub.ButtonParent = &column.transform();
    root.SetActive(false);
});

const engine::PrefabRegistration kButton(
    std::string(kInteractionButton), [](engine::GameObject& root) {
        Place(root, {.sizeDelta = {400, 96}});
        root.AddComponent<engine::Image>().color = engine::Color(0.1f, 0.12f, 0.16f, 0.75f);
        root.AddComponent<engine::Button>();
        // Creation order sets the child indices listed beside kInteractionButton in the header:
        // slot before label, icon before key text. Moving a line or adding a child in between
        // breaks lookups by index.
        engine::GameObject& slot = MakeRect(root, "KeySlot",
                                            {.anchorMin = {0, 0.5f},
                                             .anchorMax = {0, 0.5f},
                                             .pivot = {0, 0.5f},
                                             .anchoredPosition = {12, 0},
                                             .sizeDelta = {72, 72}});
        MakeImage(slot, "Icon", kStretched).raycastTarget = false;
        engine::Text& key = MakeLabel(slot, "Key", kStretched, "", 32);
        key.color = kKeyColor;
        // The icon and the key text fill the same slot, so one of them has to start switched off.
        key.gameObject().SetActive(false);
        // The width is 400 - 120 = 280. With a centred pivot the label runs from 108 to 388, clear
        // of the slot, which ends at 12 + 72 = 84.
        engine::Text& label = MakeLabel(root, "Label",
                                        {.anchorMin = {0, 0},
                                         .anchorMax = {1, 1},
                                         .anchoredPosition = {48, 0},
                                         .sizeDelta = {-120, 0}},
                                        "", 34, engine::TextAnchor::MiddleLeft);
        label.color = kKeyColor;
    });

const engine::PrefabRegistration kPrompt(std::string(kInteractButton),
                                         [](engine::GameObject& root) {
                                             Place(root, {.sizeDelta = {360, 110}});
                                             root.AddComponent<engine::Image>().color =
                                                 engine::Color(0.1f, 0.12f, 0.16f, 0.75f);
                                             root.AddComponent<OXInteractButton>();
                                             const RectLayout keyArea{.anchorMin = {0, 0.5f},
                                                                      .anchorMax = {0, 0.5f},
                                                                      .pivot = {0, 0.5f},
                                                                      .anchoredPosition = {14, 0},
                                                                      .sizeDelta = {80, 80}};
                                             // Key, icon and title are direct children here and
                                             // their order is again the index contract. Key and
                                             // icon share one area and both start active.
                                             MakeLabel(root, "Key", keyArea, "F", 34).color =
                                                 kKeyColor;
                                             MakeImage(root, "Icon", keyArea).raycastTarget = false;
                                             // The width is 360 - 130 = 230. With a centred pivot
                                             // the title runs from 117 to 347, past the key area's
                                             // end at 14 + 80 = 94.
                                             MakeLabel(root, "Title",
                                                       {.anchorMin = {0, 0},
                                                        .anchorMax = {1, 1},
                                                        .anchoredPosition = {52, 0},
                                                        .sizeDelta = {-130, 0}},
                                                       "", 34, engine::TextAnchor::MiddleLeft)
                                                 .color = kKeyColor;
                                             root.SetActive(false);
                                         });

}  // namespace

// A missing prefab returns null before anything is created. The component is looked up by its base
// type on the copy's root, so the prefab must keep its OXInteraction there and not on a child.
Ondravex::Interactable::Interaction* CreateInteraction(engine::Transform& uiRoot) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kInteraction);
    if (prefab == nullptr) return nullptr;
    engine::GameObject& hub = engine::Instantiate(*prefab, &uiRoot);
    hub.name = "Interaction";
    return hub.GetComponent<Ondravex::Interactable::Interaction>();
}

InteractButton* CreateInteractButton(engine::Transform& parent) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kInteractButton);
    if (prefab == nullptr) return nullptr;
    return engine::Instantiate(*prefab, &parent).GetComponent<InteractButton>();
}

}  // namespace Gorlanveil::UIPrefabs
