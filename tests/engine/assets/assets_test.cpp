/*
 * Pins down the asset registry: assets are filed under their own type and name, can be found
 * through base types, are refused as duplicates and are destroyed on reset. A base with two
 * sibling types and one unrelated type cover the lookup cases, and a captured log shows which
 * errors were reported. The registry is global, so the fixture empties it around each test.
 */
#include "engine/assets/assets.hpp"

#include <gtest/gtest.h>

#include "engine/log/log.hpp"

namespace engine {
namespace {

struct Item : Asset {
    Item(std::string itemName, int itemPrice) : Asset(std::move(itemName)), price(itemPrice) {}
    int price;
};
struct FishItem : Item {
    using Item::Item;
};
struct BaitItem : Item {
    using Item::Item;
};
struct Settings : Asset {
    using Asset::Asset;
};

class AssetsTest : public ::testing::Test {
protected:
    // Clearing first keeps assets left by other tests from being found here; clearing again at the
    // end leaves none for those that follow.
    AssetsTest() { Assets::Reset(); }
    ~AssetsTest() override { Assets::Reset(); }

    CaptureSink log;
};

// Asks the object table by slot and serial instead of following a pointer, so it can be used after
// the asset has been destroyed.
bool Alive(uint32_t slot, uint32_t serial) {
    return ObjectTable::Resolve(slot, serial) != nullptr;
}

TEST_F(AssetsTest, FindAnswersTheAssetByTypeAndName) {
    Item* hook = Assets::Add(std::make_unique<Item>("Hook", 5));
    // The same name under an unrelated type is no duplicate, because type and name together form
    // the key.
    Settings* hookSettings = Assets::Add(std::make_unique<Settings>("Hook"));

    EXPECT_EQ(Assets::Find<Item>("Hook"), hook);
    EXPECT_EQ(Assets::Find<Settings>("Hook"), hookSettings);
    EXPECT_EQ(Assets::Find<Item>("Net"), nullptr);
    EXPECT_EQ(hook->ObjectName(), "Hook");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AssetsTest, SecondAssetOfSameTypeAndNameIsRefusedAndTheFirstKept) {
    Item* first = Assets::Add(std::make_unique<Item>("Hook", 1));
    auto second = std::make_unique<Item>("Hook", 2);
    // Read before the move, since the pointer is empty afterwards.
    const uint32_t slot = second->Slot();
    const uint32_t serial = second->Serial();

    // Ownership passes to Add even when it refuses, so the second asset is destroyed and the
    // caller gets the first one back.
    EXPECT_EQ(Assets::Add(std::move(second)), first);

    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Duplicate asset Item \"Hook\": keeping the first one"});
    EXPECT_EQ(Assets::Find<Item>("Hook")->price, 1);
    EXPECT_EQ(Assets::Count(), 1u);
    EXPECT_FALSE(Alive(slot, serial));
}

