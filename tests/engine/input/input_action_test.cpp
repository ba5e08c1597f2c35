/*
 * Plays scripted keyboard, mouse and touch input into actions and checks their callbacks, phases
 * and values. A test usually builds an action with Add, journals its callbacks with Watch, enables
 * it, scripts input and compares what Frame returns. Button and Value actions start, perform and
 * cancel, while PassThrough actions only perform. Other tests change things from inside a
 * callback, or check binding masks, control paths, refused bindings and lookup by name.
 */
#include "engine/input/input_action.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "input_fixture.hpp"

namespace engine {
namespace {

using testing_support::Journal;

using Type = InputActionType;
using Control = InputControlType;

class InputActionTest : public InputTest {};

TEST_F(InputActionTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    InputAction& jump = Add("Jump", Type::Button, Control::Button, {Path("<Keyboard>/space")});
    Watch(jump);
    jump.Enable();

    input.Press(KeyCode::Space);
    EXPECT_EQ(Frame(), (Journal{"Jump.started 1", "Jump.performed 1"}));
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_EQ(jump.ReadValue<float>(), 1.0f);

    // The key is still held but nothing changes, so no callback comes. IsPressed lasts as long as
    // the hold, WasPressedThisFrame only for the frame of the press.
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());

    input.Release(KeyCode::Space);
    EXPECT_EQ(Frame(), (Journal{"Jump.canceled 0"}));
    EXPECT_FALSE(jump.IsPressed());
    // Waiting, unlike Disabled, means the action is ready for the next press.
    EXPECT_EQ(jump.phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, ValuePerformsOnEveryChangeAndCancelsBackAtZero) {
    InputAction& move = Add("Move", Type::Value, Control::Vector2, {Wasd()});
    Watch(move);
    move.Enable();

    input.Press(KeyCode::W);
    EXPECT_EQ(Frame(), (Journal{"Move.started (0, 1)", "Move.performed (0, 1)"}));
    EXPECT_EQ(Frame(), Journal{});
    // W gives (0, 1); with D the sum (1, 1) is scaled to length 1, so each part is 0.707. The
    // value was already away from zero, so the action performs again without a second start.
    input.Press(KeyCode::D);
    EXPECT_EQ(Frame(), (Journal{"Move.performed (0.707, 0.707)"}));
    input.Release(KeyCode::W);
    EXPECT_EQ(Frame(), (Journal{"Move.performed (1, 0)"}));
    input.Press(KeyCode::A);  // opposite keys cancel out
    // D is still down, so its 1 and the -1 of A add up to zero, and the action cancels although
    // two keys are held.
    EXPECT_EQ(Frame(), (Journal{"Move.canceled (0, 0)"}));
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2::zero);
}

TEST_F(InputActionTest, PassThroughPerformsOnEveryMovementAndOnceBackAtZero) {
    InputAction& look = Add("Look", Type::PassThrough, Control::Vector2, {Path("<Mouse>/delta")});
    Watch(look);
    look.Enable();

    // Gives the pointer a known place; the deltas below are counted from (105, 100), and what this
    // first move reports is not checked.
    input.MovePointer({105, 100});
    RunFrames(1);
    input.MovePointer({110, 100});
    input.MovePointer({110, 103});  // two moves in one frame add up
    // From (105, 100) to (110, 103) is (5, 3), reported once for both moves.
    EXPECT_EQ(Frame(), (Journal{"Look.performed (5, 3)"}));
    input.MovePointer({115, 106});
    EXPECT_EQ(Frame(), (Journal{"Look.performed (5, 3)"}));  // the same delta again still performs
    // With the pointer still, the delta falls to zero. That is reported once, and the next frame
    // is silent.
    EXPECT_EQ(Frame(), (Journal{"Look.performed (0, 0)"}));
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(InputActionTest, PressWithinOneFrameIsPlayedThroughByEveryKind) {
    struct Case {
        Type type;
        Journal expected;
    };
    // The key is up again when the frame ends, so comparing only the values at the ends of frames
    // would miss the press. Each kind reports the press and then the release within the one frame.
    const Case cases[] = {
        {Type::Button, {"Tap.started 1", "Tap.performed 1", "Tap.canceled 0"}},
        {Type::Value, {"Tap.started 1", "Tap.performed 1", "Tap.canceled 0"}},
        {Type::PassThrough, {"Tap.performed 1", "Tap.performed 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A map refuses a second action of the same name, and all three cases call theirs Tap, so
        // each gets its own map.
        InputActionMap& own =
            *asset->AddActionMap("Map" + std::to_string(static_cast<int>(c.type)));
        InputAction& tap = Add("Tap", c.type, Control::Button, {Path("<Keyboard>/t")}, &own);
        Watch(tap);
        tap.Enable();
        input.Hold(KeyCode::T, 0);
        EXPECT_EQ(Frame(), c.expected);
        // Both hold at once: the press fell in this frame, and the key is up by its end.
        EXPECT_TRUE(tap.WasPressedThisFrame());
        EXPECT_FALSE(tap.IsPressed());
        // All cases share the T key and the journal, so an action left enabled would add its lines
        // to the next case.
        tap.Disable();
    }
}

TEST_F(InputActionTest, MostActuatedBindingDrivesTheAction) {
    InputAction& zoom = Add("Zoom", Type::PassThrough, Control::Axis,
                            {Path("<Keyboard>/z"), Path("<Mouse>/scroll/y")});
    zoom.Enable();
    input.Press(KeyCode::Z);
    input.Scroll(-3);
    RunFrames(1);
    // The key gives 1 and the wheel -3. The distance from zero decides, not the larger number, so
    // -3 wins.
    EXPECT_EQ(zoom.ReadValue<float>(), -3.0f);
    RunFrames(1);  // the wheel is still again, the key still held
    EXPECT_EQ(zoom.ReadValue<float>(), 1.0f);
}

TEST_F(InputActionTest, DisablingCancelsWhatIsInProgressAndEnablingPicksUpWhatIsHeld) {
    InputAction& move = Add("Move", Type::Value, Control::Vector2, {Wasd()});
    Watch(move);
    move.Enable();
    input.Press(KeyCode::W);
    RunFrames(1);
    // Drops the lines of the press, so that only what Disable itself raises is compared next.
    journal.clear();

    move.Disable();
    // No frame has run since the call, so the cancel is raised from inside Disable.
    EXPECT_EQ(journal, (Journal{"Move.canceled (0, 0)"}));
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2::zero);
    EXPECT_EQ(move.phase(), InputActionPhase::Disabled);
    input.Press(KeyCode::D);
    EXPECT_EQ(Frame(), Journal{});

    // W and D are both still held, so the next step starts the action at (0.707, 0.707) without
    // waiting for a new press.
    move.Enable();
    EXPECT_EQ(Frame(), (Journal{"Move.started (0.707, 0.707)", "Move.performed (0.707, 0.707)"}));
}

TEST_F(InputActionTest, CallbacksRunAtTheInputStepBeforeTheFrameUpdates) {
    // Writes into the same journal as the callback, so the order of the lines shows which ran
    // first.
    class Reader : public Behaviour {
    public:
        Journal* journal = nullptr;
        void Update() override {
            journal->push_back(Input::GetKeyDown(KeyCode::Space) ? "Update sees Space down"
                                                                 : "Update");
        }
    };
    InputAction& jump = Add("Jump", Type::Button, Control::Button, {Path("<Keyboard>/space")});
    jump.performed.AddListener([&](const auto&) { journal.push_back("performed"); });
    jump.Enable();
    GameObject::Create("reader").AddComponent<Reader>().journal = &journal;
    // Gets the reader's first frame out of the way before the press; Frame then clears the line it
    // journaled.
    RunFrames(1);
    input.Press(KeyCode::Space);
    EXPECT_EQ(Frame(), (Journal{"performed", "Update sees Space down"}));
}

// An empty component that only lends its lifetime to a listener.
class Owner : public Behaviour {};

// A listener bound to its owner hears while the owner lives, active or not (a
// hub that hides itself still takes its keys), and never once it is gone.
TEST_F(InputActionTest, OwnerBoundListenerHearsExactlyWhileItsOwnerLives) {
    InputAction& jump = Add("Jump", Type::Button, Control::Button, {Path("<Keyboard>/space")});
    GameObject& owner = GameObject::Create("owner");
    int calls = 0;
    jump.performed.AddListener(owner.AddComponent<Owner>(), [&](const auto&) { ++calls; });
    jump.Enable();
    // Deactivated before the press, so the count of 1 below shows that an inactive owner still
    // hears.
    owner.SetActive(false);
    input.Hold(KeyCode::Space, 1);
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    // The frame that follows carries out the destroy, and the second press then leaves the count
    // at 1.
    Destroy(&owner);
    RunFrames(1);
    input.Hold(KeyCode::Space, 1);
    RunFrames(2);
    EXPECT_EQ(calls, 1);
}

// What a performed listener may do to the things around it; the step must
// stop touching whatever it ended.
TEST_F(InputActionTest, PerformedListenerMayEndItsOwnerTheActionOrTheAsset) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, InputAction&)> act;
        Journal expected;
        int enabledAfter;
    };
    // Disable raises canceled at once, so its line falls between the two performed listeners.
    // Ending the asset destroys the action during its own callback, after which neither the second
    // performed listener nor canceled is called. Destroying the owner ends only the listener bound
    // to it, and the action stays enabled.
    const Case cases[] = {
        {"destroys its owner",
         [](GameObject& owner, InputAction&) { DestroyImmediate(&owner); },
         {"started", "first", "performed"},
         1},
        // The performed call in progress still reaches every listener it began with.
        {"disables the action",
         [](GameObject&, InputAction& action) { action.Disable(); },
         {"started", "first", "canceled", "performed"},
         0},
        {"ends the asset",
         [this](GameObject&, InputAction&) { asset.reset(); },
         {"started", "first"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case over, because the one before may have destroyed its owner or ended the
        // asset.
        Runtime::ResetAll();
        Application::SetPlaying(true);
        // The fixture's map member refers into the asset replaced here, so the new map is passed
        // to Add instead of letting it fall back to that member.
        asset = std::make_unique<InputActionAsset>("Test");
        InputAction& jump = Add("Jump", Type::Button, Control::Button, {Path("<Keyboard>/space")},
                                asset->AddActionMap("Test"));
        GameObject& owner = GameObject::Create("owner");
        jump.started.AddListener([this](const auto&) { journal.push_back("started"); });
        // Bound to the owner and added first, so it acts while the second performed listener is
        // still waiting for its turn.
        jump.performed.AddListener(owner.AddComponent<Owner>(), [&, this](const auto&) {
            journal.push_back("first");
            c.act(owner, jump);
        });
        jump.performed.AddListener([this](const auto&) { journal.push_back("performed"); });
        jump.canceled.AddListener([this](const auto&) { journal.push_back("canceled"); });
        jump.Enable();
        input.Hold(KeyCode::Space, 1);
        EXPECT_EQ(Frame(), c.expected);
        // One more step, run after the owner, the action or the asset has been ended.
        RunFrames(1);
        // Asks the input system and not the action, because in the last case jump refers to an
        // action that no longer exists.
        EXPECT_EQ(InputSystem::enabledActionCount(), c.enabledAfter);
    }
}

TEST_F(InputActionTest, ActionsEnabledDuringTheStepAreSampledFromTheNextOne) {
    InputAction& trigger = Add("Trigger", Type::Button, Control::Button, {Path("<Keyboard>/e")});
    std::vector<InputAction*> late;
    // Enabling sixteen actions from one callback grows the set of enabled actions while the step
    // is still running.
    for (int i = 0; i < 16; ++i) {
        late.push_back(
            &Add("Late" + std::to_string(i), Type::Value, Control::Button, {Path("<Keyboard>/e")}));
        Watch(*late.back());
    }
    trigger.performed.AddListener([&](const auto&) {
        for (InputAction* action : late) action->Enable();
    });
    trigger.Enable();
    input.Press(KeyCode::E);
    // The late actions listen to the same key, which is already down, yet report nothing in the
    // step that enabled them. The trigger is not watched, so the journal is empty.
    EXPECT_EQ(Frame(), Journal{});
    const Journal next = Frame();
    // Sixteen actions with a started and a performed line each make 32 lines. The first and last
    // lines show that they report in the order in which they were enabled.
    ASSERT_EQ(next.size(), 32u);
    EXPECT_EQ(next.front(), "Late0.started 1");
    EXPECT_EQ(next.back(), "Late15.performed 1");
}

TEST_F(InputActionTest, BindingMaskLeavesOutTheBindingsOfOtherSchemes) {
    // One binding for each of two schemes and one without a scheme, so a mask can leave out some
    // and keep others.
    InputAction& fire = Add("Fire", Type::Button, Control::Button,
                            {Path("<Mouse>/leftButton", "KeyboardMouse"),
                             Path("<Touchscreen>/press", "Touch"), Path("<Keyboard>/enter")});
    fire.Enable();
    struct Case {
        const char* mask;
        KeyCode key;
        bool pressed;
    };
    const Case cases[] = {
        {"KeyboardMouse", KeyCode::Mouse0, true},
        {"Touch", KeyCode::Mouse0, false},
        {"Touch", KeyCode::Return, true},  // a binding of no scheme always counts
        {"", KeyCode::Mouse0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(static_cast<int>(c.key)));
        asset->SetBindingMask(c.mask);
        input.Press(c.key);
        RunFrames(1);
        EXPECT_EQ(fire.IsPressed(), c.pressed);
        // The release and its frame bring the action back to rest; otherwise the next case could
        // see it pressed already.
        input.Release(c.key);
        RunFrames(1);
    }
}

TEST_F(InputActionTest, BindingPathsNameTheirControls) {
    struct Case {
        const char* path;
        Control control;
        std::function<void(ScriptedInput&)> actuate;
        float value;
    };
    // The second case writes the device and the key in another letter case and must reach the same
    // control. Reading a Vector2 as a float gives its length, which is how the delta and touch
    // position cases fit the single expected number.
    const Case cases[] = {
        {"<Keyboard>/w", Control::Button, [](ScriptedInput& in) { in.Press(KeyCode::W); }, 1},
        {"<keyboard>/W", Control::Button, [](ScriptedInput& in) { in.Press(KeyCode::W); }, 1},
        {"<Keyboard>/7", Control::Button, [](ScriptedInput& in) { in.Press(KeyCode::Alpha7); }, 1},
        {"<Keyboard>/f12", Control::Button, [](ScriptedInput& in) { in.Press(KeyCode::F12); }, 1},
        {"<Keyboard>/leftShift", Control::Button,
         [](ScriptedInput& in) { in.Press(KeyCode::LeftShift); }, 1},
        {"<Keyboard>/enter", Control::Button, [](ScriptedInput& in) { in.Press(KeyCode::Return); },
         1},
        {"<Mouse>/rightButton", Control::Button,
         [](ScriptedInput& in) { in.Press(KeyCode::Mouse1); }, 1},
        {"<Mouse>/scroll/y", Control::Axis, [](ScriptedInput& in) { in.Scroll(2); }, 2},
        {"<Mouse>/position/x", Control::Axis,
         [](ScriptedInput& in) {
             in.MovePointer({40, 30});
         },
         40},
        {"<Mouse>/delta", Control::Vector2,
         [](ScriptedInput& in) {
             // The delta is (3, 4), and its length is the square root of 9 + 16, which is 5.
             in.MovePointer({3, 4});
         },
         5},
        {"<Touchscreen>/primaryTouch/press", Control::Button,
         [](ScriptedInput& in) {
             in.TouchDown(0, {10, 10});
         },
         1},
        {"<Touchscreen>/position", Control::Vector2,
         [](ScriptedInput& in) {
             // The length of (6, 8) is the square root of 36 + 64, which is 10.
             in.TouchDown(0, {6, 8});
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The cases leave keys and touches down, so each starts from a reset runtime and an asset
        // of its own.
        Runtime::ResetAll();
        Application::SetPlaying(true);
        asset = std::make_unique<InputActionAsset>("Test");
        InputAction& action = Add("Action", Type::PassThrough, c.control, {Path(c.path)},
                                  asset->AddActionMap("Test"));
        action.Enable();
        c.actuate(input);
        RunFrames(1);
        EXPECT_FLOAT_EQ(action.ReadValue<float>(), c.value);
    }
}

TEST_F(InputActionTest, BindingsThatNameNoFittingControlAreRefused) {
    // The member is the field of the binding that is at fault: for a composite, the part that
    // failed, or the composite field itself when the kind or the value type doesn't fit.
    struct Case {
        InputBinding binding;
        Control control;
        const char* member;
        const char* problem;
    };
    // A path fails when its device or control is unknown, when the angle brackets are missing, or
    // when it gives the wrong type of value. The parts of a composite must be buttons, so the x
    // axis of the mouse delta is refused there although it is a single number.
    const Case cases[] = {
        {Path("<Keyboard>/f13"), Control::Button, "path", "no control is named \"<Keyboard>/f13\""},
        {Path("<Gamepad>/buttonSouth"), Control::Button, "path",
         "no control is named \"<Gamepad>/buttonSouth\""},
        {Path("<Keyboard>/"), Control::Button, "path", "no control is named \"<Keyboard>/\""},
        {Path("Keyboard/w"), Control::Button, "path", "no control is named \"Keyboard/w\""},
        {Path("<Mouse>/leftButton/x"), Control::Button, "path",
         "no control is named \"<Mouse>/leftButton/x\""},
        {Path("<Mouse>/delta"), Control::Button, "path",
         "\"<Mouse>/delta\" gives a Vector2, and the action reads a float"},
        {Path("<Keyboard>/w"), Control::Vector2, "path",
         "\"<Keyboard>/w\" gives a float, and the action reads a Vector2"},
        {Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Mouse>/delta/x"),
         Control::Vector2, "right", "\"<Mouse>/delta/x\" is not a button"},
        {Composite("<Keyboard>/w", "<Keyboard>/q1", "<Keyboard>/a", "<Keyboard>/d"),
         Control::Vector2, "down", "no control is named \"<Keyboard>/q1\""},
        {Wasd(), Control::Axis, "composite",
         "a 2DVector composite gives a Vector2, and the action reads a float"},
        {InputBinding{.composite = "1DAxis"}, Control::Axis, "composite",
         "unknown composite \"1DAxis\" (2DVector)"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Goes past the fixture's Add, which would fail the test on a refused binding. The running
        // index keeps the names distinct, since a repeated name gives a null action.
        InputAction* action =
            map.AddAction("Action" + std::to_string(index++), Type::Value, c.control);
        const auto problem = action->AddBinding(c.binding);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->member, c.member);
        EXPECT_EQ(problem->problem, c.problem);
        // A refused binding is not kept in part either.
        EXPECT_TRUE(action->bindings().empty());
    }
}

TEST_F(InputActionTest, AssetFindsActionsByNameOrByMapAndName) {
    InputAction& playerJump = Add("Jump", Type::Button, Control::Button, {});
    InputActionMap& other = *asset->AddActionMap("Other");
    InputAction& otherJump = Add("Jump", Type::Button, Control::Button, {}, &other);
    // Both maps have a Jump; the bare name finds the one in the map added first, and a map name
    // with a slash reaches the other.
    EXPECT_EQ(asset->FindAction("Jump"), &playerJump);
    EXPECT_EQ(asset->FindAction("Other/Jump"), &otherJump);
    EXPECT_EQ(asset->FindAction("Other/Fly"), nullptr);
    EXPECT_EQ(asset->FindAction("Nowhere/Jump"), nullptr);
    // The same name is accepted in two maps, as above, but a second one within a map gives null
    // and an error.
    EXPECT_EQ(map.AddAction("Jump", Type::Button), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"The input action map \"Test\" has an action \"Jump\" "
                                        "already"}));
}

}  // namespace
}  // namespace engine
