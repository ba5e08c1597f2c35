// The screen transitions: the "default" cover (a dark panel with a loading
// bar and label, faded as one group) and the controller that holds it, on a
// canvas of its own drawn over every scene's UI, since it outlives them.

#include <string>

#include "engine/object/prefabs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/transition/ox_transition_controller.hpp"
#include "ui/transition/ox_transition_screen.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

// The scene UI root's canvas is given no sortingOrder, so this value has to stay above whatever
// order a scene canvas uses, or menus would show through a running transition.
constexpr int kOverEveryScene = 1000;

const engine::PrefabRegistration kScreen(
    std::string(kDefaultTransitionScreen), [](engine::GameObject& root) {
        Stretch(root);
        auto& fade = root.AddComponent<engine::CanvasGroup>();
        // While covered, nothing behind can be pressed.
        fade.interactable = false;
        fade.blocksRaycasts = true;
        // The only graphic here left as a raycast target, since the track, fill and label turn
        // theirs off. The blocking group needs it: without a full-size target, presses would pass
        // through to the menus behind.
        root.AddComponent<engine::Image>().color = engine::Color(0.04f, 0.06f, 0.09f, 1.0f);
        auto& screen = root.AddComponent<Ondravex::UI::Transitions::OXTransitionScreen>();
        // The controller's Screens entry below repeats this key as a separate literal, so the two
        // have to be changed together.
        screen.Key = "default";
        screen.FadeGroup = &fade;
        screen.fadeInEase = Easing::SineOut;
        screen.fadeOutEase = Easing::SineIn;

        // The pivot stays at the default centre, so positions are centres above the bottom edge:
        // the bar spans 120 - 12 = 108 to 132, and the label below, centred at 180 and 70 high,
        // spans 145 to 215, leaving a gap of 13.
        engine::Image& track = MakeImage(root, "ProgressBar",
                                         {.anchorMin = {0.5f, 0},
                                          .anchorMax = {0.5f, 0},
                                          .anchoredPosition = {0, 120},
                                          .sizeDelta = {900, 24}},
                                         engine::Color(1, 1, 1, 0.15f));
        track.raycastTarget = false;
        engine::Image& fill =
            MakeImage(track.gameObject(), "Fill",
                      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                      engine::Color(0.95f, 0.78f, 0.3f, 1.0f));
        fill.raycastTarget = false;
        // Progress crops the image instead of resizing it, so the fill's rect can stay stretched
        // over the whole track.
        fill.type = engine::Image::Type::Filled;
        fill.fillMethod = engine::Image::FillMethod::Horizontal;
        fill.fillOrigin = 0;
        fill.SetFillAmount(0);
        // The fill is a child of the track, so hiding this root hides both.
        screen.ProgressBarRoot = &track.gameObject();
        screen.ProgressBar = &fill;

        engine::Text& label = MakeLabel(root, "Label",
                                        {.anchorMin = {0.5f, 0},
                                         .anchorMax = {0.5f, 0},
                                         .anchoredPosition = {0, 180},
                                         .sizeDelta = {900, 70}},
                                        "Loading . . .", 40);
        label.color = engine::Color::white;
        screen.Label = &label;
    });

const engine::PrefabRegistration kController(
    std::string(kTransitionController), [](engine::GameObject& root) {
        RectOf(root);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        canvas.SetReferenceResolution({1920, 1080});
        canvas.SetMatchWidthOrHeight(0.5f);
        canvas.sortingOrder = kOverEveryScene;
        auto& controller = root.AddComponent<Ondravex::UI::Transitions::OXTransitionController>();
        // The entry points at the component on the screen prefab itself, not on a copy. The lookup
        // asks for the base type and finds the OXTransitionScreen added above. If no such prefab
        // is found, the controller is still built, with no entry added to its Screens.
        if (engine::GameObject* screen = engine::Prefabs::Find(kDefaultTransitionScreen))
            controller.Screens.push_back(
                {.Key = "default",
                 .Screen = screen->GetComponent<Ondravex::UI::Transitions::TransitionScreen>()});
    });

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