TEST_F(AssetsTest, NullAssetIsRefused) {
    // With no object to ask, the type in the message can come only from the pointer's static type.
    EXPECT_EQ(Assets::Add(std::unique_ptr<Item>()), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Cannot add a null asset as Item"});
}

TEST_F(AssetsTest, DerivedAssetIsFoundThroughItsBases) {
    // Asked before any fish exists, so a remembered answer must not hide the fish later.
    EXPECT_EQ(Assets::Find<Item>("Pike"), nullptr);
    FishItem* pike = Assets::Add(std::make_unique<FishItem>("Pike", 30));

    EXPECT_EQ(Assets::Find<FishItem>("Pike"), pike);
    EXPECT_EQ(Assets::Find<Item>("Pike"), pike);
    EXPECT_EQ(Assets::Find<Asset>("Pike"), pike);
    // The search goes from a base to its derived types, never sideways to a sibling.
    EXPECT_EQ(Assets::Find<BaitItem>("Pike"), nullptr);
    EXPECT_EQ(Assets::Find<Settings>("Pike"), nullptr);
}

TEST_F(AssetsTest, AssetAddedThroughABasePointerIsFiledUnderItsOwnType) {
    std::unique_ptr<Item> asItem = std::make_unique<FishItem>("Pike", 30);
    // The pointer says Item but the object is a FishItem, so filing has to go by the object's
    // dynamic type.
    Item* pike = Assets::Add(std::move(asItem));

    EXPECT_EQ(Assets::Find<FishItem>("Pike"), pike);
    EXPECT_EQ(Assets::Find<BaitItem>("Pike"), nullptr);
    // A plain Item of the same name is another type, so it may sit beside the fish.
    Item* plain = Assets::Add(std::make_unique<Item>("Pike", 1));
    EXPECT_NE(plain, pike);
    // Collides with the fish that was added through the Item pointer, which shows that it was
    // filed as a FishItem.
    EXPECT_EQ(Assets::Add(std::make_unique<FishItem>("Pike", 2)), pike);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Duplicate asset FishItem \"Pike\": keeping the first one"});
}

TEST_F(AssetsTest, OwnTypeWinsOverADerivedTypeOfTheSameName) {
    // The fish goes in first, so taking the earliest match would return the wrong asset for Item
    // below.
    FishItem* fish = Assets::Add(std::make_unique<FishItem>("Pike", 30));
    Item* plain = Assets::Add(std::make_unique<Item>("Pike", 1));

    EXPECT_EQ(Assets::Find<Item>("Pike"), plain);
    EXPECT_EQ(Assets::Find<FishItem>("Pike"), fish);
}

TEST_F(AssetsTest, AllListsEveryMatchInTheOrderAdded) {
    Item* hook = Assets::Add(std::make_unique<Item>("Hook", 1));
    Assets::Add(std::make_unique<Settings>("Controls"));
    FishItem* pike = Assets::Add(std::make_unique<FishItem>("Pike", 30));
    BaitItem* worm = Assets::Add(std::make_unique<BaitItem>("Worm", 2));
    FishItem* carp = Assets::Add(std::make_unique<FishItem>("Carp", 20));

    // A query by base type mixes the derived types in the order they were added, without grouping
    // them, and leaves out Settings.
    EXPECT_EQ(Assets::All<Item>(), (std::vector<Item*>{hook, pike, worm, carp}));
    EXPECT_EQ(Assets::All<FishItem>(), (std::vector<FishItem*>{pike, carp}));
    EXPECT_EQ(Assets::All<Asset>().size(), 5u);
}

TEST_F(AssetsTest, GetLogsTheMissingTypeAndName) {
    Assets::Add(std::make_unique<FishItem>("Pike", 30));

    // Get accepts derived assets just as Find does. It logs only when nothing matches, so this
    // call adds no message.
    EXPECT_NE(Assets::Get<Item>("Pike"), nullptr);
    EXPECT_EQ(Assets::Get<FishItem>("Carp"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Missing asset FishItem \"Carp\""});
}

TEST_F(AssetsTest, ResetDestroysEveryAssetAndStartsAfresh) {
    FishItem* pike = Assets::Add(std::make_unique<FishItem>("Pike", 30));
    const uint32_t slot = pike->Slot();
    const uint32_t serial = pike->Serial();
    // Looking up through the base before the reset means that a remembered answer, if kept, would
    // show up below as a pointer to a destroyed asset.
    ASSERT_EQ(Assets::Find<Item>("Pike"), pike);

    Assets::Reset();

    EXPECT_FALSE(Alive(slot, serial));
    EXPECT_EQ(Assets::Count(), 0u);
    EXPECT_EQ(Assets::Find<Item>("Pike"), nullptr);
    FishItem* again = Assets::Add(std::make_unique<FishItem>("Pike", 31));
    EXPECT_EQ(Assets::Find<Item>("Pike"), again);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
