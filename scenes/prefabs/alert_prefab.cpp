// The toast: a panel at the top of the screen with an icon and a rich-text
// label, played by an animator with the bool "Showed" and the trigger
// "Scale". The pointer passes through it to whatever lies below.
//
// The animator moves the panel itself: while "Showed" it pops in (growing
// from 0.8 past its size and settling, as it fades in) and stays; "Scale"
// pulses it once, so a message replacing another is noticed; without
// "Showed" it shrinks back as it fades out and stays hidden.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.hpp"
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

using engine::AnimatedProperty;
using engine::AnimationClipCurve;
using engine::AnimationCurve;
using enum engine::AnimatorConditionMode;

// Shared by the Hidden clip, the first key of Show, the last key of Hide and the prefab's starting
// scale. They have to agree, or the panel would jump in size where one takes over from another.
constexpr float kHiddenScale = 0.8f;
// The pop-in and the fade-out.
constexpr float kTurnSeconds = 0.25f;
// Reached halfway through the pop-in, at 0.125 s; the scale then settles back to 1 by 0.25 s.
constexpr float kPopScale = 1.05f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseScale = 1.15f;

// The panel's alpha and its scale in the screen's plane follow the curves.
std::vector<AnimationClipCurve> Moves(const AnimationCurve& alpha, const AnimationCurve& scale) {
    // The Z scale has no curve, so it keeps the 1 the prefab gives it. The alpha is the canvas
    // group's, which fades the icon and the label along with the panel.
    return {{.property = AnimatedProperty::CanvasGroupAlpha, .curve = alpha},
            {.property = AnimatedProperty::LocalScaleX, .curve = scale},
            {.property = AnimatedProperty::LocalScaleY, .curve = scale}};
}

// Keys without slopes, so the panel eases through each one.
AnimationCurve Through(std::initializer_list<engine::Keyframe> keys) {
    // Flat slopes make the middle key the true peak, with no overshoot beyond it. In the pop-in,
    // from 0.8 to 1.05, the scale is 0.925 halfway between those two keys.
    return AnimationCurve(std::vector<engine::Keyframe>(keys));
}

// A clip already registered under the name wins and the given definition is dropped, so changed
// numbers take effect only where no such clip exists yet. Assets take ownership of a new clip; the
// caller gets a plain pointer.
engine::AnimationClip* ToastClip(const std::string& name, engine::AnimationClipDefinition clip) {
    if (auto* found = engine::Assets::Find<engine::AnimationClip>(name)) return found;
    return engine::Assets::Add(std::make_unique<engine::AnimationClip>(name, std::move(clip)));
}

