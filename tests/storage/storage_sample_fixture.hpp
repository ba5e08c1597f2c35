#pragma once
// The backpack layer with the storage samples hung in (the external storage
// panel and the crafting table), item kinds for crafting (Wood, Stone and
// Plank stack to 64) beside the backpack fixture's A, B and C, external
// storages made on the spot, and a next run: the scene gone and built again
// from the record's stored text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backpack_fixture.hpp"
#include "engine/object/destroy.hpp"
#include "scenes/prefabs/storage_sample_prefabs.hpp"
#include "storage/external_storage_ui.hpp"
#include "storage/ox_external_storage.hpp"
#include "storage/sample/chest.hpp"
#include "storage/sample/crafting_table.hpp"
#include "ui/menu_manager.hpp"

namespace storage_testing {

using Ondravex::Storage::ExternalStorage;
using Ondravex::Storage::ExternalStorageUI;
using Ondravex::Storage::Sample::CraftingReceiptSample;
using Ondravex::Storage::Sample::CraftingTable;

inline std::vector<std::string> Contents(const Ondravex::Storage::Storage& storage) {
    std::vector<std::string> out;
    for (const auto& slot : storage.Items) out.push_back(Content(*slot));
    return out;
}
inline std::vector<std::string> Contents(const StorageData& saved) {
    std::vector<std::string> out;
    for (const auto& slot : saved.Items) out.push_back(Content(slot));
    return out;
}

class SampleTest : public BackpackTest {
protected:
    SampleTest() {
        for (const char* key : {"Wood", "Stone", "Plank"}) {
            auto item = std::make_unique<Ondravex::Storage::OXItem>();
            item->name = key;
            item->Key = key;
            item->Name = key;
            engine::Assets::Add(std::move(item));
        }
    }

    static Ondravex::Storage::Item* ItemOf(const std::string& key) {
        return engine::Assets::Find<Ondravex::Storage::Item>(key);
    }

    // {Wood 2, Stone 1 -> Plank 3}, then {A 1, B 1 -> C 1}.
    static std::vector<CraftingReceiptSample> Receipts() {
        return {{.Item1 = ItemOf("Wood"),
                 .Item1Count = 2,
                 .Item2 = ItemOf("Stone"),
                 .Item2Count = 1,
                 .Output = ItemOf("Plank"),
                 .OutputCount = 3},
                {.Item1 = ItemOf("A"),
                 .Item1Count = 1,
                 .Item2 = ItemOf("B"),
                 .Item2Count = 1,
                 .Output = ItemOf("C"),
                 .OutputCount = 1}};
    }

    // The layer with the panel, the request panel and the table, started.
    Backpack& BuildScene() {
        Backpack& pack = Build([this](Backpack& made) {
            panel = Gorlanveil::StorageSamplePrefabs::CreateExternalStorageUI(made);
            Gorlanveil::StorageSamplePrefabs::CreateRequestPanel(made);
            auto* menus = made.GetComponentInParent<Ondravex::UI::MenuManager>(true);
            table = Gorlanveil::StorageSamplePrefabs::CreateCraftingTable(*menus, made, Receipts());
        });
        EXPECT_NE(panel, nullptr);
        EXPECT_NE(table, nullptr);
        return pack;
    }

    // An external storage of `slotCount` slots under the key, loaded.
    ExternalStorage& MakeStorage(
        const std::string& key, int slotCount,
        Ondravex::Storage::SlotConstraint constraint = Ondravex::Storage::SlotConstraint::Fixed) {
        engine::GameObject& object = engine::GameObject::Create(key);
        object.SetActive(false);
        auto& storage = object.AddComponent<Ondravex::Storage::OXExternalStorage>();
        storage.StorageKey = key;
        storage.SlotCount = slotCount;
        storage.SlotConstraint = constraint;
        object.SetActive(true);
        storage.LoadItems();
        owned.emplace_back(&object);
        return storage;
    }

    // Shows the storage in the panel and lets the panel settle.
    void OpenPanel(ExternalStorage& storage) {
        panel->Open(storage);
        RunFor(0.5f);
    }
    StorageSlot& Shown(int index) const {
        return *panel->slots.at(static_cast<std::size_t>(index));
    }

    // The scene and the objects made here gone, the record read back from
    // its stored text, and the scene built again.
    Backpack& NextRun() {
        if (root != nullptr) engine::DestroyImmediate(&root->gameObject());
        for (const engine::Ref<engine::GameObject>& object : owned)
            if (engine::GameObject* live = object.Get()) engine::DestroyImmediate(live);
        owned.clear();
        const std::string text = engine::Prefs::GetString("Storages1.0");
        Ondravex::Data::GameData::GetNewInstance(true);
        Record().FromJson(text);
        panel = nullptr;
        table = nullptr;
        return BuildScene();
    }

    ExternalStorageUI* panel = nullptr;
    CraftingTable* table = nullptr;
    std::vector<engine::Ref<engine::GameObject>> owned;
};

}  // namespace storage_testing
