// A stack lying in the world: what it offers the interaction hub and what
// picking it up does, and the ready-made item panel for slot clicks.

#include "storage/pickable_item.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backpack_fixture.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "storage/on_storage_slot_click_override.hpp"

namespace {

using Ondravex::Storage::PickableItem;
using storage_testing::Backpack;
using storage_testing::Content;
using storage_testing::StorageSlot;

class PickableItemTest : public storage_testing::BackpackTest {
protected:
    // Makes a stack from the dropped-item prefab. Item and count are set on the new instance, so
    // the prefab stays as it was for the next test.
    PickableItem& Lying(const std::string& key, int count) {
        const engine::GameObject* prefab =
            engine::Prefabs::Find(Gorlanveil::StoragePrefabs::kDroppedItem);
        auto& lying = engine::Instantiate(*prefab->GetComponent<PickableItem>());
        lying.item = engine::Assets::Find<Ondravex::Storage::Item>(key);
        lying.itemCount = count;
        return lying;
    }
};

TEST_F(PickableItemTest, ItOffersAPickupOnFWithTheClickSound) {
    Build();
    PickableItem& lying = Lying("A", 3);
    EXPECT_EQ(lying.Label(), "Pickup");
    EXPECT_EQ(lying.BindingKey(), "F");
    EXPECT_EQ(lying.ClickSound(), "Click");
    EXPECT_TRUE(lying.Interactable());
    lying.IsInteractable = false;
    EXPECT_FALSE(lying.Interactable());
    // Once InteractIcon is set, Icon() must return that very sprite.
    auto* own = engine::Assets::Add(std::make_unique<engine::Sprite>("Own", engine::Vector2(8, 8)));
    lying.InteractIcon = own;
    EXPECT_EQ(lying.Icon().Get(), own);
}

TEST_F(PickableItemTest, PickingUpPutsTheStackIntoTheBackpackAndRemovesIt) {
    Backpack& pack = Build();
    Put(pack, 0, "B", 1);
    // More than one slot can hold: with slot 0 taken by B, the 70 split into 64 in slot 1 and 6 in
    // slot 2.
    PickableItem& lying = Lying("A", 70);
    // Turns false once the object is destroyed, which the plain reference lying could not tell.
    const engine::Ref<PickableItem> ref = &lying;
    lying.OnInteract();
    // One frame passes so that a removal put off until then has happened.
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Content(*pack.Items[1]), "A:64");
    EXPECT_EQ(Content(*pack.Items[2]), "A:6");
    // The same result is read from three places: the storage's slots, the slot on screen and the
    // saved data.
    EXPECT_EQ(Content(Pack(1)), "A:64");
    EXPECT_EQ(Content(Stored()->BackpackData.Items.at(2)), "A:6");
}

TEST_F(PickableItemTest, PickingUpIntoAFullBackpackLeavesTheStackLying) {
    // With the Fixed slot type the backpack cannot grow to make room.
    Backpack& pack = Build(
        [](Backpack&) { Settings().BackpackSlotType = Ondravex::Storage::SlotConstraint::Fixed; });
    for (int i = 0; i < 24; ++i) Put(pack, i, "B", 64);
    // The hot bar is filled as well, so that no free slot is left there to take the stack.
    for (int i = 0; i < 6; ++i) Put(HotBar(), i, "C", 10);
    PickableItem& lying = Lying("A", 2);
    const engine::Ref<PickableItem> ref = &lying;
    // Filling the slots may have saved, so the counter starts again here; a refused pickup must
    // not save.
    saves = 0;
    lying.Pickup();
    RunFrames(1);
    ASSERT_TRUE(ref);
    EXPECT_EQ(lying.itemCount, 2);
    EXPECT_EQ(Content(*pack.Items[0]), "B:64");
    EXPECT_EQ(saves, 0);

    // Room made later lets it in.
    pack.Items[5]->Clear();
    // The same object is tried again, which works only if the failed attempt left its item and
    // count alone.
    lying.Pickup();
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Content(*pack.Items[5]), "A:2");
}

TEST_F(PickableItemTest, TheItemPanelShowsTheClickedStack) {
    Backpack& pack = Build();
    auto* icon =
        engine::Assets::Add(std::make_unique<engine::Sprite>("Icon_A", engine::Vector2(8, 8)));
    engine::Assets::Find<Ondravex::Storage::Item>("A")->Icon = icon;
    Put(pack, 2, "A", 12);

    engine::GameObject& panel = engine::GameObject::CreateUI("ItemInfo");
    // Starts hidden, so the first check shows that clicking an empty slot does not open it.
    panel.SetActive(false);
    // The click handler is given only the panel, so it has to find these three children by itself.
    auto& image = engine::GameObject::CreateUI("Image", &panel).AddComponent<engine::Image>();
    auto& count = engine::GameObject::CreateUI("Count", &panel).AddComponent<engine::Text>();
    auto& name = engine::GameObject::CreateUI("Name", &panel).AddComponent<engine::Text>();
    engine::GameObject& holder = engine::GameObject::Create("Override");
    // Kept inactive until both fields are set, so the component does not become active while they
    // are null.
    holder.SetActive(false);
    auto& clicks = holder.AddComponent<Ondravex::Storage::OnStorageSlotClickOverride>();
    clicks.storage = &pack;
    clicks.ItemInfoMenu = &panel;
    holder.SetActive(true);

    Backpack::Open();
    RunFor(0.5f);
    Click(Pack(5));
    EXPECT_FALSE(panel.activeSelf()) << "an empty slot shows nothing";
    Click(Pack(2));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(image.sprite.Get(), icon);
    EXPECT_EQ(count.text.str(), "12");
    // The panel shows the item's Name, not its key "A".
    EXPECT_EQ(name.text.str(), "Item A");
}

}  // namespace
