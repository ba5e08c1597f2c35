/*
 * Shows how to request items from the player and how to give them, using the backpack's static
 * calls. Both methods turn their configured list into item references and pass callbacks that only
 * log the outcome.
 */
#include "storage/sample/take_and_give_request_sample.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "storage/backpack.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::Storage::Sample {

namespace {

std::vector<ItemRef> Pieces(const std::vector<engine::Ref<Item>>& items) {
    std::vector<ItemRef> pieces;
    pieces.reserve(items.size());
    // Order and repeats are kept, so an item listed twice yields two pieces.
    for (const engine::Ref<Item>& item : items) pieces.emplace_back(item.Get());
    return pieces;
}

}  // namespace

void TakeAndGiveRequestSample::ShowSampleRequest() {
    const std::vector<ItemRef> pieces = Pieces(TakeRequest);
    // The callbacks capture nothing, so they do not depend on this sample still existing when they
    // run.
    Backpack::TakeItem(
        std::span<const ItemRef>(pieces), GiveAction, true,
        [] { engine::Log::Info("Item Request Succeeded"); },
        [] { engine::Log::Info("Item Request Cancelled"); },
        [](const std::string& message) { engine::Log::Info(message); });
}

void TakeAndGiveRequestSample::ShowSampleGive() {
    const std::vector<ItemRef> pieces = Pieces(GiveItems);
    Backpack::AddItem(
        std::span<const ItemRef>(pieces), GiveAction, true,
        [] { engine::Log::Info("Gift Success"); },
        [] { engine::Log::Info("Declining Some/All Gift"); },
        [](const std::string& message) { engine::Log::Info(message); });
}

}  // namespace Ondravex::Storage::Sample
