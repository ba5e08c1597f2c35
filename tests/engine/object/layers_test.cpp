/*
 * Checks the layer name table with its bit masks and the set of defined tags, both global state
 * that the fixture resets after each test.
 */
#include "engine/object/layers.hpp"

#include <gtest/gtest.h>

#include "support/engine_test.hpp"

namespace engine {
namespace {

class LayersTest : public testing_support::EngineTest {
protected:
    ~LayersTest() override {
        Layers::Reset();
        Tags::Reset();
    }
};

TEST_F(LayersTest, NamedLayersMakeMasksAndBuiltInNamesStay) {
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_TRUE(Layers::SetName(8, "Water Surface"));
    // Slot 5 has a built-in name and 32 is out of range; each refusal returns false and logs one
    // error.
    EXPECT_FALSE(Layers::SetName(5, "Menus"));
    EXPECT_FALSE(Layers::SetName(32, "Beyond"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // The unknown name adds no bit: the mask is 1 + 256 = 257.
    const LayerMask mask = LayerMask::GetMask({"Default", "Water Surface", "Unknown"});
    EXPECT_EQ(mask.value, (1u << 0) | (1u << 8));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(5));
    EXPECT_FALSE((~mask).Contains(0));
    EXPECT_EQ(Layers::LayerToName(8), "Water Surface");
    EXPECT_EQ(Layers::LayerToName(40), "");
}

TEST_F(LayersTest, TagsAreStandardOrDefinedByTheProject) {
    EXPECT_TRUE(Tags::IsDefined("Player"));
    EXPECT_FALSE(Tags::IsDefined("Fish"));
    Tags::Define("Fish");
    EXPECT_TRUE(Tags::IsDefined("Fish"));
}

}  // namespace
}  // namespace engine
