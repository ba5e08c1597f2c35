// The radial wheel: a title over a ring of sectors that the wheel copies
// from its sector prefab as it needs them. It opens with the menu animation
// over a dark backdrop; only a sector (or code) closes it, so the wheel's
// own open flag always follows what is on screen.

#include <string>

#include "engine/object/prefabs.hpp"
#include "engine/ui/canvas_group.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/dark_background.hpp"
#include "ui/ox_menu.hpp"
#include "ui/wheel/ox_wheel_menu.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

constexpr float kWheelSize = 560;
constexpr float kIconSize = 110;

// The ring starts at its local bottom and runs clockwise, as the layout expects.
const engine::PrefabRegistration kSlot(std::string(kWheelMenuSlot), [](engine::GameObject& root) {
    Place(root, {.sizeDelta = {kWheelSize, kWheelSize}});
    auto& ring = root.AddComponent<engine::Image>();
    ring.color = engine::Color(0.08f, 0.1f, 0.14f, 0.85f);
    ring.raycastTarget = false;
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 0;
    ring.fillClockwise = true;

    engine::Image& icon = MakeImage(root, "Icon", {.sizeDelta = {kIconSize, kIconSize}});
    icon.preserveAspect = true;
    icon.gameObject().AddComponent<engine::Button>();
});

const engine::PrefabRegistration kWheel(std::string(kWheelMenu), [](engine::GameObject& root) {
    Place(root, {.sizeDelta = {kWheelSize, kWheelSize}});
    root.AddComponent<engine::CanvasGroup>().interactable = false;
    auto& menu = root.AddComponent<Ondravex::UI::Sample::OXMenu>();
    if (engine::GameObject* backdrop = engine::Prefabs::Find(kDarkBackground))
        menu.DarkBG = backdrop->GetComponent<Ondravex::UI::DarkBackground>();
    menu.ClickBGToClose = false;
    auto& wheel = root.AddComponent<Ondravex::UI::Wheel::OXWheelMenu>();
    wheel.SlotTemplate = engine::Prefabs::Find(kWheelMenuSlot);
    // Out on the ring, clear of its centre.
    wheel.IconRadius = kWheelSize * 0.35f;

    engine::GameObject& slots = MakeRect(root, "Slots", {.sizeDelta = {kWheelSize, kWheelSize}});
    wheel.SlotParent = &slots.transform();
    engine::Text& title = MakeLabel(root, "Title",
                                    {.anchorMin = {0.5f, 1},
                                     .anchorMax = {0.5f, 1},
                                     .pivot = {0.5f, 0},
                                     .anchoredPosition = {0, 30},
                                     .sizeDelta = {800, 80}},
                                    "", 48);
    title.richText = true;
    title.color = engine::Color::white;
    wheel.TitleText = &title;
    // Hidden until shown.
    root.SetActive(false);
});

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
