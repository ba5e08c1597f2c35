#pragma once
// The on-screen view of one storage slot: an icon (the first child), a count
// label (the text on the second child), a click, and a press-and-hold drag
// with which the player moves, merges, exchanges and drops stacks between
// the shown storages. While a stack is dragged the view previews the outcome
// on the view under the pointer; the release commits it through the slot
// operations and saves every storage involved. A stack released outside
// every storage is dropped into the world.
//
// Presses come from the UI event system; the release is read from the
// input's mouse button 0 in the frame it comes up, so it is seen wherever
// the pointer is.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/sequence_player.hpp"
#include "engine/event/event.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "storage/item_info.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Ondravex::Storage {

class Storage;

class StorageSlot : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // An icon gliding to a place; lasts 0.2 s.
    struct DragAnim {
        engine::Ref<engine::Transform> Icon;
        engine::Vector3 TargetPos;
        // Where the icon was when the animation was made or restarted.
        engine::Vector3 StartPos;
        // 0 to 1.
        float Time = 0.0f;
    };

    StorageSlot() = default;
    // The copy takes the authored fields; its icon, label and press state are its own.
    StorageSlot(const StorageSlot& other);
    ~StorageSlot() override = default;

    // Redraws icon and count from the slot, then raises OnVisualUpdated.
    void UpdateVisual();
    void SetIndex(int index);
    int Index() const { return index; }
    explicit operator int() const { return index; }
    // True when the view hides its item or its slot is empty.
    bool IsEmpty() const;
    // The click animation: a 0.2 s swell of the scale; one at a time.
    void ClickShake();
    // Whether a press on a filled slot is held, and whether it became a drag.
    bool IsHolding() const { return holdingMouse; }
    bool IsDragging() const { return dragging; }
    // The view the dragged stack is over; null when none.
    StorageSlot* DragTarget() const { return dragTargetSlot.Get(); }

    // The topmost UI object under the pointer; null when there is none.
    static engine::GameObject* UIRaycast(const engine::PointerEventData& pointer);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    engine::Ref<::Ondravex::Storage::Storage> storage;
    bool Draggable = true;
    bool CanReceiveItem = true;
    bool CanDropItem = true;
    // The layer the icon moves to while it is dragged.
    engine::Ref<engine::Transform> DragParent;
    // Raised by a click on the view; a tutorial step on the slot ends on it.
    engine::Event<> OnClickEvent;
    engine::Event<> OnDragStart;
    // Whatever the drag's outcome.
    engine::Event<> OnDragEnd;
    // After the stack really left for the world, with the (now empty) slot.
    engine::Event<ItemInfo&> OnDropItemEvent;
    // On both views after a release on another view (exchange or merge), with the other view.
    engine::Event<StorageSlot&> OnItemSwitch;
    // Raised at the end of every refresh.
    engine::Event<> OnVisualUpdated;
    // Set by filters: the view shows its slot as empty and takes part in nothing.
    bool HideItem = false;
    std::shared_ptr<ItemInfo> Item;

private:
    void FindParts();
    engine::Text* CountText() const;
    engine::Transform* IconOf() const { return child.Get(); }
    void StepDragAnims(float deltaTime);
    void StartDrag();
    void HoverStep();
    void ReleaseCheck();
    void Release();
    // The topmost object under the pointer that is not on the drag layer nor this view's icon.
    engine::GameObject* HitUnderPointer() const;
    void AddDragAnim(engine::Transform& icon, engine::Vector3 position);
    void SetMasked(bool masked);
    // The dragged stack's preview helpers.
    void FollowPointer();
    void ShowOwnAgain();
    void RestoreTarget(StorageSlot& target);
    void ResetDraggedSlots(StorageSlot* target);
    void SendBack(StorageSlot& target);
    void GlideToward(engine::Transform& icon, engine::Vector3 point) const;
    void SetLabel(engine::Text* label, int count) const;
    // Icon and label back under this view in their places (first and second child).
    void ReturnParts();
    void PutBack(bool keepWorldPose);
    // This view or one above it is being destroyed.
    bool Leaving() const;

    float pointerDownTime = 0.0f;
    bool holdingMouse = false;
    bool dragging = false;
    engine::Vector2 clickPos;
    engine::Ref<engine::Transform> child;
    engine::Ref<engine::Text> countText;
    engine::Ref<StorageSlot> dragTargetSlot;
    int32_t index = 0;
    engine::Vector3 countTextOffset;
    std::vector<DragAnim> dragAnims;
    // The running click shake.
    std::optional<Ondravex::SequencePlayer> ClickSequence;
};

}  // namespace Ondravex::Storage
