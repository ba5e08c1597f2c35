// The on-screen widgets of phones, driven by scripted pointer events: what
// each outputs on press, drag, release and when it is hidden mid-press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "player/ui_virtual_button.hpp"
#include "player/ui_virtual_hold_button.hpp"
#include "player/ui_virtual_joystick.hpp"
#include "player/ui_virtual_toggle.hpp"
#include "player/ui_virtual_touch_zone.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using Ondravex::PlayerController::UI::UIVirtualButton;
using Ondravex::PlayerController::UI::UIVirtualHoldButton;
using Ondravex::PlayerController::UI::UIVirtualJoystick;
using Ondravex::PlayerController::UI::UIVirtualToggle;
using Ondravex::PlayerController::UI::UIVirtualTouchZone;

// Hangs every widget under one canvas and collects what it sends in outputs or journal. Pointer
// events go to the shared EventSystem with a screen point, so the area given to a widget decides
// whether an event reaches it.
class OnScreenControlsTest : public testing_support::EngineTest {
protected:
    OnScreenControlsTest() : canvas_(GameObject::CreateUI("Canvas")) {
        canvas_.AddComponent<engine::Canvas>();
    }

    // The cast is unchecked: pass only objects made with CreateUI, whose transform is a
    // RectTransform.
    static RectTransform& RectOf(GameObject& object) {
        return static_cast<RectTransform&>(object.transform());
    }

    // A rect with an image to hit, placed by its screen area (pivot at its
    // lower left, so its local points are screen points less its corner).
    GameObject& MakeArea(GameObject* parent, std::string name, Rect area) {
        // Without a parent the area goes straight under the canvas. With one, area is relative to
        // the parent's lower left corner, not to the screen.
        GameObject& object = GameObject::CreateUI(std::move(name), parent ? parent : &canvas_);
        RectTransform& rect = RectOf(object);
        // With both anchors on the parent's lower left corner the rect does not stretch, so the
        // size delta is its plain size and the anchored position is its offset from that corner.
        rect.SetAnchorMin(Vector2::zero);
        rect.SetAnchorMax(Vector2::zero);
        rect.SetPivot(Vector2::zero);
        rect.SetSizeDelta(area.Size());
        rect.SetAnchoredPosition(area.Position());
        object.AddComponent<engine::Image>();
        return object;
    }

    // A joystick over (100, 100)-(500, 500) with a 200 x 200 body, centred
    // on its pivot, and an 80 x 80 head.
    UIVirtualJoystick& MakeJoystick(bool asJoystick) {
        GameObject& area = MakeArea(nullptr, "Joystick", {100, 100, 400, 400});
        GameObject& body = MakeArea(&area, "Body", {0, 0, 200, 200});
        RectOf(body).SetPivot({0.5f, 0.5f});
        GameObject& head = MakeArea(&body, "Head", {0, 0, 80, 80});
        RectOf(head).SetPivot({0.5f, 0.5f});
        // The body starts hidden, so a test that finds it active after a press knows that the
        // press showed it.
        body.SetActive(false);
        auto& joystick = area.AddComponent<UIVirtualJoystick>();
        joystick.AsJoystick = asJoystick;
        joystick.JoystickBody = &RectOf(body);
        joystick.JoystickHead = &RectOf(head);
        joystick.joystickOutputEvent.AddListener([this](Vector2 v) { outputs.push_back(v); });
        // The listener is already attached when this frame runs, so anything an idle joystick sent
        // would land in outputs. The touch-drag test relies on nothing having arrived.
        RunFrames(1);
        return joystick;
    }

