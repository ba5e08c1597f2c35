// Scripted pointers reach the UI through the input step, as a real one does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ui/ui_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/event_system.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using testing_support::Journal;

// Journals the pointer calls in the order they come. Only a drag carries a number, its x rounded,
// since the steps are computed in floats.
class DragProbe : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    Journal* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back("Down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back("Up"); }
    void OnBeginDrag(PointerEventData&) override { journal->push_back("BeginDrag"); }
    void OnDrag(PointerEventData& data) override {
        journal->push_back("Drag " + std::to_string(std::lround(data.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { journal->push_back("EndDrag"); }
};

class PointerInputTest : public testing_support::UiTest {
protected:
    // The canvas is bound before the body runs, because the button is built in it. The button
    // covers x 100 to 300 and y 100 to 200, so (150, 150) hits it while (400, 400) and (500, 500)
    // miss.
    PointerInputTest() : canvas(MakeCanvas()) {
        MakeImage(canvas.gameObject(), "button", Rect(100, 100, 200, 100))
            .gameObject()
            .AddComponent<Button>()
            .onClick.AddListener([this] { ++clicks; });
    }

    Canvas& canvas;
    int clicks = 0;
};

TEST_F(PointerInputTest, MouseClickReachesTheButtonUnderThePointer) {
    input.MovePointer({150, 150});
    input.Hold(KeyCode::Mouse0, 1);
    // The press and the release one frame later make the click, so both frames are needed.
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
    input.MovePointer({500, 500});
    input.Hold(KeyCode::Mouse0, 1);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, DragReachesTheDragHandlerStepByStep) {
    Journal journal;
    MakeImage(canvas.gameObject(), "handle", Rect(400, 100, 100, 100))
        .gameObject()
        .AddComponent<DragProbe>()
        .journal = &journal;
    // The first frame only presses at 420. Three steps of 60 / 3 = 20 follow, and the last one at
    // 480 also carries the release, which is reported before the end of the drag.
    input.Drag({420, 150}, {480, 150}, 3);
    RunFrames(4);
    EXPECT_EQ(journal,
              (Journal{"Down", "BeginDrag", "Drag 440", "Drag 460", "Drag 480", "Up", "EndDrag"}));
}

TEST_F(PointerInputTest, PrimaryTouchTapsTheUiAsPointerZero) {
    input.TouchDown(3, {400, 400});  // the primary touch, away from the button
    input.TouchDown(5, {150, 150});  // a second finger is not the pointer
    input.TouchUp(5);
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // Once finger 3 lifts, the next finger down becomes primary, even in the same step, and its
    // down and up in one frame still make a click.
    input.TouchUp(3);
    input.TouchDown(6, {150, 150});
    input.TouchUp(6);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, LockedCursorKeepsTheMouseButNotTouchesOutOfTheUi) {
    Cursor::SetLockState(CursorLockMode::Locked);
    input.MovePointer({150, 150});
    input.Hold(KeyCode::Mouse0, 1);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    input.TouchDown(0, {150, 150});
    input.TouchUp(0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // A press the UI took before the lock still ends.
    Cursor::SetLockState(CursorLockMode::None);
    input.Press(KeyCode::Mouse0);
    // The press must be taken in before the lock, which keeps new presses out of the UI but not
    // the end of this one.
    RunFrames(1);
    Cursor::SetLockState(CursorLockMode::Locked);
    input.Release(KeyCode::Mouse0);
    RunFrames(1);
    EXPECT_FALSE(EventSystem::isPointerPressed());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
