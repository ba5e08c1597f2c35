/*
 * Prices the stacks of a request panel and writes the total on a label. Awake joins the panel's
 * update event, and from then on each update runs OnItemUpdate, which prices the slots and fills
 * PriceFormat. Both list overloads first merge stacks into per-kind totals and then apply the
 * single-kind formula to each total, so every rounding happens in one place.
 */
#include "storage/ox_take_price_counter.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "storage/take_give_ui.hpp"

namespace Ondravex::Storage {

namespace {

// The item pointer is borrowed from the stacks being summed and is only used while one sum runs.
struct KindTotal {
    const Item* item = nullptr;
    int64_t count = 0;
};

// Kinds match by key, not by object, and the first item met supplies the price for the whole kind.
void Count(std::vector<KindTotal>& kinds, const Item& item, int64_t count) {
    for (KindTotal& kind : kinds) {
        if (kind.item->Key == item.Key) {
            kind.count += count;
            return;
        }
    }
    kinds.push_back({.item = &item, .count = count});
}

// Rounding happens here, after merging: two single stacks priced 5 give ceil(15) = 15, not 8 + 8 =
// 16.
int64_t Sum(const std::vector<KindTotal>& kinds) {
    int64_t total = 0;
    for (const KindTotal& kind : kinds)
        total += OXTakePriceCounter::SalePrice(*kind.item, kind.count);
    return total;
}

std::string ReplaceAll(std::string text, std::string_view pattern, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing the pattern could not
    // loop forever.
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + value.size()))
        text.replace(at, pattern.size(), value);
    return text;
}

}  // namespace

int64_t OXTakePriceCounter::SalePrice(const Item& item, int64_t count) {
    if (count <= 0) return 0;
    // The product is formed in 64 bits before the float conversion; 3 items at 5 give 15, then
    // 22.5, then 23.
    const auto value = static_cast<float>(count * int64_t{item.Price});
    return static_cast<int64_t>(std::ceil(kSaleFactor * value));
}

int64_t OXTakePriceCounter::SalePrice(std::span<const ItemCollection> items) {
    std::vector<KindTotal> kinds;
    for (const ItemCollection& collection : items)
        if (collection.Item && collection.Count > 0)
            Count(kinds, *collection.Item, collection.Count);
    return Sum(kinds);
}

int64_t OXTakePriceCounter::SalePrice(std::span<const std::shared_ptr<ItemInfo>> slots) {
    std::vector<KindTotal> kinds;
    for (const auto& slot : slots)
        if (!ItemInfoExtension::IsEmpty(slot)) Count(kinds, *slot->Item, slot->Count);
    return Sum(kinds);
}

void OXTakePriceCounter::Awake() {
    auto* panel = GetComponent<TakeGiveUI>();
    if (panel == nullptr) {
        engine::Log::Error("The price counter has no request panel beside it", this);
        return;
    }
    panel->OnItemRequestUpdated.AddListener(
        *this, [this](const TakeGiveUI::Slots& items) { OnItemUpdate(items); });
}

void OXTakePriceCounter::OnItemUpdate(const std::vector<std::shared_ptr<ItemInfo>>& items) {
    engine::Text* label = PriceText.Get();
    if (label == nullptr) return;
    label->text = ReplaceAll(PriceFormat, "<PRICE>", std::to_string(SalePrice(items)));
}

}  // namespace Ondravex::Storage
