// The tutorial overlay, stretched over the canvas: a dark backdrop that
// keeps the pointer off everything else, the frame with a see-through
// button over it and a pointing hand beside it, and the message column with
// its continue button at the bottom of the screen. Hidden until a sequence
// uses it.

#include <string>

#include "engine/object/prefabs.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/highlight/highlight_ui.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

constexpr RectLayout kStretched{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

const engine::PrefabRegistration kOverlay(std::string(kHighlightUI), [](engine::GameObject& root) {
    Stretch(root);
    auto& overlay = root.AddComponent<Ondravex::UI::Highlight::HighlightUI>();

    engine::GameObject& menu = MakeRect(root, "Overlay", kStretched);
    overlay.Menu = &menu;
    MakeImage(menu, "Dark", kStretched, engine::Color(0, 0, 0, 0.7f));

    engine::Image& frame =
        MakeImage(menu, "Frame", {.sizeDelta = {200, 200}}, engine::Color(1, 0.85f, 0.2f, 0.6f));
    frame.raycastTarget = false;
    overlay.Highlighter = frame.rectTransform();
    engine::Image& cover =
        MakeImage(frame.gameObject(), "HighlightButton", kStretched, engine::Color(1, 1, 1, 0));
    overlay.HighlightButton = &cover.gameObject().AddComponent<engine::Button>();
    engine::Image& hand = MakeImage(
        frame.gameObject(), "Hand",
        {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {0, 1}, .sizeDelta = {110, 110}});
    hand.raycastTarget = false;
    overlay.HideableVisuals = {&hand.gameObject()};

    engine::GameObject& column = MakeRect(menu, "Message", kStretched);
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.SetPadding({.left = 120, .right = 120, .top = 80, .bottom = 80});
    group.SetSpacing(24);
    group.SetChildAlignment(engine::TextAnchor::LowerCenter);
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    overlay.MessageGroup = &group;
    engine::Text& message = MakeLabel(column, "MessageText", {.sizeDelta = {1400, 180}}, "", 44);
    message.color = engine::Color::white;
    overlay.MessageText = &message;
    overlay.ContinueButton =
        &MakeButton(column, "ContinueButton", {.sizeDelta = {360, 110}}, "Continue");
    menu.SetActive(false);
});

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
