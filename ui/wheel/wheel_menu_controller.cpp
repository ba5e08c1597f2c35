/*
 * Opens the wheel by reusing the sectors under the slot parent, adding copies only when the
 * options outnumber them, and hiding those left over. The active flag of each sector is the state
 * its parts share: the pop-in and the layout work on active sectors only, so Show sets the flags
 * before it starts either. A tap runs the option's callback and then Close, which leaves the
 * sectors in place for the next Show.
 */
#include "ui/wheel/wheel_menu_controller.hpp"

#include <algorithm>

#include "core/ease.hpp"
#include "engine/log/log.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::UI::Wheel {

namespace {

constexpr float kFullTurn = 360.0f;
// Seconds between the starts of two pops at speed 1; speed 2 halves it to 0.05.
constexpr float kPopGap = 0.1f;
// Progress per second of one pop at speed 1. A pop takes 1 / 3 s, longer than the gap, so
// neighbouring pops overlap.
constexpr float kPopRate = 3.0f;

void SetInteractable(const engine::GameObject& wheel, bool interactable) {
    if (auto* group = wheel.GetComponent<engine::CanvasGroup>()) group->interactable = interactable;
}

}  // namespace

void WheelMenuController::Show(const std::string& title, std::span<const WheelMenuOption> options) {
    Show(title, std::vector<WheelMenuOption>(options.begin(), options.end()));
}

void WheelMenuController::Show(const std::string& title,
                               const std::vector<WheelMenuOption>& options) {
    Active = true;
    MenuManager::OnMenuShowed();
    // Close switches this off, so each opening has to switch it on again.
    SetInteractable(gameObject(), true);
    // Through the menu, so a close still running is called off.
    if (Menu* menu = GetComponent<Menu>()) menu->Show();
    else gameObject().SetActive(true);
    if (engine::Text* label = TitleText.Get()) label->text = title;

    if (engine::Transform* slots = SlotParent.Get()) {
        const int count = static_cast<int>(options.size());
        const engine::GameObject* slotTemplate = SlotTemplate.Get();
        if (slots->childCount() < count && slotTemplate == nullptr)
            engine::Log::Error(
                "Wheel menu has no sector template (SlotTemplate) to add sectors from", this);
        // Copies start hidden and the loop below shows those in use. With 3 sectors and 5 options
        // two are added; a later Show with 3 options hides those two again. Without a template,
        // options beyond the existing sectors are not shown.
        while (slotTemplate != nullptr && slots->childCount() < count)
            engine::Instantiate(*slotTemplate, slots).SetActive(false);
        for (int i = 0; i < slots->childCount(); ++i) {
            engine::Transform& sector = slots->GetChild(i);
            const bool used = i < count;
            if (used) Bind(sector, options[static_cast<std::size_t>(i)]);
            sector.gameObject().SetActive(used);
        }
    } else {
        engine::Log::Error("Wheel menu has no sector parent (SlotParent); only its title shows",
                           this);
    }

    // A show over a running pop-in starts the pops again rather than racing them.
    StopAllRoutines();
    if (ShowAnimation) {
        StartRoutine(IShowAnim());
    } else if (engine::Transform* slots = SlotParent.Get()) {
        // A pop-in stopped just above can leave sectors at zero or partial size, so full size is
        // set outright.
        for (engine::Transform* sector : GetActiveSlots(*slots))
            sector->SetLocalScale(engine::Vector3::one);
    }
    // Comes after the active flags are final, because the angle of every sector depends on how
    // many are active.
    UpdateLayout();
}

void WheelMenuController::Bind(engine::Transform& sector, const WheelMenuOption& option) {
    if (sector.childCount() == 0) {
        engine::Log::Error("Wheel menu sector \"" + sector.gameObject().name +
                               "\" has no icon child to show its option",
                           this);
        // Show still activates this sector, so it keeps its place in the ring without an icon.
        return;
    }
    const engine::GameObject& icon = sector.GetChild(0).gameObject();
    if (auto* button = icon.GetComponent<engine::Button>()) {
        // Only the option shown now may answer a tap.
        button->onClick.RemoveAllListeners();
        // The callback is copied into the listener, since the caller's option list may be gone by
        // the time of the tap.
        button->onClick.AddListener(*this, [this, onClick = option.OnClick] {
            if (onClick) onClick();
            Close();
        });
    }
    if (auto* image = icon.GetComponent<engine::Image>()) image->sprite = option.Icon;
}