    // Compares each axis with a small tolerance, for values that went through arithmetic. Resets
    // are mostly compared with EXPECT_EQ instead, as they must be exactly zero.
    static void Near(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    GameObject& canvas_;
    std::vector<Vector2> outputs;
    std::vector<std::string> journal;
};

TEST_F(OnScreenControlsTest, ButtonIsTrueWhileHeldAndClicksOnRelease) {
    auto& button =
        MakeArea(nullptr, "Sprint", {100, 100, 100, 100}).AddComponent<UIVirtualButton>();
    button.buttonStateOutputEvent.AddListener(
        [this](bool held) { journal.push_back(held ? "held" : "released"); });
    button.buttonClickOutputEvent.AddListener([this] { journal.push_back("click"); });

    EventSystem::PointerDown({150, 150});
    EventSystem::PointerUp({150, 150});

    // The order matters as well as the content: the state goes false before the click is reported.
    EXPECT_EQ(journal, (std::vector<std::string>{"held", "released", "click"}));
}

TEST_F(OnScreenControlsTest, ButtonHiddenWhileHeldLetsGoOnceAndAnIdleOneSaysNothing) {
    GameObject& held = MakeArea(nullptr, "Sprint", {100, 100, 100, 100});
    GameObject& idle = MakeArea(nullptr, "Jump", {300, 100, 100, 100});
    // The lambda copies the pointer, not the loop variable, which is gone by the time an event
    // fires. The object's name in each entry tells the two buttons apart.
    for (GameObject* object : {&held, &idle})
        object->AddComponent<UIVirtualButton>().buttonStateOutputEvent.AddListener(
            [this, object](bool down) {
                journal.push_back(object->name + (down ? " held" : " released"));
            });

    EventSystem::PointerDown({150, 150});
    held.SetActive(false);
    idle.SetActive(false);
    // The finger lifts after the button is already hidden. Hiding has reported the release, so
    // this must not add a second one, and neither must showing and hiding the button again without
    // a press.
    EventSystem::PointerUp({150, 150});
    held.SetActive(true);
    held.SetActive(false);

    EXPECT_EQ(journal, (std::vector<std::string>{"Sprint held", "Sprint released"}));
}

TEST_F(OnScreenControlsTest, HoldButtonCountsRealSecondsHeldWhateverTheTimeScale) {
    auto& button =
        MakeArea(nullptr, "Reel", {100, 100, 100, 100}).AddComponent<UIVirtualHoldButton>();
    std::vector<float> held;
    button.OnMouseDown.AddListener([this] { journal.push_back("down"); });
    button.OnHold.AddListener([&held](float seconds) { held.push_back(seconds); });
    button.OnMouseUp.AddListener([this] { journal.push_back("up"); });
    RunFrames(1);
    // At scale 0 scaled time stands still, so a hold counted in it would stay at 0. Only a count
    // in unscaled time can pass the checks below.
    engine::Time::SetTimeScale(0);

    EventSystem::PointerDown({150, 150});
    EXPECT_TRUE(button.holded);
    RunFrames(3);
    EventSystem::PointerUp({150, 150});
    // Two more frames after the release would add entries if the hold went on, and the size check
    // would then see 5 instead of 3.
    RunFrames(2);

    ASSERT_EQ(held.size(), 3u);
    // The value is the total time held, not the time since the last call: three frames give one,
    // two and three steps, and the first frame after the press already counts in full.
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_NEAR(held[i], step * static_cast<float>(i + 1), 1e-4f) << "frame " << i;
    EXPECT_FALSE(button.holded);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
}

TEST_F(OnScreenControlsTest, HoldButtonHiddenMidHoldEndsTheHold) {
    GameObject& object = MakeArea(nullptr, "Reel", {100, 100, 100, 100});
    auto& button = object.AddComponent<UIVirtualHoldButton>();
    int holds = 0;
    button.OnHold.AddListener([&holds](float) { ++holds; });
    button.OnMouseUp.AddListener([this] { journal.push_back("up"); });

    EventSystem::PointerDown({150, 150});
    object.SetActive(false);
    EventSystem::PointerUp({150, 150});
    // Showing the object again must not resume the old hold. No frame ran between the press and
    // the hiding either, so OnHold is never due, while hiding and the late pointer up together
    // give a single up.
    object.SetActive(true);
    RunFrames(2);

    EXPECT_FALSE(button.holded);
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"up"}));
}

