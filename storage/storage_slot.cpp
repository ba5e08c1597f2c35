/*
 * Shows one slot's stack as an icon and a count, and turns a press on it into a click, a drag onto
 * another slot or a drop into the world. OnPointerDown notes the press and Update carries it on: a
 * long enough hold starts the drag, HoverStep previews the outcome frame by frame, and Release
 * applies it to the item records. Until then a drag changes visuals alone, so it can be abandoned
 * without moving items. Icons and labels lent to the drag layer, this view's and the target's,
 * must come home through PutBack.
 */
#include "storage/storage_slot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/sequence.hpp"
#include "engine/input/input.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "storage/storage.hpp"
#include "storage/storage_settings.hpp"

namespace Ondravex::Storage {

namespace {

// An animation lasts 0.2 s.
constexpr float kDragAnimSpeed = 5.0f;
// The part of its remaining way a preview icon glides in a frame, per second.
constexpr float kGlideSpeed = 20.0f;
// Compared with a squared distance, so it allows about 0.00001 units of movement: in effect the
// pointer must stand still.
constexpr float kStillPointer = 1e-10f;
constexpr float kClickShakeSeconds = 0.2f;
constexpr float kClickSwell = 0.25f;

// Kept between raycasts, so a drag's per-frame raycast allocates nothing once warm.
std::vector<engine::RaycastResult>& Hits() {
    // One list shared by all views; its contents hold only until the next raycast.
    static std::vector<engine::RaycastResult> hits;
    return hits;
}

engine::Vector3 PointerPoint() {
    return engine::Vector3(engine::EventSystem::pointer().position, 0.0f);
}

void SetActive(engine::Transform* part, bool active) {
    if (part != nullptr) part->gameObject().SetActive(active);
}

// The text is looked up under the icon, where StartDrag and HoverStep hang the count label.
void SetMaskable(engine::Transform* icon, bool maskable) {
    if (icon == nullptr) return;
    if (auto* graphic = icon->GetComponent<engine::Graphic>()) graphic->maskable = maskable;
    if (auto* label = icon->GetComponentInChildren<engine::Text>(true)) label->maskable = maskable;
}

// Reads slot.Item unchecked, so callers test for an empty slot first. A stack above its limit
// counts as full too.
bool Full(const ItemInfo& slot) {
    return slot.Count >= slot.Item->MaxStack;
}

}  // namespace

// The press and drag state, the cached parts and the running animations are left out, so a copy
// starts idle and finds its own icon and label through FindParts.
StorageSlot::StorageSlot(const StorageSlot& other)
    : Behaviour(other),
      storage(other.storage),
      Draggable(other.Draggable),
      CanReceiveItem(other.CanReceiveItem),
      CanDropItem(other.CanDropItem),
      DragParent(other.DragParent),
      OnClickEvent(other.OnClickEvent),
      OnDragStart(other.OnDragStart),
      OnDragEnd(other.OnDragEnd),
      OnDropItemEvent(other.OnDropItemEvent),
      OnItemSwitch(other.OnItemSwitch),
      OnVisualUpdated(other.OnVisualUpdated),
      HideItem(other.HideItem),
      Item(other.Item),
      index(other.index) {}

void StorageSlot::Awake() {
    FindParts();
    dragAnims.reserve(4);
}

// Relies on child order: the first child is the icon, the second the count label, which is also
// the order PutBack restores. The label's resting position is remembered here, because hanging it
// under another parent changes its local position.
void StorageSlot::FindParts() {
    engine::Transform& self = transform();
    child = self.childCount() > 0 ? &self.GetChild(0) : nullptr;
    countText = self.childCount() > 1 ? self.GetChild(1).GetComponent<engine::Text>() : nullptr;
    if (const engine::Text* label = countText.Get())
        countTextOffset = label->transform().localPosition();
}

engine::Text* StorageSlot::CountText() const {
    return countText.Get();
}

void StorageSlot::SetIndex(int newIndex) {
    index = newIndex;
}

// A hidden slot answers empty even when its record holds a stack, so it shows nothing and cannot
// be pressed.
bool StorageSlot::IsEmpty() const {
    return HideItem || ItemInfoExtension::IsEmpty(Item);
}

void StorageSlot::UpdateVisual() {
    // Covers a refresh before Awake has run, or after it found no icon.
    if (!child) FindParts();
    const bool shown = !IsEmpty();
    engine::Transform* icon = IconOf();
    if (icon != nullptr) {
        if (auto* image = icon->GetComponent<engine::Image>())
            image->sprite = shown ? Item->Item->Icon : nullptr;
        SetActive(icon, shown);
    }
    if (engine::Text* label = CountText()) {
        const ::Ondravex::Storage::Storage* owner = storage.Get();
        const bool showCount = shown && owner != nullptr && owner->ShowItemCountText(Item.get());
        label->gameObject().SetActive(showCount);
        if (owner != nullptr && Item) label->text = owner->GetItemCountText(*Item);
        label->transform().SetLocalPosition(countTextOffset);
    }
    OnVisualUpdated.Invoke();
}

void StorageSlot::OnPointerDown(engine::PointerEventData& eventData) {
    pointerDownTime = engine::Time::realtimeSinceStartup();
    // An empty slot never sets holdingMouse, so Update neither drags it nor checks for its
    // release.
    if (IsEmpty()) return;
    dragTargetSlot = nullptr;
    holdingMouse = true;
    dragging = false;
    clickPos = eventData.position;
}

void StorageSlot::Update() {
    // Runs without a press as well, so glides begun during a drag can finish after it.
    StepDragAnims(engine::Time::deltaTime());
    if (!holdingMouse) return;
    if (dragging) {
        HoverStep();
    } else if (Draggable) {
        const float held = engine::Time::realtimeSinceStartup() - pointerDownTime;
        const engine::Vector2 moved = engine::EventSystem::pointer().position - clickPos;
        // Only the present distance from the press point counts, so a pointer that wandered off
        // and came back can still start the drag.
        if (held >= ::Ondravex::Storage::Storage::DragItemThreshold &&
            moved.SqrMagnitude() < kStillPointer && StorageSettings::Active().DragItems)
            StartDrag();
    }
    // Checked last, so a release acts on the target HoverStep found in this same frame.
    ReleaseCheck();
}

void StorageSlot::OnDisable() {
    // A panel closed under a press must not leave the icon on the drag layer,
    // nor another view's icon half way.
    for (const DragAnim& anim : dragAnims) {
        if (engine::Transform* icon = anim.Icon.Get()) {
            icon->SetPosition(anim.TargetPos);
            SetMaskable(icon, true);
        }
    }
    dragAnims.clear();
    if (!holdingMouse) return;
    // Kept because the flag is cleared before OnDragEnd runs. The drag ends here without touching
    // any item record.
    const bool wasDragging = dragging;
    if (StorageSlot* target = dragTargetSlot.Get()) {
        target->ReturnParts();
        target->UpdateVisual();
    }
    holdingMouse = false;
    dragging = false;
    dragTargetSlot = nullptr;
    ReturnParts();
    UpdateVisual();
    if (wasDragging) OnDragEnd.Invoke();
}

// --- animations ------------------------------------------------------------------

void StorageSlot::StepDragAnims(float deltaTime) {
    for (std::size_t i = 0; i < dragAnims.size();) {
        DragAnim& anim = dragAnims[i];
        engine::Transform* icon = anim.Icon.Get();
        if (icon == nullptr) {
            // The next entry moves into position i, so i stays as it is.
            dragAnims.erase(dragAnims.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Time runs from 0 to 1: a frame of 0.02 s adds 0.1. The cosine turns that into a soft
        // start and stop, with 0.25 giving about 0.15, 0.5 giving 0.5 and 1 giving 1.
        anim.Time += deltaTime * kDragAnimSpeed;
        // Unmasked while it moves, so a mask above it cannot clip it between two slots.
        SetMaskable(icon, false);
        const float eased = std::clamp(
            -(std::cos(std::numbers::pi_v<float> * anim.Time) - 1.0f) / 2.0f, 0.0f, 1.0f);
        icon->SetPosition(anim.StartPos + (anim.TargetPos - anim.StartPos) * eased);
        if (anim.Time < 1.0f) {
            ++i;
            continue;
        }
        // A frame can carry Time past 1, where the cosine turns back: 1.1 gives about 0.98. The
        // exact end position is therefore set here.
        icon->SetPosition(anim.TargetPos);
        SetMaskable(icon, true);
        dragAnims.erase(dragAnims.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void StorageSlot::AddDragAnim(engine::Transform& icon, engine::Vector3 position) {
    if (!StorageSettings::Active().AnimateDragAndDrop) {
        icon.SetPosition(position);
        return;
    }
    // An icon has at most one entry, or two animations would pull it apart. A repeated request
    // restarts the glide from where the icon is now.
    for (DragAnim& anim : dragAnims) {
        if (anim.Icon.Get() != &icon) continue;
        anim.StartPos = icon.position();
        anim.TargetPos = position;
        anim.Time = 0.0f;
        return;
    }
    dragAnims.push_back({.Icon = &icon, .TargetPos = position, .StartPos = icon.position()});
}

void StorageSlot::ClickShake() {
    // A click during a running shake starts no second one; the finishing callback clears
    // ClickSequence and lets the next click in.
    if (!StorageSettings::Active().AnimateClick || ClickSequence) return;
    ClickSequence = Sequence::Start(
        *this, kClickShakeSeconds,
        [this](float t) {
            // The scale starts and ends at 1, so nothing has to be restored: t = 0.5 gives 1 +
            // 0.25 * 0.5 * 1 = 1.125.
            const float size = 1.0f + kClickSwell * t * std::sin(std::numbers::pi_v<float> * t);
            transform().SetLocalScale(engine::Vector3(size, size, size));
        },
        [this] { ClickSequence.reset(); });
}

// --- dragging ----------------------------------------------------------------------

void StorageSlot::StartDrag() {
    dragging = true;
    SetMasked(false);
    OnDragStart.Invoke();
    engine::Transform* icon = IconOf();
    if (icon == nullptr) return;
    // The icon keeps its place on screen while it changes parent. The label then goes under the
    // icon, so moving the icon moves both.
    if (engine::Transform* layer = DragParent.Get()) icon->SetParent(layer, true);
    if (engine::Text* label = CountText()) label->transform().SetParent(icon, true);
}

// Reaches the label by its own reference, so it works wherever the label hangs, unlike
// SetMaskable.
void StorageSlot::SetMasked(bool masked) {
    if (engine::Transform* icon = IconOf())
        if (auto* graphic = icon->GetComponent<engine::Graphic>()) graphic->maskable = masked;
    if (engine::Text* label = CountText()) label->maskable = masked;
}

// Skips nothing, unlike HitUnderPointer, so a dragged icon under the pointer can be the answer.
engine::GameObject* StorageSlot::UIRaycast(const engine::PointerEventData& pointer) {
    std::vector<engine::RaycastResult>& hits = Hits();
    engine::EventSystem::RaycastAll(pointer.position, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

engine::GameObject* StorageSlot::HitUnderPointer() const {
    std::vector<engine::RaycastResult>& hits = Hits();
    engine::EventSystem::RaycastAll(engine::EventSystem::pointer().position, hits);
    const engine::Transform* layer = DragParent.Get();
    const engine::Transform* icon = IconOf();
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* object = hit.gameObject.Get();
        if (object == nullptr) continue;
        // What is being dragged or previewed lies on the pointer; what is under it counts.
        const engine::Transform& at = object->transform();
        if (layer != nullptr && at.IsChildOf(*layer)) continue;
        // Matters when no DragParent is set and the dragged icon stays under its own slot.
        if (icon != nullptr && at.IsChildOf(*icon)) continue;
        return object;
    }
    return nullptr;
}

void StorageSlot::GlideToward(engine::Transform& icon, engine::Vector3 point) const {
    // At 0.02 s a frame the icon covers 0.4 of what remains: 100 units become 60, then 36. Frames
    // longer than 0.05 s are capped at 1, so it lands on the point and does not overshoot.
    const float fraction = std::min(1.0f, kGlideSpeed * engine::Time::deltaTime());
    const engine::Vector3 at = icon.position();
    icon.SetPosition(at + (point - at) * fraction);
}

// Writes the plain number for previews, where the count shown may differ from the record's. A
// count of 1 or less hides the label.
void StorageSlot::SetLabel(engine::Text* label, int count) const {
    if (label == nullptr) return;
    label->text = std::to_string(count);
    label->gameObject().SetActive(count > 1);
}

void StorageSlot::FollowPointer() {
    if (engine::Transform* icon = IconOf()) icon->SetPosition(PointerPoint());
    if (engine::Text* label = CountText()) label->transform().SetLocalPosition(countTextOffset);
}

// Undoes a merge preview, which may have hidden this icon and changed its count.
void StorageSlot::ShowOwnAgain() {
    SetActive(IconOf(), true);
    SetLabel(CountText(), Item ? Item->Count : 0);
}

// The glide is kept in this view's list although the icon belongs to the target, so this view's
// Update moves it and its OnDisable completes it.
void StorageSlot::SendBack(StorageSlot& target) {
    if (engine::Transform* icon = target.IconOf())
        AddDragAnim(*icon, target.transform().position());
}

void StorageSlot::RestoreTarget(StorageSlot& target) {
    SetLabel(target.CountText(), target.Item ? target.Item->Count : 0);
    // Keeps the icon's place on screen, so the glide that follows starts from there and not from
    // the slot.
    target.PutBack(true);
    SendBack(target);
    dragTargetSlot = nullptr;
}

// Sets both labels from the records again and brings the target's parts home, but leaves
// dragTargetSlot alone; the caller decides what the target is next. A null target resets this view
// only.
void StorageSlot::ResetDraggedSlots(StorageSlot* target) {
    const ::Ondravex::Storage::Storage* owner = storage.Get();
    SetActive(IconOf(), true);
    if (engine::Text* label = CountText()) {
        label->gameObject().SetActive(!ItemInfoExtension::IsEmpty(Item) && Item->Count > 1);
        if (owner != nullptr && Item) label->text = owner->GetItemCountText(*Item);
    }
    if (target == nullptr) return;
    if (engine::Text* label = target->CountText()) {
        if (owner != nullptr && target->Item) label->text = owner->GetItemCountText(*target->Item);
        label->gameObject().SetActive(target->Item && target->Item->Count > 1);
    }
    target->PutBack(true);
}

void StorageSlot::HoverStep() {
    // The preview is worked out anew in each frame from the two records. Its choice between merge
    // and exchange has to match the one in Release, or the player would see one result and get
    // another.
    const StorageSettings& settings = StorageSettings::Active();
    const bool animate = settings.AnimateDragAndDrop;
    engine::Transform* icon = IconOf();
    engine::Text* label = CountText();
    engine::GameObject* hit = HitUnderPointer();
    StorageSlot* over = hit != nullptr ? hit->GetComponentInParent<StorageSlot>(true) : nullptr;

    if (over == nullptr || over == this) {
        FollowPointer();
        // Clears dragTargetSlot through RestoreTarget, so a release here moves nothing into the
        // slot that was left.
        if (StorageSlot* previous = dragTargetSlot.Get()) {
            ShowOwnAgain();
            RestoreTarget(*previous);
        }
        return;
    }

    if (!over->CanReceiveItem || over->HideItem) {
        FollowPointer();
        // Release does not test CanReceiveItem itself; clearing the target here is what keeps a
        // stack out of a slot that refuses it.
        if (StorageSlot* previous = dragTargetSlot.Get()) {
            ShowOwnAgain();
            RestoreTarget(*previous);
        }
        return;
    }

    // Only one target is remembered, so the previous slot must be put right before the new one
    // replaces it.
    if (StorageSlot* previous = dragTargetSlot.Get(); previous != nullptr && previous != over) {
        ResetDraggedSlots(previous);
        SendBack(*previous);
    }
    dragTargetSlot = over;
    const engine::Vector3 overPosition = over->transform().position();

    // Release handles an empty record as an exchange, which moves the whole stack over.
    if (ItemInfoExtension::IsEmpty(over->Item)) {
        if (icon != nullptr) GlideToward(*icon, overPosition);
        ResetDraggedSlots(over);
        SendBack(*over);
        return;
    }

    const ItemInfo& mine = *Item;
    const ItemInfo& theirs = *over->Item;
    if (settings.DragMergeItems && !ItemInfoExtension::IsEmpty(Item) && theirs.Key == mine.Key &&
        !Full(theirs) && !Full(mine)) {
        // Summed in 64 bits, so two large counts cannot overflow. With a limit of 10, dragging 7
        // onto 6 gives 13: the target's label shows 10 and this one 3.
        const int64_t sum = int64_t{mine.Count} + theirs.Count;
        if (sum > mine.Item->MaxStack && settings.DragMergePartialItems) {
            SetLabel(label, static_cast<int>(sum - theirs.Item->MaxStack));
            SetLabel(over->CountText(), theirs.Item->MaxStack);
            if (icon != nullptr) {
                if (animate) {
                    GlideToward(*icon, PointerPoint());
                } else {
                    icon->SetPosition(PointerPoint());
                }
            }
        } else if (sum > mine.Item->MaxStack) {
            // The sum does not fit and partial merging is off, so Release will exchange the
            // stacks, and the preview shows that.
            ResetDraggedSlots(over);
            if (engine::Transform* theirIcon = over->IconOf()) {
                if (engine::Transform* layer = DragParent.Get()) theirIcon->SetParent(layer, true);
                AddDragAnim(*theirIcon, transform().position());
                if (engine::Text* theirLabel = over->CountText()) {
                    theirLabel->transform().SetParent(theirIcon, true);
                    theirLabel->transform().SetLocalPosition(over->countTextOffset);
                }
            }
            if (icon != nullptr) {
                if (animate) {
                    GlideToward(*icon, overPosition);
                } else {
                    icon->SetPosition(overPosition);
                }
            }
        } else {
            // Everything fits: dragging 4 onto 5 shows 9 on the target and no count here. Without
            // animation the icon is hidden instead of moved, and ShowOwnAgain or ResetDraggedSlots
            // brings it back.
            if (icon != nullptr) {
                if (animate) {
                    GlideToward(*icon, overPosition);
                } else {
                    SetActive(icon, false);
                }
            }
            if (label != nullptr) label->gameObject().SetActive(false);
            SetLabel(over->CountText(), static_cast<int>(sum));
            return;
        }
        if (label != nullptr) label->transform().SetLocalPosition(countTextOffset);
        return;
    }

    // An exchange.
    SetActive(icon, true);
    // An earlier frame may have left other numbers on the labels, so both are set from the
    // records.
    SetLabel(label, mine.Count);
    SetLabel(over->CountText(), theirs.Count);
    engine::Transform* theirIcon = over->IconOf();
    if (theirIcon != nullptr) {
        // On the drag layer their icon is passed over by HitUnderPointer, so it does not hide the
        // slot beneath it while it glides across.
        if (engine::Transform* layer = DragParent.Get()) theirIcon->SetParent(layer, true);
        if (animate) {
            GlideToward(*theirIcon, transform().position());
        } else {
            theirIcon->SetPosition(transform().position());
        }
    }
    if (icon != nullptr) {
        if (animate) {
            GlideToward(*icon, overPosition);
        } else {
            icon->SetPosition(overPosition);
        }
    }
    if (engine::Text* theirLabel = over->CountText();
        theirLabel != nullptr && theirIcon != nullptr) {
        theirLabel->transform().SetParent(theirIcon, true);
        // Changing parent with the world pose kept alters the local position, so the offset is
        // applied again.
        theirLabel->transform().SetLocalPosition(over->countTextOffset);
    }
    if (label != nullptr) label->transform().SetLocalPosition(countTextOffset);
}

// --- the release -------------------------------------------------------------------

void StorageSlot::ReleaseCheck() {
    // The button is polled, so a release far from this slot ends the press too.
    if (!engine::Input::GetMouseButtonUp(0)) return;
    Release();
}

void StorageSlot::Release() {
    const StorageSettings& settings = StorageSettings::Active();
    const bool wasDragging = dragging;
    StorageSlot* target = dragTargetSlot.Get();
    ::Ondravex::Storage::Storage* owner = storage.Get();

    if (dragging && target != nullptr && target->Item && !IsEmpty()) {
        ItemInfo& mine = *Item;
        ItemInfo& theirs = *target->Item;
        bool merged = false;
        // An empty or hidden target, another key, or a full stack on either side rules out
        // merging.
        const bool exchange = !settings.DragMergeItems || target->HideItem ||
                              ItemInfoExtension::IsEmpty(&theirs) || mine.Key != theirs.Key ||
                              Full(theirs) || Full(mine);
        if (!exchange && int64_t{mine.Item->MaxStack} >= int64_t{mine.Count} + theirs.Count) {
            const int moved = mine.Count;
            const ItemRef item = mine.Item;
            // The take runs only after the insert succeeded, so a refused insert costs no items.
            // Item and amount are read beforehand, while this record is still untouched.
            merged = theirs.TryInsert(item, moved) && mine.TryTake(*item, moved);
        } else if (!exchange && settings.DragMergePartialItems) {
            // At least 1, since the target is not full. With a limit of 10, 7 dragged onto 6 moves
            // 4 and leaves 3 here.
            const int room = theirs.Item->MaxStack - theirs.Count;
            const ItemRef item = mine.Item;
            merged = theirs.TryInsert(item, room) && mine.TryTake(*item, room);
        } else {
            mine.Switch(theirs);
        }
        if (merged) {
            ::Ondravex::Storage::Storage* other = target->storage.Get();
            if (owner != nullptr) owner->Save();
            // A merge within one storage is saved once, one between two storages once in each.
            if (other != nullptr && other != owner) other->Save();
        }
        // Each view reports the other, even when a merge was refused. The records are settled by
        // now, but the visuals are refreshed only afterwards.
        OnItemSwitch.Invoke(*target);
        target->OnItemSwitch.Invoke(*this);
        target->ReturnParts();
        target->UpdateVisual();
        UpdateVisual();
    } else if (dragging && CanDropItem && settings.DropItems) {
        // Interface parts that belong to no storage count as outside, so letting go over them
        // drops the stack as well.
        engine::GameObject* hit = HitUnderPointer();
        const bool overStorage =
            hit != nullptr &&
            hit->GetComponentInParent<::Ondravex::Storage::Storage>(true) != nullptr;
        // Only a stack that really left is reported as dropped.
        if (!overStorage && owner != nullptr && owner->DropItem(*this) && Item)
            OnDropItemEvent.Invoke(*Item);
    } else if (engine::Time::realtimeSinceStartup() - pointerDownTime <
               ::Ondravex::Storage::Storage::DragItemThreshold) {
        // A drag needs at least the threshold and a click less than it, so with 0.2 s a press of
        // 0.15 s clicks, while one of 0.3 s that moved away does neither.
        ClickShake();
        OnClickEvent.Invoke();
    }

    // Listeners run while the drag state is still set, unlike in OnDisable.
    if (wasDragging) OnDragEnd.Invoke();
    holdingMouse = false;
    dragging = false;
    dragTargetSlot = nullptr;
    ReturnParts();
}

bool StorageSlot::Leaving() const {
    // Climbs through all the parents, because destroying any of them takes this view along.
    for (const engine::Transform* at = &transform(); at != nullptr; at = at->parent())
        if (at->gameObject().IsDestroying()) return true;
    return false;
}

// Snaps the parts to their resting places at once, where PutBack(true) leaves the icon to glide.
void StorageSlot::ReturnParts() {
    PutBack(false);
    if (engine::Transform* icon = IconOf()) icon->SetLocalPosition(engine::Vector3::zero);
    SetMasked(true);
}

// With keepWorldPose the icon stays where it is on screen, ready for AddDragAnim to bring it home.
void StorageSlot::PutBack(bool keepWorldPose) {
    engine::Transform& self = transform();
    if (Leaving()) {
        // A view on its way out takes no children; parts it lent out go with it.
        if (engine::Transform* icon = IconOf(); icon != nullptr && !icon->IsChildOf(self))
            engine::Destroy(&icon->gameObject());
        if (engine::Text* label = CountText();
            label != nullptr && !label->transform().IsChildOf(self))
            engine::Destroy(&label->gameObject());
        return;
    }
    // The icon is drawn first and the label over it, as the template has them.

    if (engine::Transform* icon = IconOf()) {
        icon->SetParent(&self, keepWorldPose);
        icon->SetSiblingIndex(0);
    }
    if (engine::Text* label = CountText()) {
        label->transform().SetParent(&self, keepWorldPose);
        // FindParts looks the label up by this index.
        label->transform().SetSiblingIndex(1);
        label->transform().SetLocalPosition(countTextOffset);
    }
}

}  // namespace Ondravex::Storage
