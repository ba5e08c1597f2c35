/*
 * Checks that vectors, quaternions and colours inside a struct registered with ENGINE_FIELDS are
 * written to JSON as objects keyed by component, and that an incomplete one is rejected on
 * reading.
 */
#include "engine/json/math_traits.hpp"

#include <gtest/gtest.h>

#include "engine/json/json.hpp"

namespace engine {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Color tint = Color::white;
    Vector2Int cell;
};
ENGINE_FIELDS(Pose, position, rotation, tint, cell)

TEST(MathTraits, VectorsQuaternionsAndColoursWriteByComponentName) {
    Pose pose{{1, 2.5f, -3}, Quaternion::identity, {0.1f, 0.2f, 0.3f, 1}, {4, -5}};
    const std::string text = json::Write(pose);
    EXPECT_EQ(
        text,
        R"({"position":{"x":1.0,"y":2.5,"z":-3.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
        R"("tint":{"r":0.1,"g":0.2,"b":0.3,"a":1.0},"cell":{"x":4,"y":-5}})");
    Pose back;
    EXPECT_TRUE(json::Read(back, text).parsed);
    // Writing the copy again compares every field through its text.
    EXPECT_EQ(json::Write(back), text);
}

TEST(MathTraits, AVectorMissingAComponentIsSkippedWhole) {
    Pose pose{{7, 8, 9}, Quaternion::identity, Color::white, {}};
    // With z absent the read adds one warning and leaves position untouched, so x stays 7 instead
    // of becoming 1.
    const json::ReadResult result = json::Read(pose, R"({"position":{"x":1,"y":2}})");
    EXPECT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(pose.position.x, 7);
}

}  // namespace
}  // namespace engine
