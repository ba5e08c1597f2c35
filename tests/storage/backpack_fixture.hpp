#pragma once
// The game's backpack layer (backpack panel, hot bar, drag layer) under a
// bare UI root, with the storages record of a fresh record set, three item
// kinds (A and B stack to 64, C to 10), and the player's hands on the mouse:
// presses, holds, drags and releases go through the scripted input, so the
// UI event system and the input's button state see them as they would a player's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ui/ui_test.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "engine/assets/assets.hpp"
#include "engine/input/key_code.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/prefs.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "slot_pictures.hpp"
#include "storage/backpack.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/ox_item.hpp"
#include "storage/storage_slot.hpp"
#include "storage/storages_data.hpp"

namespace storage_testing {

using Ondravex::Storage::Backpack;
using Ondravex::Storage::HoldableStorage;
using Ondravex::Storage::ItemData;
using Ondravex::Storage::StorageData;
using Ondravex::Storage::StoragesData;
using Ondravex::Storage::StorageSettings;
using Ondravex::Storage::StorageSlot;

inline std::string Content(const StorageSlot& view) {
    return view.Item ? Content(*view.Item) : "";
}

class BackpackTest : public ui_testing::UiTest {
protected:
    BackpackTest() {
        Ondravex::Data::GameData::DataProvider() =
            std::make_shared<Ondravex::Data::LocalDataProvider>();
        Ondravex::Data::GameData::GetNewInstance(true);
        for (const auto& [key, maxStack] :
             std::vector<std::pair<std::string, int>>{{"A", 64}, {"B", 64}, {"C", 10}}) {
            auto item = NewItemKind<Ondravex::Storage::OXItem>(key, maxStack);
            item->Name = "Item " + key;
            engine::Assets::Add(std::move(item));
        }
        // Somewhere on the ground for dropped stacks.
        spawn = &engine::GameObject::Create("Drop Point").transform();
        spawn->SetPosition({1, 0.5f, 2});
    }

    static StoragesData& Record() { return *Instance::Get<StoragesData>(); }
    static StorageSettings& Settings() {
        return *engine::Assets::Find<StorageSettings>(Gorlanveil::StoragePrefabs::kStorageSettings);
    }

    // The layer under a fresh root, started, laid out, and the record's save count noted.
    // `configure` sees the backpack before anything of it has run.
    Backpack& Build(const std::function<void(Backpack&)>& configure = {}) {
        root = &MakeBareRoot([&](Ondravex::UI::MenuManager& bare) {
            backpack = Gorlanveil::StoragePrefabs::CreateBackpack(bare, spawn);
            if (configure && backpack != nullptr) configure(*backpack);
        });
        EXPECT_NE(backpack, nullptr);
        Record().ListenOnSaved([this] { ++saves; });
        RunFrames(2);
        return *backpack;
    }

    HoldableStorage& HotBar() const { return *backpack->holdableStorage; }
    StorageSlot& View(const Ondravex::Storage::UIStorage& storage, int index) const {
        return *storage.slots.at(static_cast<std::size_t>(index));
    }
    StorageSlot& Pack(int index) const { return View(*backpack, index); }
    StorageSlot& Bar(int index) const { return View(HotBar(), index); }

    void Put(Ondravex::Storage::Storage& storage, int index, const std::string& key, int count) {
        auto& slot = *storage.Items.at(static_cast<std::size_t>(index));
        slot.Clear();
        slot.TryInsert(engine::Assets::Find<Ondravex::Storage::Item>(key), count);
        if (auto* shown = dynamic_cast<Ondravex::Storage::UIStorage*>(&storage))
            View(*shown, index).UpdateVisual();
    }

    // The record as its stored text reads.
    static std::unique_ptr<StoragesData> Stored() {
        auto stored = std::make_unique<StoragesData>();
        stored->FromJson(engine::Prefs::GetString("Storages1.0"));
        return stored;
    }

    // The player's mouse.
    void PointAt(const engine::Component& view) { input.MovePointer(Middle(view)); }
    void PointAt(engine::Vector2 point) { input.MovePointer(point); }
    void Press() {
        input.Press(engine::KeyCode::Mouse0);
        RunFrames(1);
    }
    void Release() {
        input.Release(engine::KeyCode::Mouse0);
        RunFrames(1);
    }
    // A press on the view held still long enough to lift its stack.
    void Lift(const engine::Component& view) {
        PointAt(view);
        Press();
        RunFor(0.25f);
    }
    // Lifts `from`, carries it over `to` for a few frames, and lets go there.
    void DragTo(const engine::Component& from, engine::Vector2 to) {
        Lift(from);
        PointAt(to);
        RunFrames(4);
        Release();
        RunFor(0.3f);
    }
    void DragTo(const engine::Component& from, const engine::Component& to) {
        DragTo(from, Middle(to));
    }
    // A finger on a phone: it reaches the UI while the cursor is locked.
    void Tap(const engine::Component& view) {
        input.TouchDown(0, Middle(view));
        RunFrames(2);
        input.TouchUp(0);
        RunFrames(1);
    }
    void Click(const engine::Component& view) {
        PointAt(view);
        Press();
        RunFrames(2);
        Release();
    }

    // Screen space no storage covers.
    static constexpr engine::Vector2 kEmptySpace{1800, 1000};

    engine::Transform* spawn = nullptr;
    Ondravex::UI::MenuManager* root = nullptr;
    Backpack* backpack = nullptr;
    int saves = 0;
};

}  // namespace storage_testing
