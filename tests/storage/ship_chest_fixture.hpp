#pragma once
// The fish chest as a scene has it: a UI root with the chest's panels from
// their prefab, the record set with its storages record, and a few fish
// (Sardine at 7, Mackerel at 5, both stacking to 16) and one thing that is no
// fish (Rope, 64 to a stack). Slots are pictured as in slot_pictures.hpp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/delay_controller.hpp"
#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "fishing/game_fish_item.hpp"
#include "scenes/prefabs/ship_chest_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "slot_pictures.hpp"
#include "storage/ox_item.hpp"
#include "storage/ship_chest.hpp"
#include "storage/storage_slot.hpp"
#include "storage/storages_data.hpp"
#include "storage/take_give_confirmation.hpp"
#include "storage/take_give_ui.hpp"
#include "support/engine_test.hpp"

namespace chest_testing {

using Ondravex::Storage::ItemCollection;
using Ondravex::Storage::ItemInfo;
using Ondravex::Storage::ItemInfoExtension;
using Ondravex::Storage::StoragesData;
using Ondravex::Storage::StorageSlot;
using Ondravex::Storage::TakeGiveAction;
using Ondravex::Storage::TakeGiveConfirmation;
using Ondravex::Storage::TakeGiveUI;

// What the callbacks of one request heard, in order.
struct Outcome {
    std::vector<std::string> heard;

    ShipChest::Callback Success() {
        return [this] { heard.emplace_back("success"); };
    }
    ShipChest::ListCallback SuccessWithList() {
        return [this](const Ondravex::Storage::TakeGiveOption::ItemList& items) {
            std::string text = "success";
            if (items)
                for (const ItemCollection& c : *items)
                    text += " " + c.Item->Key + ":" + std::to_string(c.Count);
            heard.push_back(text);
        };
    }
    ShipChest::Callback Cancel() {
        return [this] { heard.emplace_back("cancel"); };
    }
    ShipChest::MessageCallback Invalid() {
        return [this](const std::string& message) { heard.push_back("invalid: " + message); };
    }
};

class ChestTest : public testing_support::EngineTest {
protected:
    ChestTest() {
        // The hidden runners the start-up hooks make: slot clicks shake.
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        Ondravex::Data::GameData::DataProvider() =
            std::make_shared<Ondravex::Data::LocalDataProvider>();
        Ondravex::Data::GameData::GetNewInstance(true);
        Define<GameFishItem>("Sardine", 16, 7);
        Define<GameFishItem>("Mackerel", 16, 5);
        Define<Ondravex::Storage::OXItem>("Rope", 64, 4);
    }

    template <class T>
    T& Define(const std::string& key, int maxStack, int price) {
        auto item = storage_testing::NewItemKind<T>(key, maxStack);
        item->Price = price;
        return *engine::Assets::Add(std::move(item));
    }

    Ondravex::Storage::Item& ItemOf(const std::string& key) {
        return *engine::Assets::Find<Ondravex::Storage::Item>(key);
    }

    StoragesData& Record() { return Ondravex::Data::GameData::Get<StoragesData>(); }

    // The saved "ShipChest" entry before the chest loads.
    void Saved(const std::vector<std::string>& picture) {
        Ondravex::Storage::StorageData entry = storage_testing::SavedSlots(picture);
        entry.StorageKey = "ShipChest";
        Record().ExternalDatas.push_back(std::move(entry));
    }

    // The scene's UI root with the chest's panels, started.
    ShipChest& Build() {
        root = Gorlanveil::UIPrefabs::CreateUIRoot();
        EXPECT_NE(root, nullptr);
        ShipChest* made = Gorlanveil::ChestPrefabs::CreateShipChest(*root);
        EXPECT_NE(made, nullptr);
        root->gameObject().SetActive(true);
        RunFrames(2);
        chest = made;
        return *made;
    }

    static std::vector<std::string> Picture(const std::vector<std::shared_ptr<ItemInfo>>& slots) {
        return storage_testing::PictureOf(slots);
    }
    // The chest's slots as saved in the record.
    std::vector<std::string> SavedPicture() {
        const Ondravex::Storage::StorageData* entry = Record().FindExternal("ShipChest");
        std::vector<std::string> out;
        if (entry == nullptr) return out;
        for (const auto& item : entry->Items) out.push_back(storage_testing::Content(item));
        return out;
    }

    TakeGiveUI& Panel() { return *chest->TakeGiver.Get(); }
    StorageSlot& ChestView(int i) { return *chest->slots[static_cast<std::size_t>(i)].Get(); }
    StorageSlot& RequestView(int i) { return *Panel().slots[static_cast<std::size_t>(i)].Get(); }
    engine::GameObject& Confirmation() { return *chest->TakeGiveConfirmationMenu.Get(); }
    engine::Button& ConfirmationButton(int index) {
        return *Confirmation()
                    .transform()
                    .GetChild(2)
                    .GetChild(index)
                    .GetComponent<engine::Button>();
    }
    // The label a slot view shows, or "(hidden)".
    static std::string Label(StorageSlot& view) {
        engine::GameObject& label = view.transform().GetChild(1).gameObject();
        if (!label.activeSelf()) return "(hidden)";
        return label.GetComponent<engine::Text>()->text.str();
    }

    Ondravex::UI::MenuManager* root = nullptr;
    ShipChest* chest = nullptr;
};

}  // namespace chest_testing
