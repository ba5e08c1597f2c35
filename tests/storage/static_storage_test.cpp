// What every menu storage inherits: slots a storage gains later get views of
// their own, keyed storages keep their slots in the storages record under
// their key, and a storage that says nothing of its saving is refused.

#include "storage/static_storage.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "backpack_fixture.hpp"
#include "engine/object/prefabs.hpp"

namespace {

using Ondravex::Storage::ItemInfo;
using Ondravex::Storage::StaticStorage;
using storage_testing::Backpack;
using storage_testing::Content;
using storage_testing::StorageSlot;

// A menu storage kept under its own key, as the fish chest and external storages are.
class KeyedStorage : public StaticStorage {
public:
    // Keeps whether an entry was found, then closes the menu. Without an entry the storage starts
    // with its own slot count, all empty.
    void Load() override {
        found = LoadKeyed(key);
        StartClosed();
    }
    void Save() override { SaveKeyed(key); }

    std::string key = "TestChest";
    bool found = false;
};

// Overrides neither Load nor Save, so calling either one reaches the base class's refusal.
class BareStorage : public StaticStorage {};

class StaticStorageTest : public storage_testing::BackpackTest {
protected:
    // Builds a keyed storage under the scene's root, so Build must have run first. The object
    // stays inactive while its fields are set, because the storage loads when it starts and needs
    // its slot count, parent and template by then.
    KeyedStorage& MakeKeyed(int slotCount) {
        engine::GameObject& object = engine::GameObject::CreateUI("Chest", &root->gameObject());
        object.SetActive(false);
        auto& chest = object.AddComponent<KeyedStorage>();
        chest.SlotCount = slotCount;
        chest.SlotParent = &engine::GameObject::CreateUI("Slots", &object).transform();
        chest.SlotTemplate = engine::Prefabs::Find(Gorlanveil::StoragePrefabs::kStorageSlot)
                                 ->GetComponent<StorageSlot>();
        chest.Menu = &engine::GameObject::CreateUI("Body", &object);
        object.SetActive(true);
        RunFrames(1);
        return chest;
    }
    // The keys of the saved external storages in record order, which also shows whether an entry
    // was added twice.
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        const auto stored = Stored();
        for (const auto& entry : stored->ExternalDatas) keys.push_back(entry.StorageKey);
        return keys;
    }
};