TEST_F(OnScreenControlsTest, TogglePressedTwiceIsOffAgainAndColoursItsIcon) {
    GameObject& object = MakeArea(nullptr, "Toggle", {100, 100, 100, 100});
    auto& toggle = object.AddComponent<UIVirtualToggle>();
    auto& icon = *MakeArea(&object, "Icon", {0, 0, 10, 10}).GetComponent<engine::Image>();
    // The icon covers only (100, 100) to (110, 110) of the toggle and is kept out of hit tests.
    // The clicks at (150, 150) land on the toggle itself.
    icon.raycastTarget = false;
    toggle.Icon = &icon;
    toggle.OnColor = engine::Color::green;
    toggle.OffColor = engine::Color::red;
    std::vector<bool> states;
    toggle.buttonStateOutputEvent.AddListener([&states](bool on) { states.push_back(on); });

    // The toggle starts off, so the first click sends true and turns the icon green, and the
    // second sends false and turns it red.
    EventSystem::Click({150, 150});
    EXPECT_TRUE(toggle.IsOn);
    EXPECT_EQ(icon.color, engine::Color::green);
    EventSystem::Click({150, 150});

    EXPECT_FALSE(toggle.IsOn);
    EXPECT_EQ(icon.color, engine::Color::red);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(OnScreenControlsTest, JoystickDraggedFarOutGivesLengthOneAndItsHeadStopsAtTheRim) {
    UIVirtualJoystick& joystick = MakeJoystick(true);
    RectTransform& body = *joystick.JoystickBody;

    // The body jumps to the pressed point. Its pivot is its centre, so its position reads (300,
    // 300) exactly there.
    EventSystem::PointerDown({300, 300});
    EXPECT_TRUE(body.gameObject().activeSelf());
    Near({body.position().x, body.position().y}, {300, 300});
    // The finger goes 600 to the right, far beyond the head's reach of 140. The output is cut to
    // length one, and the head stops at 300 + 140 = 440.
    EventSystem::PointerMove({900, 300});

    ASSERT_FALSE(outputs.empty());
    Near(outputs.back(), {1, 0});
    // 200 x 200 body, range 0.7: the head stays 140 from the body's centre.
    Near({joystick.JoystickHead->position().x, joystick.JoystickHead->position().y}, {440, 300});
}

TEST_F(OnScreenControlsTest, JoystickOutputsFollowTheMultiplierAndTheInvertFlags) {
    struct Case {
        bool invertX;
        bool invertY;
        Vector2 expected;
    };
    const Case cases[] = {
        {false, false, {0.3f, 0.4f}},
        {true, false, {-0.3f, 0.4f}},
        {false, true, {0.3f, -0.4f}},
        {true, true, {-0.3f, -0.4f}},
    };
    UIVirtualJoystick& joystick = MakeJoystick(true);
    // The drag of (30, 40) times 0.01 gives (0.3, 0.4). Its length is 0.5, below the limit of one,
    // so the cases show the multiplier and the signs alone.
    joystick.joystickMultiplier = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "invert x " << c.invertX << ", y " << c.invertY);
        joystick.invertXOutputValue = c.invertX;
        joystick.invertYOutputValue = c.invertY;
        // One joystick serves all cases, so this drops the zero that the previous case's release
        // sent. The size check of 1 then also shows that the press itself sends nothing.
        outputs.clear();
        EventSystem::PointerDown({300, 300});
        EventSystem::PointerMove({330, 340});
        ASSERT_EQ(outputs.size(), 1u);
        Near(outputs.back(), c.expected);
        EventSystem::PointerUp({330, 340});
    }
}

TEST_F(OnScreenControlsTest, JoystickOutputsZeroExactlyOnceOnReleaseAndWhenHiddenMidDrag) {
    UIVirtualJoystick& joystick = MakeJoystick(true);

    EventSystem::PointerDown({300, 300});
    EventSystem::PointerMove({400, 300});
    // Drops what the drag sent, so that the count below is of the release alone. The two frames
    // after it would show a zero that was sent again.
    outputs.clear();
    EventSystem::PointerUp({400, 300});
    RunFrames(2);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], Vector2::zero);
    EXPECT_FALSE(joystick.dragging);
    EXPECT_FALSE(joystick.JoystickBody->gameObject().activeSelf());

    EventSystem::PointerDown({300, 300});
    EventSystem::PointerMove({400, 300});
    outputs.clear();
    joystick.gameObject().SetActive(false);
    // The joystick is already hidden and has sent its zero, so the late release must add no second
    // one.
    EventSystem::PointerUp({400, 300});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], Vector2::zero);
    EXPECT_FALSE(joystick.dragging);
}

