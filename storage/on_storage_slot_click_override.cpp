/*
 * Routes clicks on a storage's views to an info panel. Awake installs the handler, which switches
 * the panel on and fills its children by position, leaving out a child or component that is
 * missing.
 */
#include "storage/on_storage_slot_click_override.hpp"

#include <string>

#include "engine/object/bind.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "storage/static_storage.hpp"
#include "storage/storage_slot.hpp"

namespace Ondravex::Storage {

namespace {

template <class T>
T* PartOf(engine::GameObject& panel, int index) {
    engine::Transform& root = panel.transform();
    // Index 2 needs at least three children; a shorter panel yields null and the caller skips that
    // part.
    if (index >= root.childCount()) return nullptr;
    return root.GetChild(index).GetComponent<T>();
}

}  // namespace

void OnStorageSlotClickOverride::Awake() {
    if (StaticStorage* target = storage.Get())
        target->OnItemClick =
            engine::BindToOwner(*this, [this](StorageSlot& view) { ShowItemInfo(view); });
}

void OnStorageSlotClickOverride::ShowItemInfo(StorageSlot& view) {
    // This test must come first, since the slot and its item are dereferenced below without
    // further checks.
    if (view.IsEmpty()) return;
    engine::GameObject* panel = ItemInfoMenu.Get();
    if (panel == nullptr) return;
    panel->SetActive(true);
    const ItemInfo& slot = *view.Item;
    if (auto* image = PartOf<engine::Image>(*panel, 0)) image->sprite = slot.Item->Icon;
    if (auto* count = PartOf<engine::Text>(*panel, 1)) count->text = std::to_string(slot.Count);
    if (auto* name = PartOf<engine::Text>(*panel, 2)) name->text = slot.Item->Name;
}

}  // namespace Ondravex::Storage
