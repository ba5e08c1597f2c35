/*
 * Follows the hot bar's selection to show the held item, and installs two predicates that can
 * refuse selecting or deselecting. Start joins everything and OnDestroy undoes it through hotBar_,
 * which stays unset if Start stopped early.
 */
#include "storage/sample/holded_item_callback_sample.hpp"

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/item_info.hpp"

namespace Ondravex::Storage::Sample {

namespace {

// A veto of the sample's: refuses a slot holding the item the chosen field
// names. Read at each ask, so a changed field counts; accepts once the sample is gone.
struct Veto {
    engine::Ref<HoldedItemCallbackSample> owner;
    // A pointer to the member, not the item, which lets one type serve both vetoes.
    engine::Ref<Item> HoldedItemCallbackSample::*field;

    bool operator()(const ItemInfo& slot) const {
        const HoldedItemCallbackSample* sample = owner.Get();
        if (sample == nullptr || ItemInfoExtension::IsEmpty(&slot)) return true;
        const Item* refused = (sample->*field).Get();
        // True means allowed: an unset field refuses nothing, and a set one refuses by key.
        return refused == nullptr || slot.Key != refused->Key;
    }
};

// Clears the veto when it is this sample's own.
void Withdraw(HoldableStorage::Predicate& predicate, const HoldedItemCallbackSample& sample) {
    // target gives null when the predicate is empty or holds another type, so a predicate
    // installed by someone else is left in place.
    const Veto* veto = predicate.target<Veto>();
    if (veto != nullptr && veto->owner.Get() == &sample) predicate = nullptr;
}

}  // namespace

void HoldedItemCallbackSample::Start() {
    if (!Instance::Has<HoldableStorage>()) {
        engine::Log::Error("There is no hot bar for the held item sample to follow", this);
        return;
    }
    HoldableStorage* found = Instance::Get<HoldableStorage>();
    // A hot bar already being destroyed counts as gone, so nothing is joined to it.
    if (found == nullptr || found->gameObject().IsDestroying()) {
        engine::Destroy(&gameObject());
        return;
    }
    hotBar_ = found;
    selectToken_ =
        found->OnItemSelect.AddListener(*this, [this](ItemInfo* item) { OnSelect(item); });
    // Assignment replaces any predicate set earlier; there is one of each, not a list.
    found->OnShouldSelect = Veto{this, &HoldedItemCallbackSample::ExcludedItem};
    found->OnShouldDeselect = Veto{this, &HoldedItemCallbackSample::PermanentHoldItem};
    // The event reports only later selections, so the current one is shown by hand.
    OnSelect(found->SelectedSlot());
}

void HoldedItemCallbackSample::OnDestroy() {
    HoldableStorage* hotBar = hotBar_.Get();
    if (hotBar == nullptr) return;
    hotBar->OnItemSelect.RemoveListener(selectToken_);
    Withdraw(hotBar->OnShouldSelect, *this);
    Withdraw(hotBar->OnShouldDeselect, *this);
    hotBar_ = nullptr;
}

void HoldedItemCallbackSample::OnSelect(ItemInfo* item) {
    // The item is read further down only when this is true, which covers a null pointer as well as
    // an empty slot.
    const bool holding = !ItemInfoExtension::IsEmpty(item);
    if (engine::Image* icon = HoldedItemIcon.Get()) {
        icon->gameObject().SetActive(holding);
        if (holding) icon->sprite = item->Item->Icon;
    }
    if (engine::Text* label = HoldedItemKeyText.Get())
        label->text = holding ? item->Item->Name : "Nothing Holded";
}

}  // namespace Ondravex::Storage::Sample