TEST_F(OnScreenControlsTest, TouchDragStickSendsPerFrameDeltasAndZeroWhileTheFingerRests) {
    UIVirtualJoystick& joystick = MakeJoystick(false);
    joystick.sensitivity = 0.5f;
    joystick.invertYOutputValue = true;

    EventSystem::PointerDown({300, 300});
    EventSystem::PointerMove({320, 310});
    EXPECT_TRUE(outputs.empty()) << "a touch-drag stick sends once a frame, not per move";
    RunFrames(1);
    EventSystem::PointerMove({326, 310});
    // The first frame sends the move just made, and the second finds the finger at rest and sends
    // zero.
    RunFrames(2);

    ASSERT_EQ(outputs.size(), 3u);
    // Worked through: the move of (20, 10) at sensitivity 0.5 is (10, 5), and the inverted y makes
    // it (10, -5). The next move of (6, 0) gives (3, 0), counted from the last point and not from
    // the press.
    Near(outputs[0], {10, -5});
    Near(outputs[1], {3, 0});
    Near(outputs[2], {0, 0});
}

TEST_F(OnScreenControlsTest, TouchZoneGivesTheOffsetFromThePressAndResetsOnRelease) {
    GameObject& zone = MakeArea(nullptr, "Zone", {100, 100, 400, 400});
    GameObject& handle = MakeArea(&zone, "Handle", {0, 0, 50, 50});
    auto& touch = zone.AddComponent<UIVirtualTouchZone>();
    touch.containerRect = &RectOf(zone);
    touch.handleRect = &RectOf(handle);
    touch.magnitudeMultiplier = 2;
    touch.invertXOutputValue = true;
    touch.touchZoneOutputEvent.AddListener([this](Vector2 v) { outputs.push_back(v); });
    RunFrames(1);
    EXPECT_FALSE(handle.activeSelf());

    EventSystem::PointerDown({200, 250});
    EXPECT_TRUE(handle.activeSelf());
    // The press at (200, 250) less the zone's corner at (100, 100) puts the handle at (100, 150).
    Near(RectOf(handle).anchoredPosition(), {100, 150});
    EventSystem::PointerMove({200, 350});
    EventSystem::PointerUp({200, 350});

    ASSERT_EQ(outputs.size(), 2u);
    // The offset of 100 upwards is brought to length one before the multiplier of 2 applies, hence
    // (0, 2). A limit applied after it would give (0, 1).
    Near(outputs[0], {0, 2});
    Near(outputs[1], {0, 0});
    EXPECT_FALSE(handle.activeSelf());
    Near(RectOf(handle).anchoredPosition(), {0, 0});
    Near(touch.pointerDownPosition, {0, 0});
}

TEST_F(OnScreenControlsTest, TouchZoneHiddenMidDragOutputsZero) {
    GameObject& zone = MakeArea(nullptr, "Zone", {100, 100, 400, 400});
    auto& touch = zone.AddComponent<UIVirtualTouchZone>();
    touch.containerRect = &RectOf(zone);
    touch.touchZoneOutputEvent.AddListener([this](Vector2 v) { outputs.push_back(v); });

    EventSystem::PointerDown({200, 200});
    EventSystem::PointerMove({260, 200});
    // No pointer up follows, so the closing zero can only come from the hiding. The zone has no
    // handle here and must work without one.
    zone.SetActive(false);

    ASSERT_EQ(outputs.size(), 2u);
    Near(outputs[0], {1, 0});
    EXPECT_EQ(outputs[1], Vector2::zero);
}

}  // namespace
