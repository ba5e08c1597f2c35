/*
 * Checks that loading a room turns its saved decoration entries into live objects. The first two
 * tests fill the room record before LoadRoom(), because loading is what reads it, and then compare
 * the live side, manager->ObjectDataRefs, with the saved side, Record().DecorationObjects. The two
 * lists need not be the same length: an entry that cannot be rebuilt stays in the record without
 * an object. The last test builds a second manager by hand to check how repeated keys are handled.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "decoration_fixture.hpp"

namespace decoration_testing {
namespace {

TEST_F(DecorationTest, ARestoredRoomRebuildsEveryEntryOnItsSurfaceAtTheSavedPose) {
    Record().DecorationObjects = {
        {"WoodenCrate", "Floor", {1, 0.5f, 2}, {0, 90, 0}},
        {"SeaPainting", "WallAhead", {0.5f, 0.2f, -0.5f}, {270, 0, 0}},
        {"HangingLantern", "Ceiling", {-1, -0.5f, 1}, {180, 0, 0}},
    };
    LoadRoom();
    ASSERT_EQ(manager->ObjectDataRefs.size(), 3u);
    // The wall's object name has a space that its saved key, WallAhead, lacks, so the expected
    // names are listed here instead of being read from the entry.
    const std::vector<std::string> surfaces = {"Floor", "Wall Ahead", "Ceiling"};
    for (std::size_t i = 0; i < 3; ++i) {
        const DecorationObjectData& saved = Record().DecorationObjects[i];
        SCOPED_TRACE(saved.ItemKey);
        const GameObject* object = manager->ObjectDataRefs[i].Object.Get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->transform().parent()->gameObject().name, surfaces[i]);
        EXPECT_TRUE(
            player_testing::Near(object->transform().localPosition(), saved.Position, 1e-5f));
        // Rotated forward vectors are compared because different Euler triples can describe the
        // same rotation. A difference in roll about the forward axis would not show here.
        EXPECT_TRUE(player_testing::Near(
            object->transform().localRotation() * Vector3::forward,
            engine::Quaternion::Euler(saved.Rotation) * Vector3::forward, 1e-4f));
        EXPECT_EQ(manager->GetItem(object), &Item(saved.ItemKey));
        // Restored decorations keep their own look.
        EXPECT_NE(MaterialOf(object), "Decoration_Placed");
    }
    // Restoring must not record the objects again, or each load would add the same three entries
    // once more.
    EXPECT_EQ(Record().DecorationObjects.size(), 3u);
}

TEST_F(DecorationTest, EntriesThisRoomCannotRebuildAreSkippedAndKept) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each of the first four entries is broken in one field: item key, surface key, position,
    // rotation. Only the fifth can be rebuilt.
    Record().DecorationObjects = {
        {"NoSuchItem", "Floor", {1, 0, 1}, {0, 0, 0}},
        {"WoodenCrate", "NoSuchSurface", {1, 0, 1}, {0, 0, 0}},
        {"WoodenCrate", "Floor", {kInfinity, 0, 1}, {0, 0, 0}},
        {"WoodenCrate", "Floor", {1, 0, 1}, {0, nan, 0}},
        {"WoodenCrate", "Floor", {-1, 0.5f, 1}, {0, 0, 0}},
    };
    LoadRoom();
    ASSERT_EQ(manager->ObjectDataRefs.size(), 1u);
    EXPECT_TRUE(player_testing::Near(manager->ObjectDataRefs[0].Object->transform().localPosition(),
                                     {-1, 0.5f, 1}, 1e-5f));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    for (const char* expected : {"NoSuchItem", "NoSuchSurface"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, expected));
    }

    // Placing and destroying the good one leaves the skipped entries in place.
    ASSERT_EQ(Record().DecorationObjects.size(), 5u);
    // The one live object has index 0 in ObjectDataRefs but its entry has index 4 in the record.
    // Removing by the live index would delete the NoSuchItem entry instead.
    manager->DestroyDecoration(*manager->ObjectDataRefs[0].Object);
    ASSERT_EQ(Record().DecorationObjects.size(), 4u);
    EXPECT_EQ(Record().DecorationObjects[0].ItemKey, "NoSuchItem");
    EXPECT_EQ(Record().DecorationObjects[1].SurfaceKey, "NoSuchSurface");
}

TEST_F(DecorationTest, DuplicateItemAndSurfaceKeysKeepTheFirst) {
    LoadRoom();
    // A second manager over the same scene content, with each reference twice.
    GameObject& other = GameObject::Create("Other Manager");
    // Kept inactive until both lists are filled, so the manager does not start with empty ones.
    other.SetActive(false);
    auto& second = other.AddComponent<Ondravex::Decoration::OXDecorationManager>();
    second.ItemReferences = {&Item("WoodenCrate"), &Item("WoodenCrate")};
    second.Surfaces = {manager->Surfaces[0], manager->Surfaces[0]};
    other.SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "Found multiple decoration item reference with the same key : WoodenCrate"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Found multiple decoration surface with the same key!"));
    EXPECT_EQ(second.ItemRefs.size(), 1u);
    EXPECT_EQ(second.SurfaceRefs.size(), 1u);
}

}  // namespace
}  // namespace decoration_testing
