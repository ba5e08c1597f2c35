// The on-screen controls: a move joystick at the lower left, a touch-drag
// look stick over the right half, and sprint, jump and view buttons at the
// lower right, each wired to the control menu's setters as the editor would.

#include <string>

#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "player/player_control_menu.hpp"
#include "player/ui_virtual_button.hpp"
#include "player/ui_virtual_joystick.hpp"
#include "player/uniform_mobile_input.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/menu_manager.hpp"

namespace Gorlanveil::PlayerPrefabs {

namespace {

using Ondravex::PlayerController::UI::OXPlayerControlMenu;
using Ondravex::PlayerController::UI::OXUIVirtualButton;
using Ondravex::PlayerController::UI::OXUIVirtualJoystick;
using Ondravex::PlayerController::UI::PlayerControlMenu;
using Ondravex::PlayerController::UI::UIVirtualButton;
using Ondravex::PlayerController::UI::UIVirtualJoystick;
using UIPrefabs::MakeImage;
using UIPrefabs::RectLayout;

constexpr engine::Color kControlColour{1, 1, 1, 0.35f};
// The move stick's head reaches 0.7 of its 240-unit body; full tilt there.
constexpr float kMoveBodySize = 240;
constexpr float kMoveReach = kMoveBodySize * 0.7f;

// The clear image is the touch area and carries the stick component. A plain drag area stops
// there; a joystick also gets a body and head, which ignore raycasts so that touches on them still
// reach the area.
UIVirtualJoystick& MakeStick(engine::GameObject& parent, std::string name, const RectLayout& layout,
                             bool asJoystick) {
    engine::Image& area = MakeImage(parent, std::move(name), layout, engine::Color::clear);
    auto& stick = area.gameObject().AddComponent<OXUIVirtualJoystick>();
    stick.AsJoystick = asJoystick;
    if (asJoystick) {
        engine::Image& body =
            MakeImage(area.gameObject(), "Body", {.sizeDelta = {kMoveBodySize, kMoveBodySize}},
                      kControlColour);
        body.raycastTarget = false;
        engine::Image& head =
            MakeImage(body.gameObject(), "Head", {.sizeDelta = {100, 100}}, kControlColour);
        head.raycastTarget = false;
        body.gameObject().SetActive(false);
        stick.JoystickBody = body.rectTransform();
        stick.JoystickHead = head.rectTransform();
        // The reach is 240 * 0.7 = 168 units, so an offset of 168 scales to 1 and one of 42 to
        // 0.25. Resizing the body keeps full tilt at the same share of it.
        stick.joystickMultiplier = 1 / kMoveReach;
        stick.invertYOutputValue = false;
    }
    return stick;
}

// Image and button share one object, so the visible shape is also what a press hits. The caller
// picks which of the button's events to wire.
UIVirtualButton& MakeControlButton(engine::GameObject& parent, std::string name,
                                   const RectLayout& layout) {
    engine::Image& image = MakeImage(parent, std::move(name), layout, kControlColour);
    return image.gameObject().AddComponent<OXUIVirtualButton>();
}

const engine::PrefabRegistration kControls(
    std::string(kPlayerControls), [](engine::GameObject& root) {
        UIPrefabs::Stretch(root);
        root.AddComponent<UniformMobileInput>();
        // The menu has to exist before the widgets are made, since each of them binds a listener
        // to it.
        PlayerControlMenu& menu = root.AddComponent<OXPlayerControlMenu>();

        // The anchors give the move area the left 40% and the lower 60% of the canvas, 768 by 648
        // at 1920 by 1080. The look area starts at 50% of the width, so the two never overlap.
        UIVirtualJoystick& move = MakeStick(
            root, "MoveJoystick",
            {.anchorMin = {0, 0}, .anchorMax = {0.4f, 0.6f}, .pivot = {0, 0}, .sizeDelta = {0, 0}},
            true);
        move.joystickOutputEvent.AddPersistentListener(menu, &PlayerControlMenu::VirtualMoveInput);
        menu.MoveJoystick = &move.gameObject();

        UIVirtualJoystick& look = MakeStick(
            root, "LookJoystick",
            {.anchorMin = {0.5f, 0.3f}, .anchorMax = {1, 1}, .pivot = {0, 0}, .sizeDelta = {0, 0}},
            false);
        look.joystickOutputEvent.AddPersistentListener(menu, &PlayerControlMenu::VirtualLookInput);
        menu.LookJoystick = &look.gameObject();

        // Each button hangs by its own bottom right corner. Jump covers 60 to 220 from the right
        // edge and sprint 240 to 380, a gap of 20; the view button starts at a height of 240,
        // again 20 above jump.
        const RectLayout corner{.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}};
        UIVirtualButton& jump = MakeControlButton(
            root, "JumpButton",
            {corner.anchorMin, corner.anchorMax, corner.pivot, {-60, 60}, {160, 160}});
        jump.buttonStateOutputEvent.AddPersistentListener(menu,
                                                          &PlayerControlMenu::VirtualJumpInput);
        menu.JumpButton = &jump.gameObject();

        UIVirtualButton& sprint = MakeControlButton(
            root, "SprintButton",
            {corner.anchorMin, corner.anchorMax, corner.pivot, {-240, 60}, {140, 140}});
        sprint.buttonStateOutputEvent.AddPersistentListener(menu,
                                                            &PlayerControlMenu::VirtualSprintInput);
        menu.SprintButton = &sprint.gameObject();

        // At a canvas height of 1080 the look area begins at 324 and this button reaches 360, so
        // they overlap. It is created after the look stick and so comes later among the siblings;
        // keep that order.
        UIVirtualButton& view = MakeControlButton(
            root, "SwitchPOVButton",
            {corner.anchorMin, corner.anchorMax, corner.pivot, {-60, 240}, {120, 120}});
        // Switching the view is a single act, so it takes the click event, while jump and sprint
        // follow the button's state.
        view.buttonClickOutputEvent.AddPersistentListener(
            menu, &PlayerControlMenu::VirtualChangePOVInput);
        menu.SwitchPOVButton = &view.gameObject();
    });

}  // namespace

// The menu component is fetched from the copy's root by its base type, so it must stay on the
// prefab's root. A missing prefab gives null with nothing created.
Ondravex::PlayerController::UI::PlayerControlMenu* CreateControls(Ondravex::UI::MenuManager& root) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kPlayerControls);
    if (prefab == nullptr) return nullptr;
    engine::GameObject& controls = engine::Instantiate(*prefab, &root.transform());
    controls.name = std::string(kPlayerControls);
    return controls.GetComponent<PlayerControlMenu>();
}

}  // namespace Gorlanveil::PlayerPrefabs
