/*
 * Checks how PlayerInput turns the actions of an input asset into messages to the receivers on its
 * own game object, and what it gives back when it stops. Scripted input goes in on the fixture; a
 * frame lets the actions fire, PlayerInput passes them on, and each Receiver adds a line to one
 * journal, which Frame() returns for the frame it ran. The asset outlives the players made within
 * a test, so listeners, enabled maps and player counts are read from it and from InputSystem to
 * find anything left behind.
 */
#include "engine/input/player_input.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "input_fixture.hpp"

namespace engine {
namespace {

using testing_support::Journal;

using Type = InputActionType;
using Control = InputControlType;

// Writes one journal line per message and then, if asked, runs a callback in the middle of the
// delivery, so that a test can pull the player apart at that moment.
class Receiver : public Behaviour, public IInputMessageReceiver {
public:
    // Not owned, and used without a null check: it must be set before the first message, as
    // MakeReceiver does.
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Receiver&)> then;

    void OnInputMessage(std::string_view message, const InputValue& value) override {
        // The value is read as a Vector2 for every kind of action, so a pressed button shows as
        // (1, 0).
        journal->push_back(fmt::format("{} {} {} {}", label, message,
                                       ShowValue(value.Get<Vector2>(), true),
                                       value.isPressed() ? "pressed" : "released"));
        // Last, because the callback may destroy this receiver; no member is touched after it.
        if (then) then(*this);
    }
};

class PlayerInputTest : public InputTest {
protected:
    PlayerInputTest() : player(*asset->AddActionMap("Player")), menu(*asset->AddActionMap("Menu")) {
        EXPECT_TRUE(asset->AddControlScheme(
            {.name = "KeyboardMouse", .devices = {InputDevice::Keyboard, InputDevice::Mouse}}));
        EXPECT_TRUE(
            asset->AddControlScheme({.name = "Touch", .devices = {InputDevice::Touchscreen}}));
        Add("Move", Type::Value, Control::Vector2, {Wasd("KeyboardMouse")}, &player);
        Add("Look", Type::PassThrough, Control::Vector2,
            {Path("<Mouse>/delta", "KeyboardMouse"), Path("<Touchscreen>/delta", "Touch")},
            &player);
        // A Value action with a button control reports the release too; SwitchPOV below is a
        // Button action and reports the press alone.
        Add("Jump", Type::Value, Control::Button, {Path("<Keyboard>/space", "KeyboardMouse")},
            &player);
        Add("SwitchPOV", Type::Button, Control::Button, {Path("<Keyboard>/v", "KeyboardMouse")},
            &player);
        Add("Close", Type::Button, Control::Button, {Path("<Keyboard>/escape")}, &menu);
    }

    // A player object with its input, enabled with the "Player" map, and one receiver.
    PlayerInput& MakePlayer(bool neverAutoSwitch = true) {
        GameObject& object = GameObject::Create("player");
        // A component added to an active object is enabled at once, so the object is switched off
        // until the map, the actions and the receiver are in place. SetActive(true) then starts
        // with all of them.
        object.SetActive(false);
        auto& playerInput = object.AddComponent<PlayerInput>();
        playerInput.defaultActionMap = "Player";
        playerInput.neverAutoSwitchControlSchemes = neverAutoSwitch;
        playerInput.SetActions(asset.get());
        MakeReceiver(object, "a");
        object.SetActive(true);
        return playerInput;
    }

    Receiver& MakeReceiver(GameObject& object, std::string label) {
        auto& receiver = object.AddComponent<Receiver>();
        receiver.journal = &journal;
        receiver.label = std::move(label);
        return receiver;
    }

    // Sums the performed and canceled listeners over every action of both maps. Five actions with
    // one listener on each event give 10; 0 means that PlayerInput has let go of the asset.
    int ListenerCount() const {
        int count = 0;
        for (const auto& eachMap : asset->actionMaps())
            for (const auto& action : eachMap->actions())
                count += action->performed.listenerCount() + action->canceled.listenerCount();
        return count;
    }