void WheelMenuController::Close() {
    Active = false;
    MenuManager::OnMenuClosed();
    // Taps are cut off at once, as the sectors may stay on screen while the menu closes.
    SetInteractable(gameObject(), false);
    // A hidden wheel has no animation to run; its end would fire at the next opening.
    Menu* menu = GetComponent<Menu>();
    if (menu != nullptr && gameObject().activeInHierarchy())
        menu->Close();
    else
        gameObject().SetActive(false);
}

// Shrinks all active sectors first, so those still waiting for their turn don't show at full size.
// With six sectors at speed 1 the last pop starts after about 0.5 s. ShowAnimationSpeed must be
// above zero, as the gap is divided by it.
engine::Routine WheelMenuController::IShowAnim() {
    if (engine::Transform* slots = SlotParent.Get())
        for (engine::Transform* sector : GetActiveSlots(*slots))
            sector->SetLocalScale(engine::Vector3::zero);
    for (int i = 0;; ++i) {
        // Looked up again on each pass, because the parent may have been destroyed during the
        // wait.
        engine::Transform* slots = SlotParent.Get();
        if (slots == nullptr || i >= slots->childCount()) break;
        engine::Transform& sector = slots->GetChild(i);
        // Hidden sectors are passed over without a wait, so they leave no pause in the sequence.
        if (!sector.gameObject().activeSelf()) continue;
        StartRoutine(IScaleSlot(engine::Ref<engine::Transform>(&sector)));
        co_await engine::WaitForSeconds(kPopGap / ShowAnimationSpeed);
    }
}

engine::Routine WheelMenuController::IScaleSlot(engine::Ref<engine::Transform> sector) {
    if (engine::Transform* live = sector.Get()) live->SetLocalScale(engine::Vector3::zero);
    float t = 0;
    while (t < 1) {
        // The cap makes the last step land on exactly 1, which ends the loop. At speed 1 and 0.02
        // s a frame, t grows by 0.06 and gets there in 17 steps.
        t = std::min(1.0f, t + engine::Time::deltaTime() * ShowAnimationSpeed * kPopRate);
        engine::Transform* live = sector.Get();
        if (live == nullptr) co_return;
        // The last size is set to 1 directly, so no rounding from the easing stays in the final
        // scale.
        const float size = t < 1 ? Ease::BackOut(t) : 1.0f;
        live->SetLocalScale(engine::Vector3(size, size, size));
        co_await engine::NextFrame();
    }
}

void WheelMenuController::UpdateLayout() {
    engine::Transform* slots = SlotParent.Get();
    if (slots == nullptr) return;
    const std::vector<engine::Transform*> sectors = GetActiveSlots(*slots);
    // Also keeps the division below from running with a count of zero.
    if (sectors.empty()) return;
    const float angle = kFullTurn / static_cast<float>(sectors.size());
    // A lone sector is the whole ring, with no gap to leave.
    const bool ring = sectors.size() == 1;
    // Four sectors with a Spacing of 3 get 90 degrees each, of which 87 are filled and 3 stay
    // empty.
    const float fillAngle = ring ? kFullTurn : angle - Spacing;
    const float halfGap = ring ? 0.0f : Spacing / 2;
    const engine::Vector3 centre = transform().position();
    // Points from the centre to the middle of the filled arc, which starts at the local bottom and
    // runs clockwise. For four sectors the turn is 1.5 - 45 = -43.5 degrees, half of the 87
    // filled.
    const engine::Vector3 iconOffset =
        -IconRadius * (engine::Quaternion::Euler(0, 0, halfGap - angle / 2) * engine::Vector3::up);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        engine::Transform& sector = *sectors[i];
        // A turn of 180 brings the local bottom, where the fill starts, to the top. Four sectors
        // get 180, 90, 0 and -90, so they start at the top, right, bottom and left, clockwise.
        sector.SetRotation(engine::Quaternion::Euler(0, 0, 180 - angle * static_cast<float>(i)));
        sector.SetPosition(centre);
        if (auto* ringImage = sector.gameObject().GetComponent<engine::Image>())
            ringImage->SetFillAmount(fillAngle / kFullTurn);
        if (sector.childCount() == 0) continue;
        engine::Transform& icon = sector.GetChild(0);
        // The offset is local, so one value serves all sectors: the sector's own turn carries the
        // icon round.
        icon.SetLocalPosition(iconOffset);
        // Icons stay upright however their sector is turned.
        icon.SetRotation(engine::Quaternion::identity);
    }
}

// The pointers are plain ones, good only while the children exist, so callers use the list at once
// and don't keep it.
std::vector<engine::Transform*> WheelMenuController::GetActiveSlots(const engine::Transform& root) {
    std::vector<engine::Transform*> active;
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::Transform& child = root.GetChild(i); child.gameObject().activeSelf())
            active.push_back(&child);
    return active;
}

}  // namespace Ondravex::UI::Wheel
