/*
 * Seeds the ship chest with one fish when it holds none and logs the result, which needs the
 * chest's slots loaded before Start runs.
 */
#include "storage/chest_test_supply.hpp"

#include <string>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "fishing/game_fish_item.hpp"
#include "storage/ship_chest.hpp"

void ChestTestSupply::Start() {
    const ShipChest* chest = Instance::Has<ShipChest>() ? Instance::Get<ShipChest>() : nullptr;
    if (chest == nullptr || !Fish) {
        engine::Log::Error("The chest test scene needs its chest and a fish", this);
        return;
    }
    // For keys Trout and Perch this gives "Trout x2, Perch x1". An empty text doubles as the test
    // for no fish, and it is rebuilt at each call, so the last log reads the slots after the move.
    const auto fishHeld = [chest] {
        std::string held;
        for (const auto& slot : chest->Items) {
            if (Ondravex::Storage::ItemInfoExtension::IsEmpty(slot) ||
                dynamic_cast<const GameFishItem*>(slot->Item.Get()) == nullptr)
                continue;
            held += (held.empty() ? "" : ", ") + slot->Key + " x" + std::to_string(slot->Count);
        }
        return held;
    };
    if (fishHeld().empty()) {
        ShipChest::AddItem(Fish.Get(), 1, Ondravex::Storage::TakeGiveAction::Immediate, true);
        engine::Log::Info("The fish chest held no fish; one " + Fish->Key + " was moved in");
    }
    engine::Log::Info("The fish chest holds " + fishHeld());
}