    InputActionMap& player;
    InputActionMap& menu;
};

TEST_F(PlayerInputTest, MessagesFollowTheKindOfEachAction) {
    MakePlayer();
    RunFrames(1);
    const auto press = [this](KeyCode key) {
        input.Hold(key, 1);
        Journal both = Frame();
        for (const std::string& line : Frame()) both.push_back(line);
        return both;
    };
    EXPECT_EQ(press(KeyCode::W), (Journal{"a OnMove (0, 1) pressed", "a OnMove (0, 0) released"}));
    EXPECT_EQ(press(KeyCode::Space),
              (Journal{"a OnJump (1, 0) pressed", "a OnJump (0, 0) released"}));
    // A toggle must turn once a press, not again on the release.
    EXPECT_EQ(press(KeyCode::V), (Journal{"a OnSwitchPOV (1, 0) pressed"}));
    input.MovePointer({4, 3});
    EXPECT_EQ(Frame(), (Journal{"a OnLook (4, 3) pressed"}));
    EXPECT_EQ(Frame(), (Journal{"a OnLook (0, 0) released"}));
    // The "Menu" map is not the player's.
    EXPECT_EQ(press(KeyCode::Escape), Journal{});
}

TEST_F(PlayerInputTest, EveryReceiverOnItsOwnObjectHearsEnabledOrNot) {
    GameObject& object = MakePlayer().gameObject();
    MakeReceiver(object, "b").SetEnabled(false);
    MakeReceiver(GameObject::Create("child", &object), "child");
    MakeReceiver(GameObject::Create("elsewhere"), "elsewhere");
    input.Press(KeyCode::D);
    EXPECT_EQ(Frame(), (Journal{"a OnMove (1, 0) pressed", "b OnMove (1, 0) pressed"}));
}

TEST_F(PlayerInputTest, ListensAndEnablesItsMapOnlyWhileActive) {
    PlayerInput& playerInput = MakePlayer();
    EXPECT_TRUE(player.enabled());
    EXPECT_FALSE(menu.enabled());
    EXPECT_EQ(playerInput.currentActionMap(), &player);
    EXPECT_EQ(playerInput.currentControlScheme(), "KeyboardMouse");
    EXPECT_EQ(asset->bindingMask(), "KeyboardMouse");
    // Ten, not eight: it listens to the action of the "Menu" map as well, though that map is not
    // enabled.
    EXPECT_EQ(ListenerCount(), 10);

    playerInput.gameObject().SetActive(false);
    EXPECT_FALSE(player.enabled());
    EXPECT_EQ(ListenerCount(), 0);
    EXPECT_EQ(playerInput.currentControlScheme(), "");
    EXPECT_EQ(InputSystem::playerCount(), 0);

    // Activating again takes up the map and the listeners anew; one line, not two, shows that no
    // listener was added twice.
    playerInput.gameObject().SetActive(true);
    input.Press(KeyCode::W);
    EXPECT_EQ(Frame(), (Journal{"a OnMove (0, 1) pressed"}));
}

TEST_F(PlayerInputTest, WithoutADefaultMapEveryMapIsEnabled) {
    GameObject& object = GameObject::Create("player");
    object.AddComponent<PlayerInput>().SetActions(asset.get());
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(menu.enabled());
    MakeReceiver(object, "a");
    input.Press(KeyCode::Escape);
    EXPECT_EQ(Frame(), (Journal{"a OnClose (1, 0) pressed"}));
}

TEST_F(PlayerInputTest, ActionsSetOnAnActiveComponentTakeEffectAtOnce) {
    GameObject& object = GameObject::Create("player");
    auto& playerInput = object.AddComponent<PlayerInput>();  // enabled before it has actions
    // Must come before SetActions, which picks the map to enable as it runs on an active
    // component.
    playerInput.defaultActionMap = "Player";
    MakeReceiver(object, "a");
    playerInput.SetActions(asset.get());
    input.Press(KeyCode::S);
    EXPECT_EQ(Frame(), (Journal{"a OnMove (0, -1) pressed"}));

    // S is still held here. Taking the actions away ends the listening, so the later release sends
    // no message.
    playerInput.SetActions(nullptr);
    EXPECT_FALSE(player.enabled());
    EXPECT_EQ(ListenerCount(), 0);
    input.Release(KeyCode::S);
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(PlayerInputTest, NothingOfItStaysRegisteredWhateverEndsIt) {
    struct Case {
        const char* name;
        std::function<void(PlayerInput&)> end;
    };
    // Destroy waits for a frame, hence the RunFrames in the first two cases; DestroyImmediate
    // needs none. The last case ends it twice: deactivating has already given everything back, and
    // the destruction must not count it off again.
    const Case cases[] = {
        {"its object destroyed",
         [this](PlayerInput& p) {
             Destroy(&p.gameObject());
             RunFrames(1);
         }},
        {"itself destroyed",
         [this](PlayerInput& p) {
             Destroy(&p);
             RunFrames(1);
         }},
        {"its object destroyed at once", [](PlayerInput& p) { DestroyImmediate(&p.gameObject()); }},
        {"itself destroyed at once", [](PlayerInput& p) { DestroyImmediate(&p); }},
        {"its parent destroyed at once",
         [](PlayerInput& p) {
             GameObject& parent = GameObject::Create("parent");
             p.transform().SetParent(&parent.transform());
             DestroyImmediate(&parent);
         }},
        {"deactivated, then destroyed",
         [](PlayerInput& p) {
             p.gameObject().SetActive(false);
             DestroyImmediate(&p.gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInput& playerInput = MakePlayer();
        // W is down when the player ends, so its action is in progress. The release and the
        // pointer move afterwards would each write a line if a listener were left.
        input.Press(KeyCode::W);
        RunFrames(1);
        c.end(playerInput);
        EXPECT_EQ(ListenerCount(), 0);
        EXPECT_EQ(InputSystem::enabledActionCount(), 0);
        EXPECT_EQ(InputSystem::playerCount(), 0);
        input.Release(KeyCode::W);
        input.MovePointer({50, 50});
        EXPECT_EQ(Frame(), Journal{});
    }
}

TEST_F(PlayerInputTest, ReceiverMayEndThePlayerInputDuringAMessage) {
    struct Case {
        const char* name;
        std::function<void(Receiver&)> act;
        Journal expected;
    };
    // Destroying the player input stops the message after "a", even though "b" still exists in the
    // first case. Disabling or deactivating lets the message finish.
    const Case cases[] = {
        {"destroys the player input",
         [](Receiver& r) { DestroyImmediate(r.GetComponent<PlayerInput>()); },
         {"a OnMove (0, 1) pressed"}},
        {"destroys their object",
         [](Receiver& r) { DestroyImmediate(&r.gameObject()); },
         {"a OnMove (0, 1) pressed"}},
        // The message under way still reaches the receivers it began with.
        {"disables the player input",
         [](Receiver& r) { r.GetComponent<PlayerInput>()->SetEnabled(false); },
         {"a OnMove (0, 1) pressed", "b OnMove (0, 1) pressed"}},
        {"deactivates their object",
         [](Receiver& r) { r.gameObject().SetActive(false); },
         {"a OnMove (0, 1) pressed", "b OnMove (0, 1) pressed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInput& playerInput = MakePlayer();
        // Set before "b" is added, so that the receiver found is "a", which hears the message
        // first.
        playerInput.GetComponent<Receiver>()->then = c.act;
        MakeReceiver(playerInput.gameObject(), "b");
        input.Press(KeyCode::W);
        EXPECT_EQ(Frame(), c.expected);
        EXPECT_EQ(ListenerCount(), 0);
        EXPECT_EQ(InputSystem::enabledActionCount(), 0);
        input.Release(KeyCode::W);
        EXPECT_EQ(Frame(), Journal{});
        // The last two cases leave their objects behind. The reset clears them before the next
        // case, and playing is switched on again after it.
        Runtime::ResetAll();
        Application::SetPlaying(true);
    }
}

TEST_F(PlayerInputTest, SchemeFollowsTheDeviceInUseUnlessToldNever) {
    struct Case {
        bool neverAutoSwitch;
        const char* afterTouch;
        Journal touchLook;
    };
    // With switching on, the touch makes "Touch" the scheme and its move of 110 - 100 = 10 is
    // reported. With it off, the touch binding stays masked and nothing is sent.
    const Case cases[] = {
        {false, "Touch", {"a OnLook (10, 0) pressed"}},
        {true, "KeyboardMouse", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.neverAutoSwitch);
        PlayerInput& playerInput = MakePlayer(c.neverAutoSwitch);
        input.TouchDown(0, {100, 100});
        RunFrames(1);
        EXPECT_EQ(playerInput.currentControlScheme(), c.afterTouch);
        input.TouchMove(0, {110, 100});
        EXPECT_EQ(Frame(), c.touchLook);
        input.TouchUp(0);
        input.Hold(KeyCode::W, 0);
        RunFrames(1);
        EXPECT_EQ(playerInput.currentControlScheme(), "KeyboardMouse");
        DestroyImmediate(&playerInput.gameObject());
    }
}

TEST_F(PlayerInputTest, SchemesAndMapsItLacksAreReported) {
    GameObject& object = GameObject::Create("player");
    object.SetActive(false);
    auto& playerInput = object.AddComponent<PlayerInput>();
    playerInput.SetActions(asset.get());
    // An unknown default scheme falls back to "KeyboardMouse" and is logged; an unknown name in
    // the switch call returns false.
    playerInput.defaultControlScheme = "Gamepad";
    object.SetActive(true);
    EXPECT_EQ(playerInput.currentControlScheme(), "KeyboardMouse");
    EXPECT_FALSE(playerInput.SwitchCurrentControlScheme("Joystick"));
    EXPECT_TRUE(playerInput.SwitchCurrentControlScheme("Touch"));
    EXPECT_EQ(asset->bindingMask(), "Touch");

    object.SetActive(false);
    // An unknown map does not enable every map, as an empty name does: the player is not
    // registered and "Player" stays off.
    playerInput.defaultActionMap = "Driving";
    object.SetActive(true);
    EXPECT_FALSE(player.enabled());
    EXPECT_EQ(InputSystem::playerCount(), 0);
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{"The input actions \"Test\" have no control scheme \"Gamepad\"",
                                  "The input actions \"Test\" have no control scheme \"Joystick\"",
                                  "The input actions \"Test\" have no map \"Driving\""}));
}

}  // namespace
}  // namespace engine
