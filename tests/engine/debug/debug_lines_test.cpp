/*
 * Checks how long debug lines are kept and on which platforms. A behaviour draws a line on each
 * update, and the tests run single frames and look at the list in between. The platform is global
 * state, so the fixture sets it before each test.
 */
#include "engine/debug/debug_lines.hpp"

#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class DebugLinesTest : public testing_support::EngineTest {
protected:
    // Other platforms keep no lines, so without this the lifetime test would find an empty list.
    DebugLinesTest() { Application::SetPlatform(RuntimePlatform::Editor); }
};

// Draws one line per update, tagged with the frame it was drawn in.
class FrameMarker : public Behaviour {
public:
    float frame = 0;
    void Update() override {
        // Counted before drawing, so the first frame's line ends at x = 1.
        ++frame;
        DebugLines::DrawLine(Vector3::zero, {frame, 0, 0}, Color::green);
    }
};

TEST_F(DebugLinesTest, ALineLastsUntilTheNextFrameStarts) {
    GameObject::Create("marker").AddComponent<FrameMarker>();
    RunFrames(1);
    ASSERT_EQ(DebugLines::Lines().size(), 1u);
    EXPECT_EQ(DebugLines::Lines()[0].to, Vector3(1, 0, 0));
    EXPECT_EQ(DebugLines::Lines()[0].color, Color::green);

    // Drawn between two frames, this line joins the one from frame 1. Starting the next frame
    // clears both, and its update then adds the line ending at x = 2.
    DebugLines::DrawLine(Vector3::up, Vector3::down, Color::red);
    EXPECT_EQ(DebugLines::Lines().size(), 2u);
    RunFrames(1);
    ASSERT_EQ(DebugLines::Lines().size(), 1u);
    EXPECT_EQ(DebugLines::Lines()[0].to, Vector3(2, 0, 0));
}

TEST_F(DebugLinesTest, OnlyTheEditorKeepsLines) {
    for (RuntimePlatform player :
         {RuntimePlatform::Android, RuntimePlatform::IPhone, RuntimePlatform::Desktop}) {
        // Changing the platform takes effect at once, without a frame in between.
        Application::SetPlatform(player);
        EXPECT_FALSE(DebugLines::enabled());
        DebugLines::DrawLine(Vector3::zero, Vector3::one, Color::white);
        EXPECT_TRUE(DebugLines::Lines().empty()) << ToString(player);
    }
    Application::SetPlatform(RuntimePlatform::Editor);
    EXPECT_TRUE(DebugLines::enabled());
    DebugLines::DrawLine(Vector3::zero, Vector3::one, Color::white);
    EXPECT_EQ(DebugLines::Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
