// The backpack in the player's test yard: it loads with the yard, the stacks
// lying there go into it, and a finger on its button opens it, all without a
// complaint in the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/player_rig.hpp"
#include "engine/input/key_code.hpp"
#include "engine/log/log.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/prefs.hpp"
#include "storage/backpack.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/item_content.hpp"
#include "storage/pickable_item.hpp"
#include "storage/storages_data.hpp"

namespace {

using Ondravex::Storage::Backpack;
using Ondravex::Storage::PickableItem;

// Loads the player's whole yard and plays through it, picking up the stacks on the ground and then
// opening the backpack by touch. The item content is loaded in the constructor, ahead of the yard.
// The log is checked last, so a complaint from any earlier step fails the test.
class BackpackSceneTest : public player_testing::PlayerRigTest {
protected:
    BackpackSceneTest() { Ondravex::Storage::ItemContent::Load(); }
};

TEST_F(BackpackSceneTest, TheYardsStacksGoIntoTheBackpackWhichAFingerOpens) {
    LoadYard();
    RunFrames(2);
    Backpack* pack = Instance::Get<Backpack>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Items.size(), 24u);
    ASSERT_TRUE(pack->holdableStorage);
    EXPECT_EQ(pack->holdableStorage->Items.size(), 6u);
    EXPECT_FALSE(pack->IsActive());

    std::vector<PickableItem*> lying = engine::FindObjectsOfType<PickableItem>();
    ASSERT_EQ(lying.size(), 2u);
    // The pointers are not used again after this loop, since interacting makes the stacks leave
    // the scene, which is checked a frame later.
    for (PickableItem* stack : lying) stack->OnInteract();
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<PickableItem>().empty());
    EXPECT_TRUE(pack->Contains("Rope", 5));
    EXPECT_TRUE(pack->Contains("Seashell", 3));
    // The test never saves by itself, so this text shows that picking up wrote the five ropes to
    // the prefs.
    EXPECT_NE(engine::Prefs::GetString("Storages1.0").find(R"("Key":"Rope","Data":"","Count":5)"),
              std::string::npos);

    const engine::Transform* button = pack->transform().parent()->Find("BackpackButton");
    ASSERT_NE(button, nullptr);
    const auto corners = static_cast<const engine::RectTransform&>(*button).GetWorldCorners();
    // The midpoint of two opposite corners is the button's centre: corners at (100, 40) and (180,
    // 80) give (140, 60).
    input.TouchDown(0, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    RunFrames(2);
    input.TouchUp(0);
    RunFor(0.5f);
    EXPECT_TRUE(pack->IsActive());
    EXPECT_TRUE(pack->gameObject().activeInHierarchy());
    EXPECT_TRUE(Root().HasMenuShowed());

    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
