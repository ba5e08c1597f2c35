#pragma once
// Storages for tests: item kinds made on the spot, storages built from a
// compact picture of their slots ("A:10" holds 10 of A, "" is empty,
// "?Gone:3" keeps a saved slot of an unknown item), and a journal of saves.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "slot_pictures.hpp"
#include "storage/complex_item.hpp"
#include "storage/ox_item.hpp"
#include "storage/storage.hpp"
#include "support/engine_test.hpp"

namespace storage_testing {

using Journal = std::vector<std::string>;
using Ondravex::Storage::ItemInfo;
using Ondravex::Storage::Storage;

// A storage that notes its saves and slot refreshes, and can be given a
// connected storage.
class TestStorage : public Storage {
public:
    using Storage::Init;

    Storage* ConnectedStorages() const override { return connected.Get(); }
    void Save() override {
        if (journal != nullptr) journal->push_back(gameObject().name + " saved");
    }
    // Noted as "<storage> <slot index>", whichever storage the slot is in.
    void OnItemUpdate(ItemInfo& slot) override {
        const Storage* owner = slot.storage.Get();
        std::string where = owner != nullptr ? owner->gameObject().name : "?";
        if (owner != nullptr)
            for (std::size_t i = 0; i < owner->Items.size(); ++i)
                if (owner->Items[i].get() == &slot) where += " " + std::to_string(i);
        updates.push_back(std::move(where));
    }
    void OnItemSlotNew(ItemInfo& /*slot*/) override { ++newSlots; }

    engine::Ref<Storage> connected;
    Journal* journal = nullptr;
    Journal updates;
    int newSlots = 0;
};

// A kind whose slots carry an engraving.
class EngravedItem
    : public Ondravex::Storage::ItemClass<EngravedItem, Ondravex::Storage::ComplexItem> {
public:
    std::string GetData() const override { return engraving; }
    void SetData(const std::string& data) override { engraving = data; }
    std::string engraving;
};

class StorageTest : public testing_support::EngineTest {
protected:
    // A and B stack to 64, C and D to 10; C and D carry tags.
    StorageTest() {
        Define<Ondravex::Storage::OXItem>("A", 64);
        Define<Ondravex::Storage::OXItem>("B", 64);
        Define<Ondravex::Storage::OXItem>("C", 10, "Junk,Shiny");
        Define<Ondravex::Storage::OXItem>("D", 10, "Junk");
        Define<EngravedItem>("Ring", 1);
    }

    template <class T>
    T& Define(const std::string& key, int maxStack, const std::string& tag = {}) {
        auto item = NewItemKind<T>(key, maxStack);
        item->Tag = tag;
        T& added = *engine::Assets::Add(std::move(item));
        references.emplace_back(&added);
        return added;
    }

    Ondravex::Storage::Item& ItemOf(const std::string& key) {
        return *engine::Assets::Find<Ondravex::Storage::Item>(key);
    }

    static Ondravex::Storage::StorageData Saved(const std::vector<std::string>& picture) {
        return SavedSlots(picture);
    }

    // A storage named `name` with exactly the pictured slots, its items known to the registry.
    TestStorage& Make(
        const std::string& name, const std::vector<std::string>& picture,
        Ondravex::Storage::SlotConstraint constraint = Ondravex::Storage::SlotConstraint::Fixed) {
        auto& storage = engine::GameObject::Create(name).AddComponent<TestStorage>();
        storage.journal = &journal;
        storage.SlotConstraint = constraint;
        storage.SlotCount = 0;
        Storage::FillReferences(storage, references);
        storage.Init(Saved(picture));
        return storage;
    }

    static std::vector<std::string> Picture(const Storage& storage) {
        std::vector<std::string> out;
        for (const auto& slot : storage.Items) {
            if (slot->KeepsUnknownItem()) {
                out.push_back("?" + slot->Key + ":" + std::to_string(slot->Count));
            } else if (Ondravex::Storage::ItemInfoExtension::IsEmpty(slot)) {
                out.emplace_back();
            } else {
                out.push_back(slot->Key + ":" + std::to_string(slot->Count));
            }
        }
        return out;
    }

    Storage::Callback Note(std::string text) {
        return [this, text = std::move(text)] { journal.push_back(text); };
    }

    std::vector<engine::Ref<Ondravex::Storage::Item>> references;
    Journal journal;
};

}  // namespace storage_testing
