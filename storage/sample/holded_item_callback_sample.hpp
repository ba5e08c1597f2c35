#pragma once
// The sample listener of the hot bar: it shows the held item's icon and name,
// refuses to select ExcludedItem and refuses to put PermanentHoldItem away.
// Its listener and vetoes leave the hot bar when it is destroyed.

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "storage/item.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Ondravex::Storage {
class HoldableStorage;
class ItemInfo;
}  // namespace Ondravex::Storage

namespace Ondravex::Storage::Sample {

class HoldedItemCallbackSample : public engine::Behaviour {
public:
    // Destroys its own object when the registered hot bar is gone; else joins
    // the hot bar's selection, installs the vetoes and shows what is held now.
    void Start() override;
    void OnDestroy() override;

    // "Nothing Holded" and no icon for none or an empty slot; else the item's icon and name.
    void OnSelect(ItemInfo* item);

    engine::Ref<engine::Text> HoldedItemKeyText;
    engine::Ref<engine::Image> HoldedItemIcon;
    // Never selected; none refuses nothing.
    engine::Ref<Item> ExcludedItem;
    // Never put away once held; none refuses nothing.
    engine::Ref<Item> PermanentHoldItem;

private:
    engine::Ref<HoldableStorage> hotBar_;
    engine::ListenerToken selectToken_;
};

}  // namespace Ondravex::Storage::Sample
