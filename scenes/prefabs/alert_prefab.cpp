// The toast: a panel at the top of the screen with an icon and a rich-text
// label, played by an animator with the bool "Showed" and the trigger
// "Scale". The pointer passes through it to whatever lies below.

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/canvas_group.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/alert/ox_single_alert.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

engine::AnimatorController* AlertAnimator() {
    if (auto* controller = engine::Assets::Find<engine::AnimatorController>(kAlertAnimator))
        return controller;
    return engine::Assets::Add(engine::AnimatorControllerBuilder(std::string(kAlertAnimator))
                                   .Bool("Showed")
                                   .Trigger("Scale")
                                   .Layer("Base Layer")
                                   .State("Hidden", 0.25f)
                                   .State("Shown", 0.25f)
                                   .State("Scale", 0.2f)
                                   .Build());
}

const engine::PrefabRegistration kAlert(std::string(kSingleAlert), [](engine::GameObject& root) {
    Place(root, {.anchorMin = {0.5f, 1},
                 .anchorMax = {0.5f, 1},
                 .pivot = {0.5f, 1},
                 .anchoredPosition = {0, -40},
                 .sizeDelta = {1000, 120}});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& panel = root.AddComponent<engine::Image>();
    panel.color = engine::Color(0.1f, 0.1f, 0.12f, 0.85f);
    panel.raycastTarget = false;
    auto& animator = root.AddComponent<engine::Animator>(AlertAnimator());
    auto& alert = root.AddComponent<Ondravex::UI::Alert::Controller::OXSingleAlert>();
    alert.Animator = &animator;

    engine::Image& icon = MakeImage(root, "Icon",
                                    {.anchorMin = {0, 0.5f},
                                     .anchorMax = {0, 0.5f},
                                     .pivot = {0, 0.5f},
                                     .anchoredPosition = {20, 0},
                                     .sizeDelta = {90, 90}});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.gameObject().SetActive(false);
    alert.Icon = &icon;
    engine::Text& text = MakeLabel(root, "Text",
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {1, 1},
                                    .anchoredPosition = {50, 0},
                                    .sizeDelta = {-140, -20}},
                                   "", 36);
    text.richText = true;
    text.color = engine::Color::white;
    alert.Text = &text;
});

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
