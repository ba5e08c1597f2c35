/*
 * Builds the dialogue screen as a prefab and puts copies of it under a UI root. The prefab's
 * builder makes the runner first, then hangs the band with its texts, choices and buttons below it
 * and stores each part in the runner's fields. The parts that come and go start inactive, while
 * the runner's own object stays on. CreateDialogueUI copies the prefab and enters the runner in
 * the root's Menus, which has to happen before that root is activated.
 */
#include "scenes/prefabs/dialogue_prefabs.hpp"

#include <memory>
#include <string>

#include "dialogue/dialogue_ui.hpp"
#include "dialogue/ox_dialogue_settings.hpp"
#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "scenes/prefabs/ui_widgets.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

using Ondravex::Dialogue::DialogueManager;
using Ondravex::Dialogue::OXDialogueSettings;

// With its lower edge 40 units up, the band covers 40 to 360 from the bottom of the screen.
constexpr float kBandHeight = 320;
constexpr float kChoiceWidth = 720;
constexpr float kChoiceHeight = 90;

// Looked up by the base type, but made as OXDialogueSettings when nothing is registered under the
// name. Later runners find the same asset, so a change to it reaches them all.
Ondravex::Dialogue::DialogueSettings* Settings() {
    if (auto* settings =
            engine::Assets::Find<Ondravex::Dialogue::DialogueSettings>(kDialogueSettings))
        return settings;
    return engine::Assets::Add(
        std::make_unique<OXDialogueSettings>(std::string(kDialogueSettings)));
}

const engine::PrefabRegistration kRunner(std::string(kDialogueUI), [](engine::GameObject& root) {
    Stretch(root);
    auto& runner = root.AddComponent<DialogueUI>();
    runner.Settings = Settings();

    // The band; shown only while a show runs.
    engine::Image& band = MakeImage(root, "DialoguePanel",
                                    {.anchorMin = {0, 0},
                                     .anchorMax = {1, 0},
                                     .pivot = {0.5f, 0},
                                     .anchoredPosition = {0, 40},
                                     .sizeDelta = {-200, kBandHeight}},
                                    engine::Color(0.08f, 0.09f, 0.12f, 0.88f));
    // The texts, choices and buttons all hang below this object, so switching it off hides the
    // whole dialogue at once.
    engine::GameObject& panel = band.gameObject();
    runner.DialoguePanel = &panel;

    // Takes the strip from 24 to 80 units below the band's top edge; the line's text starts at 96.
    engine::Text& actor = MakeLabel(panel, "ActorText",
                                    {.anchorMin = {0, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0, 1},
                                     .anchoredPosition = {40, -24},
                                     .sizeDelta = {-80, 56}},
                                    "", 42, engine::TextAnchor::UpperLeft);
    actor.color = engine::Color(1.0f, 0.85f, 0.45f, 1.0f);
    runner.DialogueActorText = &actor;
    // Measured from the band's top left corner: 320 - 120 gives a height of 200, from 96 to 296.
    // The width stops 360 short of the right edge, and the corner buttons take the last 300 of
    // that, so text and buttons do not meet.
    engine::Text& line = MakeLabel(panel, "DialogueText",
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {1, 1},
                                    .pivot = {0, 1},
                                    .anchoredPosition = {40, -96},
                                    .sizeDelta = {-400, -120}},
                                   "", 36, engine::TextAnchor::UpperLeft);
    line.color = engine::Color::white;
    runner.DialogueText = &line;

    // Stands on the band's top right corner with a gap of 24 and grows upwards from there, so it
    // leaves the line below readable.
    engine::GameObject& choices = MakeRect(panel, "ChoicesPanel",
                                           {.anchorMin = {1, 1},
                                            .anchorMax = {1, 1},
                                            .pivot = {1, 0},
                                            .anchoredPosition = {0, 24},
                                            .sizeDelta = {kChoiceWidth, 5 * kChoiceHeight}});
    // Stacks the choices against the lower right, so a short list stays next to the band. Control
    // and expansion are off, so each button keeps its own 720 by 90; four of them with their gaps
    // take 4 * 90 + 3 * 16 = 408 units.
    auto& column = choices.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(16);
    column.SetChildAlignment(engine::TextAnchor::LowerRight);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    // The template: the runner copies it for every choice beyond the first.
    MakeButton(choices, "ChoiceButton", {.sizeDelta = {kChoiceWidth, kChoiceHeight}}, "")
        .gameObject()
        .SetActive(false);
    choices.SetActive(false);
    runner.ChoicesPanel = &choices;

    // Both buttons use this one rectangle and would cover each other if active together, so each
    // starts switched off.
    const RectLayout corner{.anchorMin = {1, 0},
                            .anchorMax = {1, 0},
                            .pivot = {1, 0},
                            .anchoredPosition = {-40, 30},
                            .sizeDelta = {260, 90}};
    engine::Button& skip = MakeButton(panel, "SkipButton", corner, ">>");
    // The cast gives the listener's target the same class that the method pointer names.
    skip.onClick.AddPersistentListener(static_cast<DialogueManager&>(runner),
                                       &DialogueManager::Skip);
    skip.gameObject().SetActive(false);
    runner.SkipButton = &skip;
    // Its label reads "Next" or "End", written by the runner.
    engine::Button& next = MakeButton(panel, "NextButton", corner, "");
    next.onClick.AddPersistentListener(static_cast<DialogueManager&>(runner),
                                       &DialogueManager::Next);
    next.gameObject().SetActive(false);
    runner.NextButton = &next;

    // The choices and both buttons have their own flags off as well, so activating the band alone
    // brings up just the texts.
    panel.SetActive(false);
});

}  // namespace

// Returns null when the prefab is not registered. The scene owns the copy, so the caller must not
// delete the returned runner.
DialogueManager* CreateDialogueUI(Ondravex::UI::MenuManager& root) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kDialogueUI);
    if (prefab == nullptr) return nullptr;
    // This only reports the wrong order; the copy is still made and returned.
    if (root.gameObject().activeInHierarchy())
        engine::Log::Error(
            "The dialogue runner joins a UI root that has started; it does not count as a menu",
            &root);
    engine::GameObject& copy = engine::Instantiate(*prefab, &root.transform());
    copy.name = std::string(kDialogueUI);
    // Found through its base class; the component on the copy is a DialogueUI.
    auto* runner = copy.GetComponent<DialogueManager>();
    root.Menus.emplace_back(runner);
    return runner;
}

}  // namespace Gorlanveil::UIPrefabs
