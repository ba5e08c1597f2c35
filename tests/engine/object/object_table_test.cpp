/*
 * Shows that a Ref to a destroyed object stays empty even when its slot has no serials left. One
 * asset fixes the slot, a second uses up its last serial, and later assets must land in other
 * slots.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class ObjectTableTest : public testing_support::EngineTest {};

TEST_F(ObjectTableTest, ASlotWhoseSerialsRanOutIsRetiredSoAnOldRefNeverMatchesAgain) {
    auto first = std::make_unique<Asset>("first");
    const uint32_t slot = first->Slot();
    first.reset();
    // The next object takes one more than this, so `last` gets the maximum.
    ObjectTable::SetSlotSerialForTests(slot, std::numeric_limits<uint32_t>::max() - 1);

    auto last = std::make_unique<Asset>("last");
    ASSERT_EQ(last->Slot(), slot);
    EXPECT_EQ(last->Serial(), std::numeric_limits<uint32_t>::max());
    const Ref<Asset> stale(last.get());
    last.reset();

    std::vector<std::unique_ptr<Asset>> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(std::make_unique<Asset>("later"));
        EXPECT_NE(later.back()->Slot(), slot);
        // Wrapping past the maximum would give 0.
        EXPECT_NE(later.back()->Serial(), 0u);
        EXPECT_FALSE(stale);
    }
}

}  // namespace
}  // namespace engine
