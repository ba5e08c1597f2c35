/*
 * Queues scripted keys, mouse moves, touches and text on the fixture's input source, runs whole
 * frames, and checks what the static Input queries then answer. Queued input shows once RunFrames
 * lets an input step sample it, so the tests go in turns: queue, run, ask. The answers live in
 * Input and not in the source that caused them, which is why two sources can act on one key.
 * Refused requests are checked through the messages kept in log.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/scripted_input.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class InputStateTest : public testing_support::EngineTest {
protected:
    // "down held up" of the key for each of the next frames.
    std::vector<std::string> KeyFrames(KeyCode key, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the key is asked, so what a test queued before the call shows
            // in the first entry.
            RunFrames(1);
            out.push_back(std::string(Input::GetKeyDown(key) ? "down " : "- ") +
                          (Input::GetKey(key) ? "held " : "- ") +
                          (Input::GetKeyUp(key) ? "up" : "-"));
        }
        return out;
    }
};

using Frames = std::vector<std::string>;
// The script's own rules, seen through the same state.
using ScriptedInputTest = InputStateTest;

TEST_F(InputStateTest, KeyEdgesHoldForExactlyTheFrameThatSampledThem) {
    input.Press(KeyCode::W);
    EXPECT_EQ(KeyFrames(KeyCode::W, 2), (Frames{"down held -", "- held -"}));
    input.Release(KeyCode::W);
    EXPECT_EQ(KeyFrames(KeyCode::W, 2), (Frames{"- - up", "- - -"}));
}

TEST_F(ScriptedInputTest, PressesLastAsLongAsAsked) {
    struct Case {
        const char* name;
        void (*script)(ScriptedInput&);
        Frames expected;
    };
    // Each expected list has one entry per frame. A hold of 0 frames goes down and up in the same
    // step, so both edges show while the key never counts as held. A hold of 2 shows as held twice
    // and gives its up edge in the third frame.
    const Case cases[] = {
        {"a press within one frame",
         [](ScriptedInput& in) { in.Hold(KeyCode::Q, 0); },
         {"down - up", "- - -"}},
        {"two frames",
         [](ScriptedInput& in) { in.Hold(KeyCode::Q, 2); },
         {"down held -", "- held -", "- - up", "- - -"}},
        // 1/60 s frames: 0.05 s have passed three frames after the press.
        {"0.05 seconds",
         [](ScriptedInput& in) { in.HoldSeconds(KeyCode::Q, 0.05f); },
         {"down held -", "- held -", "- held -", "- - up", "- - -"}},
        {"a press and a release before one step",
         [](ScriptedInput& in) {
             in.Press(KeyCode::Q);
             in.Release(KeyCode::Q);
         },
         {"down - up", "- - -"}},
        {"a press while held",
         [](ScriptedInput& in) {
             in.Press(KeyCode::Q);
             // The key is already down, so the second press makes no new down edge.
             in.Press(KeyCode::Q);
         },
         {"down held -", "- held -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(input);
        EXPECT_EQ(KeyFrames(KeyCode::Q, static_cast<int>(c.expected.size())), c.expected);
        // A case must end with the key up. One frame samples the release and the second clears its
        // up edge, so none of it leaks into the first entry of the next case.
        input.Release(KeyCode::Q);
        RunFrames(2);
    }
}

TEST_F(InputStateTest, MouseButtonsAnswerByNumber) {
    input.Hold(KeyCode::Mouse1, 1);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"There is no mouse button 7 (0 to 6)",
                                        "There is no mouse button -1 (0 to 6)"}));
}

TEST_F(InputStateTest, PointerAndWheelAnswerTheLastStep) {
    input.MovePointer({320, 200});
    input.Scroll(2);
    // Scrolls queued for one step add up: 2 - 0.5 = 1.5 on the y axis. The next frame's delta is
    // back to zero while the position stays.
    input.Scroll(-0.5f);
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(320, 200));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(320, 200));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST_F(InputStateTest, TouchesKeepTheirOrderAndPhases) {
    auto phases = [] {
        std::string out;
        for (const Touch& touch : Input::touches()) {
            // Indexed by the phase's numeric value, so the names must stand in the order of the
            // enum.
            static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended"};
            out +=
                std::to_string(touch.fingerId) + ":" + kNames[static_cast<int>(touch.phase)] + " ";
        }
        return out;
    };
    // Finger 4 lands first and stays first: touches keep the order they came in, not that of their
    // ids.
    input.TouchDown(4, {10, 10});
    input.TouchDown(2, {50, 50});
    RunFrames(1);
    EXPECT_EQ(phases(), "4:Began 2:Began ");
    input.TouchMove(2, {53, 54});
    RunFrames(1);
    EXPECT_EQ(phases(), "4:Stationary 2:Moved ");
    // GetTouch takes a place in the list, not a finger id: place 1 is finger 2, moved from (50,
    // 50) to (53, 54).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(3, 4));
    input.TouchUp(4);
    RunFrames(1);
    EXPECT_EQ(phases(), "4:Ended 2:Stationary ");
    // An ended touch is listed for one frame and then dropped. That moves finger 2 to place 0 and
    // leaves place 1 empty; asking for it logs an error and gives a touch with finger id 0.
    RunFrames(1);
    EXPECT_EQ(phases(), "2:Stationary ");
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"There is no touch 1 (1 touches this frame)"}));
}

TEST_F(InputStateTest, PrimaryTouchIsMouseButtonZero) {
    input.TouchDown(7, {100, 80});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 80));
    input.TouchDown(8, {300, 300});  // a second finger is no mouse
    input.TouchMove(7, {110, 90});
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 90));
    input.TouchUp(8);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    input.TouchUp(7);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputStateTest, TypedTextArrivesInOneFrameWithItsKeysTapped) {
    input.Type("p7 \xC3\xA9");
    RunFrames(1);
    EXPECT_EQ(Input::inputString(), "p7 \xC3\xA9");
    for (KeyCode key : {KeyCode::P, KeyCode::Alpha7, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_TRUE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKeyUp(key));
        EXPECT_FALSE(Input::GetKey(key));
    }
    RunFrames(1);
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(ScriptedInputTest, TypedBytesThatStartNoCharacterAreLeftOut) {
    // Split in two because a hex escape takes in every hex digit after it, and the b would become
    // part of the first one. 0xC3 opens a two-byte character, but nothing follows it.
    input.Type(
        "a\xFF"
        "b\xC3");
    RunFrames(1);
    EXPECT_EQ(Input::inputString(), "ab");
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Typed text has a byte 0xFF that starts no UTF-8 character; it is left out",
                  "Typed text has a byte 0xC3 that starts no UTF-8 character; it is left out"}));
}

TEST_F(ScriptedInputTest, ScriptsOfNegativeLengthAreRefused) {
    input.Hold(KeyCode::A, -1);
    input.HoldSeconds(KeyCode::A, -0.5f);
    input.Drag({0, 0}, {10, 10}, -2);
    EXPECT_TRUE(input.idle());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"A key cannot be held for -1 frames",
                                        "A key cannot be held for -0.5 seconds",
                                        "A drag cannot last -2 frames"}));
}

TEST_F(ScriptedInputTest, DragPressesMovesInEqualStepsAndReleasesAtTheEnd) {
    std::vector<std::string> frames;
    input.Drag({100, 100}, {160, 130}, 3);
    // The second condition makes sure at least one frame is recorded. Each step moves by (60 / 3,
    // 30 / 3) = (20, 10), and the last step and the release share the fourth frame.
    while (!input.idle() || frames.empty()) {
        RunFrames(1);
        const Vector2 at = Input::mousePosition();
        frames.push_back(
            std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)) +
            (Input::GetMouseButtonDown(0) ? " down" : "") +
            (Input::GetMouseButton(0) ? " held" : "") + (Input::GetMouseButtonUp(0) ? " up" : ""));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"100,100 down held", "120,110 held", "140,120 held",
                                                "160,130 up"}));
}

TEST_F(ScriptedInputTest, SourceDestroyedTakesItsPendingInputWithIt) {
    {
        ScriptedInput other;
        other.Hold(KeyCode::K, 5);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKey(KeyCode::K));
    }
    RunFrames(6);  // its release never comes; nothing is left polling a dead source
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    // The held state belongs to Input, so another source can end it.
    input.Release(KeyCode::K);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
}

}  // namespace
}  // namespace engine
