/*
 * Checks that the decoration record turns into one exact JSON text and that reading this text
 * gives equal entries in the same order.
 */
#include "player/decoration/decoration_data.hpp"

#include <gtest/gtest.h>

#include "support/engine_test.hpp"

namespace {

using Ondravex::Decoration::DecorationData;

class DecorationDataTest : public testing_support::EngineTest {};

TEST_F(DecorationDataTest, EntriesAreWrittenInPlacementOrderAndReadBack) {
    DecorationData data;
    data.DecorationObjects = {{"WoodenCrate", "Floor", {1.5f, 0, -2}, {0, 90, 0}},
                              {"SeaPainting", "WallAhead", {0, 0.25f, 0}, {270, 0, 0}}};
    const std::string text = data.ToJson();
    // Comparing the whole text also pins member names, their order and the number format: -2 has
    // to appear as -2.0.
    EXPECT_EQ(text,
              R"({"DecorationObjects":[)"
              R"({"ItemKey":"WoodenCrate","SurfaceKey":"Floor",)"
              R"("Position":{"x":1.5,"y":0.0,"z":-2.0},"Rotation":{"x":0.0,"y":90.0,"z":0.0}},)"
              R"({"ItemKey":"SeaPainting","SurfaceKey":"WallAhead",)"
              R"("Position":{"x":0.0,"y":0.25,"z":0.0},"Rotation":{"x":270.0,"y":0.0,"z":0.0}}]})");

    // Reading into a fresh object means its entries can come from the text alone.
    DecorationData read;
    EXPECT_TRUE(read.FromJson(text).parsed);
    EXPECT_EQ(read.DecorationObjects, data.DecorationObjects);
}

}  // namespace
