#pragma once
// The total sale value of what lies in a request panel, shown on a label
// beside it. The sale itself is paid with the same sum, so what the player
// sees is what the buyer pays: per item kind, price times count times 1.5,
// rounded up.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/text.hpp"
#include "storage/item.hpp"
#include "storage/item_collection.hpp"
#include "storage/item_info.hpp"

namespace Ondravex::Storage {

class OXTakePriceCounter : public engine::Behaviour {
public:
    static constexpr float kSaleFactor = 1.5f;

    // ceil(1.5 x count x Price), in single precision as the content prices are tuned.
    static int64_t SalePrice(const Item& item, int64_t count);
    // Summed per kind (by key): several stacks of one kind are rounded once.
    // Empty or absent entries count nothing.
    static int64_t SalePrice(std::span<const ItemCollection> items);
    static int64_t SalePrice(std::span<const std::shared_ptr<ItemInfo>> slots);

    // Joins the request panel on this object.
    void Awake() override;
    // Rewrites the label with the panel's contents.
    void OnItemUpdate(const std::vector<std::shared_ptr<ItemInfo>>& items);

    std::string PriceFormat = "Price : <PRICE>";
    engine::Ref<engine::Text> PriceText;
};

}  // namespace Ondravex::Storage
