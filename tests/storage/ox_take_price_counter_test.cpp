/*
 * Checks the sale price of slots, of item collections and of a single item with a count. The price
 * is one and a half times the item price, rounded up once for the total count of each kind.
 */
#include "storage/ox_take_price_counter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage_fixture.hpp"

namespace storage_testing {
namespace {

using Ondravex::Storage::ItemCollection;
using Ondravex::Storage::OXTakePriceCounter;

struct PriceCase {
    std::string name;
    std::vector<std::string> slots;
    int64_t price;
};

class PriceTest : public StorageTest {
protected:
    PriceTest() {
        ItemOf("A").Price = 5;
        ItemOf("B").Price = 7;
        ItemOf("C").Price = 3;
    }
};

TEST_F(PriceTest, SalePriceRoundsUpOncePerItemKind) {
    // Three at 5 give 15 * 1.5 = 22.5, so 23. Two single A give 10 * 1.5 = 15, while rounding each
    // stack would give 8 + 8 = 16.
    const std::vector<PriceCase> cases = {
        {"one stack of 3 at 5", {"A:3"}, 23},
        {"two stacks of 1 at 5 are one kind of 2", {"A:1", "", "A:1"}, 15},
        {"kinds are rounded each on its own", {"A:1", "B:1"}, 8 + 11},
        {"one fish at 7", {"B:1"}, 11},
        {"empty slots count nothing", {"", ""}, 0},
        {"stacks of a kind add up before rounding", {"C:1", "A:1", "C:2"}, 14 + 8},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& slots = Make(c.name, c.slots);
        EXPECT_EQ(OXTakePriceCounter::SalePrice(slots.Items), c.price);
        // One entry per filled slot, not merged, so this overload must also add up equal items.
        std::vector<ItemCollection> collections;
        for (const auto& slot : slots.Items)
            if (!Ondravex::Storage::ItemInfoExtension::IsEmpty(slot))
                collections.push_back({.Item = slot->Item, .Count = slot->Count});
        EXPECT_EQ(OXTakePriceCounter::SalePrice(collections), c.price);
    }
}

TEST_F(PriceTest, LargeStacksDoNotOverflowTheProduct) {
    ItemOf("A").Price = 2000000000;
    // 4 * 2000000000 does not fit in 32 bits.
    EXPECT_EQ(OXTakePriceCounter::SalePrice(ItemOf("A"), 4), 12000000000);
    EXPECT_EQ(OXTakePriceCounter::SalePrice(ItemOf("A"), 0), 0);
}

}  // namespace
}  // namespace storage_testing