TEST_F(StaticStorageTest, AddedSlotsComeEmptyWithTheirOwnViewsAndLeaveTheOthersAlone) {
    Backpack& pack = Build(
        [](Backpack&) { Settings().BackpackSlotType = Ondravex::Storage::SlotConstraint::Fixed; });
    Put(pack, 23, "A", 5);
    // Addresses are kept, not contents, so the checks below can tell an untouched slot and view
    // from equal ones made anew.
    const ItemInfo* kept = pack.Items[23].get();
    const StorageSlot* keptView = &Pack(23);
    pack.AddSlots(3);
    ASSERT_EQ(pack.Items.size(), 27u);
    ASSERT_EQ(pack.slots.size(), 27u);
    EXPECT_EQ(pack.SlotCount, 27);
    EXPECT_EQ(pack.Items[23].get(), kept);
    EXPECT_EQ(&Pack(23), keptView);
    EXPECT_EQ(Content(Pack(23)), "A:5");
    for (int i = 24; i < 27; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Content(*pack.Items[static_cast<std::size_t>(i)]), "");
        EXPECT_EQ(Pack(i).Index(), i);
        // The view must share the storage's own slot object; a copy would go stale as soon as the
        // slot changed.
        EXPECT_EQ(Pack(i).Item.get(), pack.Items[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(Pack(i).storage.Get(), &pack);
    }
    // Adding no slots is allowed and changes nothing.
    pack.AddSlots(0);
    EXPECT_EQ(pack.Items.size(), 27u);
    // The new room is used and saved like any other.
    for (int i = 0; i < 23; ++i) Put(pack, i, "B", 64);
    // Slot 23 holds 5 and takes 59 to reach 64. The remaining 11 of the 70 go into slot 24, the
    // first of the new ones.
    pack.AddItem(engine::Assets::Find<Ondravex::Storage::Item>("A"), 70);
    EXPECT_EQ(Content(*pack.Items[23]), "A:64");
    EXPECT_EQ(Content(Pack(24)), "A:11");
    // The record has the new slot too, though the test never calls Save.
    EXPECT_EQ(Content(Stored()->BackpackData.Items.at(24)), "A:11");
    EXPECT_EQ(Stored()->BackpackData.Items.size(), 27u);
}

// Here the storage grows by itself. The backpack's 24 slots and the hot bar's 6 are filled first,
// so the new items find no room anywhere.
TEST_F(StaticStorageTest, AGrowingStorageGivesEachNewSlotAView) {
    Backpack& pack = Build();
    for (int i = 0; i < 24; ++i) Put(pack, i, "B", 64);
    for (int i = 0; i < 6; ++i) Put(HotBar(), i, "B", 64);
    // C stacks to 10, so 25 need three slots: 10, 10 and 5 in slots 24 to 26.
    pack.AddItem(engine::Assets::Find<Ondravex::Storage::Item>("C"), 25);
    ASSERT_EQ(pack.Items.size(), 27u);
    ASSERT_EQ(pack.slots.size(), 27u);
    EXPECT_EQ(Content(Pack(24)), "C:10");
    EXPECT_EQ(Content(Pack(26)), "C:5");
}

// Follows one key through a first load without an entry, two saves, and a second storage that
// loads what the first one left.
TEST_F(StaticStorageTest, AKeyedStorageLoadsAndSavesItsOwnEntry) {
    Build();
    Record().ExternalDatas = {
        {.StorageKey = "Other", .Items = {{.Key = "B", .Data = {}, .Count = 1}}}};
    KeyedStorage& fresh = MakeKeyed(4);
    EXPECT_FALSE(fresh.found);
    EXPECT_EQ(fresh.Items.size(), 4u);
    EXPECT_EQ(fresh.slots.size(), 4u);
    EXPECT_FALSE(fresh.gameObject().activeSelf()) << "a menu storage starts closed";
    EXPECT_EQ(Record().ExternalDatas.size(), 1u) << "loading adds no entry";

    Put(fresh, 1, "A", 3);
    fresh.Save();
    Put(fresh, 2, "C", 1);
    fresh.Save();
    // Two saves left one entry: the first appended it after "Other" and the second rewrote it.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Other", "TestChest"}));
    const auto stored = Stored();
    const auto& saved = stored->ExternalDatas.at(1).Items;
    // Empty slots are saved as well, so each item keeps its index when loaded again.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(Content(saved[1]), "A:3");
    EXPECT_EQ(Content(saved[2]), "C:1");

    // A later scene's storage of the key finds its slots, more than its own count.
    KeyedStorage& again = MakeKeyed(2);
    // The saved entry's 4 slots win over the 2 this storage was set up with, so nothing saved is
    // lost.
    EXPECT_TRUE(again.found);
    EXPECT_EQ(again.Items.size(), 4u);
    EXPECT_EQ(Content(*again.Items[1]), "A:3");
}

TEST_F(StaticStorageTest, AStorageThatSaysNothingOfItsSavingIsRefused) {
    engine::GameObject& object = engine::GameObject::CreateUI("Bare");
    // Kept inactive so that the test, and not the engine's start-up, makes the call to Load.
    object.SetActive(false);
    auto& bare = object.AddComponent<BareStorage>();
    // Caught by hand because the message is checked along with the type. If nothing is thrown, the
    // line after the call records the failure.
    try {
        bare.Load();
        ADD_FAILURE() << "loading went on";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "No Loading Method Found, Please Override And Specify Loading Method For "
                     "This Storage");
    }
    try {
        bare.Save();
        ADD_FAILURE() << "saving went on";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "No Saving Method Found, Please Override And Specify Saving Method For This "
                     "Storage");
    }
}

}  // namespace