// Finds the controller by name or builds it with its five clips on first need, so toasts made
// later share one state machine. The clips are chained by their end values: each timed one starts
// and ends on the values held by the resting states around it.
engine::AnimatorController* AlertAnimator() {
    if (auto* controller = engine::Assets::Find<engine::AnimatorController>(kAlertAnimator))
        return controller;
    // Constant curves hold a resting state at one value, and their clips loop because the panel
    // may stay hidden or shown for any length of time.
    const AnimationCurve hidden = AnimationCurve::Constant(0, 1, 0);
    const AnimationCurve shown = AnimationCurve::Constant(0, 1, 1);
    engine::AnimationClip* hiddenClip = ToastClip(
        "Alert_Hidden",
        {.loop = true, .curves = Moves(hidden, AnimationCurve::Constant(0, 1, kHiddenScale))});
    // The fade is linear while the scale peaks in the middle: at 0.125 s the panel is half opaque
    // and at 1.05, and at 0.25 s it is fully opaque at its normal size, as Shown holds it.
    engine::AnimationClip* showClip = ToastClip(
        "Alert_Show",
        {.length = kTurnSeconds,
         .curves = Moves(
             AnimationCurve::Linear(0, 0, kTurnSeconds, 1),
             Through({{0, kHiddenScale}, {kTurnSeconds / 2, kPopScale}, {kTurnSeconds, 1}}))});
    engine::AnimationClip* shownClip =
        ToastClip("Alert_Shown", {.loop = true, .curves = Moves(shown, shown)});
    // The alpha stays at 1, so a pulse changes the size alone: 1, then 1.15 at 0.125 s, then 1
    // again, which is where Shown carries on.
    engine::AnimationClip* pulseClip = ToastClip(
        "Alert_Pulse",
        {.length = kPulseSeconds,
         .curves = Moves(shown,
                         Through({{0, 1}, {kPulseSeconds / 2, kPulseScale}, {kPulseSeconds, 1}}))});
    // Runs from the values of Shown to those of Hidden without a pop: the scale falls straight
    // from 1 to 0.8 as the alpha falls to 0.
    engine::AnimationClip* hideClip = ToastClip(
        "Alert_Hide", {.length = kTurnSeconds,
                       .curves = Moves(AnimationCurve::Linear(0, 1, kTurnSeconds, 0),
                                       AnimationCurve::Linear(0, 1, kTurnSeconds, kHiddenScale))});
    // Each Transition belongs to the State above it, and each When or ExitTime to the Transition
    // above it, so the order of the chain is its meaning. Targets are named before their states
    // are declared, so the names must match exactly. An exit time of 1 means one full play of the
    // clip. Show, Shown and Pulse can all turn to Hide, and Hide can turn back to Show, so a
    // change of "Showed" need not wait for a clip to end. Only Shown tests "Scale", so a pulse
    // starts from there alone.
    return engine::Assets::Add(engine::AnimatorControllerBuilder(std::string(kAlertAnimator))
                                   .Bool("Showed")
                                   .Trigger("Scale")
                                   .Layer("Base Layer")
                                   .State("Hidden", hiddenClip)
                                   .Transition("Show")
                                   .When("Showed", If)
                                   .State("Show", showClip)
                                   .Transition("Hide")
                                   .When("Showed", IfNot)
                                   .Transition("Shown")
                                   .ExitTime(1)
                                   .State("Shown", shownClip)
                                   .Transition("Hide")
                                   .When("Showed", IfNot)
                                   .Transition("Pulse")
                                   .When("Scale", If)
                                   .State("Pulse", pulseClip)
                                   .Transition("Hide")
                                   .When("Showed", IfNot)
                                   .Transition("Shown")
                                   .ExitTime(1)
                                   .State("Hide", hideClip)
                                   .Transition("Show")
                                   .When("Showed", If)
                                   .Transition("Hidden")
                                   .ExitTime(1)
                                   .Build());
}

// Hangs from the middle of the screen's top edge, 40 units down. The pivot is on the panel's own
// top edge, so scaling leaves that edge in place: at 0.8 the 1000 by 120 panel measures 800 by 96
// and has drawn in from below and from both sides.
const engine::PrefabRegistration kAlert(std::string(kSingleAlert), [](engine::GameObject& root) {
    Place(root, {.anchorMin = {0.5f, 1},
                 .anchorMax = {0.5f, 1},
                 .pivot = {0.5f, 1},
                 .anchoredPosition = {0, -40},
                 .sizeDelta = {1000, 120}});
    // Hidden until its animator shows it.
    root.transform().SetLocalScale({kHiddenScale, kHiddenScale, 1});
    // Starts at the values of the Hidden state, so the panel does not flash up before the animator
    // first writes to it. The group's raycast setting covers the children too.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& panel = root.AddComponent<engine::Image>();
    panel.color = engine::Color(0.1f, 0.1f, 0.12f, 0.85f);
    panel.raycastTarget = false;
    // The clips name no child object, so the animator has to sit on the root, beside the canvas
    // group and the transform that its curves drive.
    auto& animator = root.AddComponent<engine::Animator>(AlertAnimator());
    auto& alert = root.AddComponent<Ondravex::UI::Alert::Controller::OXSingleAlert>();
    alert.Animator = &animator;

    // Spans 20 to 110 from the panel's left edge, with 15 units free above and below. It starts
    // inactive because it has no sprite yet.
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
    // Stretched with the panel: 1000 - 140 leaves a width of 860. With the pivot at the centre,
    // the shift of 50 puts the label from 120 to 980, which clears the icon's right edge at 110.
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
