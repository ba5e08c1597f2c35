/*
 * Drives the interaction hub through its static calls and through played input, then checks what
 * ran, what was heard and what the buttons show. Actions queue up per binding: the oldest one is
 * current, its button is shown, and a key press or a tap runs it. Two journals keep actions that
 * ran apart from keys that were merely heard, because filters and open menus block the first but
 * not the second. A test makes its hub before it adds key listeners, as creating a hub empties the
 * key events.
 */
#include "player/interaction/interaction.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "interaction_fixture.hpp"

namespace {

using engine::KeyCode;
using engine::LogLevel;
using interaction_testing::Interaction;
using interaction_testing::Journal;
using Style = Interaction::InteractButtonStyle;

class InteractionTest : public interaction_testing::InteractionTest {
protected:
    // A callback that notes the entry when it runs.
    Interaction::Callback Note(std::string entry) {
        // The closure owns its entry and copies it on each run, so an action that stays registered
        // can note the same text repeatedly.
        return [this, entry = std::move(entry)] { journal.push_back(entry); };
    }
    // Both key events, as "<binding>" and "<binding> <value>".
    void HearKeys() {
        // Call this after MakeHub, since a new hub drops the listeners added before it.
        Interaction::OnKeyTriggered.AddListener(
            [this](const std::string& key) { keys.push_back(key); });
        Interaction::OnFloatKeyTriggered.AddListener([this](const std::string& key, float value) {
            // The cast keeps the entries short: a value of 2 is noted as "Scroll 2" and not with
            // six decimals. Only whole values can be told apart this way.
            keys.push_back(key + " " + std::to_string(static_cast<int>(value)));
        });
    }

    // What the callbacks noted, in the order they ran.
    Journal journal;
    // What the key events reported, whether or not an action ran.
    Journal keys;
};

TEST_F(InteractionTest, TheEarliestActionIsCurrentAndTheNextShowsBeforeACallbackRuns) {
    MakeHub();
    engine::GameObject& first = Owner("First");
    engine::GameObject& second = Owner("Second");
    engine::GameObject& third = Owner("Third");
    Interaction::Add(
        [&] {
            // By the time this runs, First has left the queue and the button already shows Second.
            // Adding from inside a callback is allowed and puts Third at the end.
            journal.push_back("first, showing " + Shown("F"));
            Interaction::Add(Note("third"), "Third", third);
        },
        "First", first);
    Interaction::Add(Note("second"), "Second", second);
    EXPECT_EQ(Shown("F"), "First (F)");

    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{"first, showing Second (F)"});
    // The third queued behind the second, older one.
    EXPECT_EQ(Shown("F"), "Second (F)");
    // A tap works on the same queue as the key: it runs Second and brings up Third.
    Tap("F");
    EXPECT_EQ(Shown("F"), "Third (F)");
    Press(KeyCode::F);
    EXPECT_EQ(journal, (Journal{"first, showing Second (F)", "second", "third"}));
    EXPECT_EQ(Shown("F"), "hidden");
    EXPECT_FALSE(Interaction::ContainsBinding("F"));
    // The sound is played once per run, for the tap as for the two key presses.
    EXPECT_EQ(sounds, (Journal{"Click", "Click", "Click"}));
    // Nothing is current: the key and the hidden button run nothing.
    Press(KeyCode::F);
    Tap("F");
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(InteractionTest, AnActionNotRemovedOnRunningStaysCurrentAndRunsAgain) {
    MakeHub();
    engine::GameObject& owner = Owner("Rod");
    // The false keeps Reel at the head of the queue after it runs, so Later waits behind it and
    // never gets its turn here.
    Interaction::Add(Note("reel"), "Reel", owner, false);
    Interaction::Add(Note("later"), "Later", Owner("Other"));
    Press(KeyCode::F);
    Tap("F");
    EXPECT_EQ(journal, (Journal{"reel", "reel"}));
    EXPECT_EQ(Shown("F"), "Reel (F)");
    EXPECT_TRUE(Interaction::Contains(owner));
}

// Each way of registering, with what it leaves to the defaults: binding "F",
// no icon, owner key "", withdrawn when run, sound "Click".
struct AddCase {
    const char* name;
    // Wraps one overload of Add, so that all the forms can stand in one table and be called alike.
    // A form without an icon ignores the one it is handed.
    std::function<void(const Interaction::Callback&, const engine::Ref<engine::Sprite>&,
                       const engine::Object&)>
        add;
    const char* binding;
    bool icon;
    const char* ownerKey;
    // Whether a run withdraws the action; it decides what Contains must answer after the tap.
    bool autoRemove;
    const char* sound;
};

TEST_F(InteractionTest, EachAddFormFillsInItsDefaults) {
    MakeHub();
    using Icon = const engine::Ref<engine::Sprite>&;
    using O = const engine::Object&;
    using F = Interaction::Callback;
    // The fields after the call are what the registered action must end up with. Form 9, for
    // example, passes Q and the owner key k but no icon, and keeps the default sound and
    // withdrawal on running.
    const AddCase cases[] = {
        {"1", [](const F& a, Icon i, O o) { Interaction::Add(a, "Go", i, o); }, "F", true, "", true,
         "Click"},
        {"2", [](const F& a, Icon i, O o) { Interaction::Add(a, "Go", i, o, false); }, "F", true,
         "", false, "Click"},
        {"3", [](const F& a, Icon i, O o) { Interaction::Add(a, "Go", i, o, "k"); }, "F", true, "k",
         true, "Click"},
        {"4", [](const F& a, Icon, O o) { Interaction::Add(a, "Go", o); }, "F", false, "", true,
         "Click"},
        {"5", [](const F& a, Icon, O o) { Interaction::Add(a, "Go", o, false); }, "F", false, "",
         false, "Click"},
        {"6", [](const F& a, Icon, O o) { Interaction::Add(a, "Go", o, "k"); }, "F", false, "k",
         true, "Click"},
        {"7", [](const F& a, Icon, O o) { Interaction::Add(a, "Q", "Go", o); }, "Q", false, "",
         true, "Click"},
        {"8", [](const F& a, Icon, O o) { Interaction::Add(a, "Q", "Go", o, false); }, "Q", false,
         "", false, "Click"},
        {"9", [](const F& a, Icon, O o) { Interaction::Add(a, "Q", "Go", o, "k"); }, "Q", false,
         "k", true, "Click"},
        {"10", [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o); }, "Q", true, "",
         true, "Click"},
        {"11", [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o, false); }, "Q",
         true, "", false, "Click"},
        {"12", [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o, "k"); }, "Q",
         true, "k", true, "Click"},
        {"13", [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o, "k", false); },
         "Q", true, "k", false, "Click"},
        {"14", [](const F& a, Icon i, O o) { Interaction::Add(a, "Go", i, o, false, "Splash"); },
         "F", true, "", false, "Splash"},
        {"15", [](const F& a, Icon i, O o) { Interaction::Add(a, "Go", i, o, "k", "Splash"); }, "F",
         true, "k", true, "Splash"},
        {"16", [](const F& a, Icon, O o) { Interaction::Add(a, "Go", o, false, "Splash"); }, "F",
         false, "", false, "Splash"},
        {"17", [](const F& a, Icon, O o) { Interaction::Add(a, "Go", o, "k", "Splash"); }, "F",
         false, "k", true, "Splash"},
        {"18", [](const F& a, Icon, O o) { Interaction::Add(a, "Q", "Go", o, false, "Splash"); },
         "Q", false, "", false, "Splash"},
        {"19", [](const F& a, Icon, O o) { Interaction::Add(a, "Q", "Go", o, "k", "Splash"); }, "Q",
         false, "k", true, "Splash"},
        {"20",
         [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o, false, "Splash"); },
         "Q", true, "", false, "Splash"},
        {"21", [](const F& a, Icon i, O o) { Interaction::Add(a, "Q", "Go", i, o, "k", "Splash"); },
         "Q", true, "k", true, "Splash"},
        {"22",
         [](const F& a, Icon i, O o) {
             // The fullest form: with the binding, icon, owner key, withdrawal and sound all
             // given, nothing is left to a default.
             Interaction::Add(a, "Q", "Go", i, o, "k", false, "Splash");
         },
         "Q", true, "k", false, "Splash"},
    };
    engine::Sprite* icon = Sprite("Icon_Interact_Throw");
    // A null sprite would make the forms with an icon look like those without one, so the table is
    // not worth running then.
    ASSERT_NE(icon, nullptr);
    for (const AddCase& c : cases) {
        SCOPED_TRACE(std::string("form ") + c.name);
        engine::GameObject& owner = Owner(c.name);
        int runs = 0;
        sounds.clear();
        c.add([&runs] { ++runs; }, icon, owner);

        EXPECT_TRUE(Interaction::Contains(owner, c.ownerKey));
        // A key the action was not registered under must not match, which shows that the owner key
        // is really compared.
        EXPECT_EQ(Interaction::Contains(owner, "other"), false);
        engine::GameObject* button = ShownButton(c.binding);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Shown(c.binding), std::string("Go (") + c.binding + ")");
        // The picture is the first child of the button's first child. An action without an icon
        // shows the default one there.
        EXPECT_EQ(Part<engine::Image>(*button, {0, 0})->sprite,
                  c.icon ? icon : Sprite("Icon_Interact_Default"));

        Tap(c.binding);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(sounds, Journal{c.sound});
        EXPECT_EQ(Interaction::Contains(owner), !c.autoRemove);
        // Forms that stay registered would remain current for the next case on the same binding,
        // and their callback refers to runs, which ends with this pass of the loop. For the other
        // forms this changes nothing.
        Interaction::Remove(owner);
        EXPECT_EQ(Shown(c.binding), "hidden");
    }
}

TEST_F(InteractionTest, RemoveWithdrawsAnOwnersActionsOrThoseOfOneOwnerKey) {
    MakeHub();
    engine::GameObject& rod = Owner("Rod");
    engine::GameObject& boat = Owner("Boat");
    Interaction::Add(Note("cast"), "F", "Cast", rod, "use");
    Interaction::Add(Note("bait"), "E", "Bait", rod, "bait");
    Interaction::Add(Note("ride"), "F", "Ride", boat);
    Interaction::Add(Note("leave"), "E", "Leave", boat);

    // Takes only Bait from the rod. Its Cast stays at the head of F, while on E the boat's Leave
    // moves up.
    Interaction::Remove(rod, "bait");
    EXPECT_EQ(Shown("F"), "Cast (F)");
    EXPECT_EQ(Shown("E"), "Leave (E)");
    EXPECT_TRUE(Interaction::Contains(rod, "use"));
    EXPECT_FALSE(Interaction::Contains(rod, "bait"));

    // The rod current on two bindings again; removing it re-elects both.
    Interaction::Remove(boat);
    // The boat was withdrawn first so that Bait does not queue behind Leave. F now holds Cast then
    // Ride, and E holds Bait then Leave, which puts the rod at the head of both.
    Interaction::Add(Note("bait"), "E", "Bait", rod, "bait");
    Interaction::Add(Note("ride"), "F", "Ride", boat);
    Interaction::Add(Note("leave"), "E", "Leave", boat);
    Interaction::Remove(rod);
    EXPECT_EQ(Shown("F"), "Ride (F)");
    EXPECT_EQ(Shown("E"), "Leave (E)");
    EXPECT_FALSE(Interaction::Contains(rod));

    // Removing what is not registered changes nothing.
    Interaction::Remove(rod);
    Interaction::Remove(boat, "nothing");
    EXPECT_EQ(Shown("F"), "Ride (F)");
    EXPECT_TRUE(Interaction::ContainsBinding("E"));
    // A real press shows that the queue, and not just the button, survived the removals that
    // matched nothing.
    Press(KeyCode::E);
    EXPECT_EQ(journal, Journal{"leave"});
}

TEST_F(InteractionTest, AFilterGatesRunningButNotKeyEventsOrButtons) {
    MakeHub();
    HearKeys();
    engine::GameObject& owner = Owner("Tutorial");
    // None of the three is withdrawn on running, so the same actions can be tried again under each
    // filter.
    Interaction::Add(Note("f"), "F", "Use", owner, false);
    Interaction::Add(Note("t"), "T", "Talk", owner, false);
    Interaction::Add(Note("e"), "E", "Eat", owner, false);

    // The filter names the bindings that may run. F is blocked both for the key and for the tap.
    Interaction::Filter("T");
    Press(KeyCode::F);
    Tap("F");
    Press(KeyCode::T);
    EXPECT_EQ(journal, Journal{"t"});
    // Two entries for two presses and a tap: a tap raises no key event, and a blocked key still
    // does.
    EXPECT_EQ(keys, (Journal{"F", "T"}));
    EXPECT_EQ(Shown("F"), "Use (F)");

    // A new filter replaces the one before it instead of adding to it: T, allowed a moment ago, is
    // now blocked.
    Interaction::Filter(std::vector<std::string>{"F", "E"});
    Press(KeyCode::T);
    Press(KeyCode::F);
    Tap("E");
    EXPECT_EQ(journal, (Journal{"t", "f", "e"}));

    Interaction::ClearFilter();
    Press(KeyCode::T);
    EXPECT_EQ(journal, (Journal{"t", "f", "e", "t"}));
}

TEST_F(InteractionTest, WhileAMenuIsShownKeysAreHeardButNoActionRuns) {
    Interaction& hub = MakeHub();
    HearKeys();
    Interaction::Add(Note("use"), "Use", Owner("Door"));

    menu->Open();
    // Opening the menu does not hide the hub at once, so the next press arrives while the hub is
    // still active. The open menu alone must stop the action.
    EXPECT_TRUE(hub.gameObject().activeSelf());
    Press(KeyCode::F);
    EXPECT_EQ(keys, Journal{"F"});
    EXPECT_TRUE(journal.empty());
    // Hidden the frame after the menu opened.
    EXPECT_FALSE(hub.gameObject().activeSelf());
    Press(KeyCode::F);
    // The hub goes on hearing keys while its own object is inactive, so listening must not be tied
    // to that object being active.
    EXPECT_EQ(keys, (Journal{"F", "F"}));
    EXPECT_TRUE(journal.empty());

    menu->Shut();
    // No frame has run since the menu was shut: the hub comes back at once, although hiding it
    // takes a frame.
    EXPECT_TRUE(hub.gameObject().activeSelf());
    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{"use"});
}

TEST_F(InteractionTest, AMenuShownAndClosedWithinAFrameLeavesTheHubShown) {
    Interaction& hub = MakeHub();
    menu->Open();
    menu->Shut();
    // Two frames give a hide left over from Open time to take effect; shutting the menu must have
    // cancelled it.
    RunFrames(2);
    EXPECT_TRUE(hub.gameObject().activeSelf());
}

TEST_F(InteractionTest, EveryBoundInputRaisesItsKeyEventAndRunsItsBinding) {
    MakeHub();
    HearKeys();
    struct Case {
        const char* binding;
        std::function<void(engine::ScriptedInput&)> actuate;
        // The key events expected over two frames, joined with commas. Scroll carries its value,
        // the other bindings only their name.
        const char* heard;
    };
    const auto key = [](KeyCode code) {
        // Captures the code by value, because the returned function is called long after the outer
        // one has ended.
        return [code](engine::ScriptedInput& in) { in.Hold(code, 0); };
    };
    const Case cases[] = {
        {"F", key(KeyCode::F), "F"},
        {"E", key(KeyCode::E), "E"},
        {"Q", key(KeyCode::Q), "Q"},
        {"R", key(KeyCode::R), "R"},
        {"T", key(KeyCode::T), "T"},
        {"LMouse", key(KeyCode::Mouse0), "LMouse"},
        {"RMouse", key(KeyCode::Mouse1), "RMouse"},
        // The wheel's return to rest is heard too, but runs nothing.
        {"Scroll", [](engine::ScriptedInput& in) { in.Scroll(2); }, "Scroll 2,Scroll 0"},
        {"Scroll", [](engine::ScriptedInput& in) { in.Scroll(-1); }, "Scroll -1,Scroll 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        keys.clear();
        journal.clear();
        // Kept on running, so that a second run would show.
        engine::GameObject& owner = Owner(c.binding);
        Interaction::Add(Note(c.binding), c.binding, "Go", owner, false);
        c.actuate(input);
        // The second frame lets the wheel go back to zero, which gives the second event in "Scroll
        // 2,Scroll 0".
        RunFrames(2);
        std::string heard;
        for (const std::string& k : keys) heard += (heard.empty() ? "" : ",") + k;
        EXPECT_EQ(heard, c.heard);
        // Exactly one run: the action is still registered when the wheel reports 0, so a run for
        // that value would add a second entry.
        EXPECT_EQ(journal, Journal{c.binding});
        // Needed because the action does not withdraw itself: Scroll is used by two cases, and the
        // Q press after the loop expects an empty queue.
        Interaction::Remove(owner);
    }
    // Heard with nothing registered, too.
    keys.clear();
    Press(KeyCode::Q);
    EXPECT_EQ(keys, Journal{"Q"});
}

TEST_F(InteractionTest, CreatingAHubEmptiesTheKeyEvents) {
    Interaction& first = MakeHub();
    Interaction::OnKeyTriggered.AddListener(
        [this](const std::string&) { journal.push_back("old"); });
    Interaction::OnFloatKeyTriggered.AddListener(
        [this](const std::string&, float) { journal.push_back("old float"); });
    // The old listeners sit on static events that do not belong to the hub object. The old hub is
    // destroyed at once, so that it is gone before the next one is made.
    engine::DestroyImmediate(&first.gameObject());
    MakeHub();
    Interaction::OnKeyTriggered.AddListener(
        [this](const std::string&) { journal.push_back("new"); });
    Press(KeyCode::F);
    input.Scroll(1);
    RunFrames(1);
    // F must reach only the new listener. The scroll raises the float event, whose old listener is
    // gone, and does not raise the plain key event, so there is one entry in all.
    EXPECT_EQ(journal, Journal{"new"});
}

TEST_F(InteractionTest, ADestroyedHubLetsGoOfItsInputs) {
    Interaction& hub = MakeHub();
    HearKeys();
    auto* actions = engine::Assets::Find<engine::InputActionAsset>("InteractionActions");
    ASSERT_NE(actions, nullptr);
    // The action belongs to the loaded asset and outlives the hub, so it can still be inspected
    // after the hub is gone.
    engine::InputAction* f = actions->FindAction("Interaction/F");
    EXPECT_TRUE(f->enabled());
    engine::Destroy(&hub.gameObject());
    // Destroy is deferred, so a frame has to pass before the hub disables the action and removes
    // its listener.
    RunFrames(1);
    EXPECT_FALSE(f->enabled());
    EXPECT_EQ(f->performed.listenerCount(), 0);
    Press(KeyCode::F);
    EXPECT_TRUE(keys.empty());
}

TEST_F(InteractionTest, AnActionOfADestroyedOwnerCountsAsWithdrawn) {
    MakeHub();
    engine::GameObject& gone = Owner("Gone");
    engine::GameObject& pressed = Owner("Pressed");
    engine::GameObject& kept = Owner("Kept");
    Interaction::Add(Note("gone"), "Gone", gone);
    Interaction::Add(Note("pressed"), "Pressed", pressed);
    Interaction::Add(Note("kept"), "Kept", kept);

    // Dropped by the hub's next update.
    engine::Destroy(&gone);
    // Destruction is deferred, so the frames leave room for the owner to go and for the hub to
    // notice it.
    RunFrames(2);
    EXPECT_EQ(Shown("F"), "Pressed (F)");

    // Pressed for in the frame it went: the press runs nothing.
    engine::DestroyImmediate(&pressed);
    Press(KeyCode::F);
    EXPECT_TRUE(journal.empty());
    // The press is used up on the dead action and does not fall through to Kept, which only
    // becomes current. No sound is played either, and it takes another press to run Kept.
    EXPECT_EQ(Shown("F"), "Kept (F)");
    EXPECT_TRUE(sounds.empty());
    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{"kept"});
}

TEST_F(InteractionTest, ACallbackMayWithdrawItselfOrEndTheHub) {
    struct Case {
        const char* name;
        // Registers on the hub; answers how the action is set off.
        std::function<std::function<void()>(Interaction&)> arrange;
        // The entries expected in the journal; empty where the action must not run at all.
        Journal ran;
    };
    std::function<void()> key = [this] { Press(KeyCode::F); };
    const Case cases[] = {
        {"RemovesItself",
         [&](Interaction&) {
             engine::GameObject& owner = Owner("Owner");
             Interaction::Add(
                 [this, &owner] {
                     // The callback withdraws its own registration and then goes on using its
                     // captures. The hub must therefore keep the callable alive until it returns,
                     // even though its queue entry is gone.
                     Interaction::Remove(owner);
                     journal.push_back("removed, showing " + Shown("F"));
                 },
                 "Stay", owner, false);
             Interaction::Add(Note("next"), "Next", Owner("Next"));
             return key;
         },
         {"removed, showing Next (F)"}},
        {"EndsTheHubFromTheKey",
         [&](Interaction& hub) {
             Interaction::Add(
                 [this, &hub] {
                     // After this the hub no longer exists while its own key handling is still on
                     // the stack, so that code must not touch the hub once the callback returns.
                     engine::DestroyImmediate(&hub.gameObject());
                     journal.push_back("ended");
                 },
                 "End", Owner("Owner"), false);
             return key;
         },
         {"ended"}},
        {"EndsTheHubFromATap",
         [&](Interaction& hub) {
             Interaction::Add(
                 [this, &hub] {
                     // The same from a tap, where the call comes through a button. This action is
                     // withdrawn on running, unlike the one ended by the key.
                     engine::DestroyImmediate(&hub.gameObject());
                     journal.push_back("ended");
                 },
                 "End", Owner("Owner"));
             return std::function<void()>([] { Tap("F"); });
         },
         {"ended"}},
        {"AKeyListenerEndsTheHub",
         [&](Interaction& hub) {
             // Key listeners hear the key before the binding runs. As this one destroys the hub,
             // the hub has to notice and leave the action alone, which is why nothing is expected
             // in the journal.
             Interaction::OnKeyTriggered.AddListener(
                 [&hub](const std::string&) { engine::DestroyImmediate(&hub.gameObject()); });
             Interaction::Add(Note("ran"), "Run", Owner("Owner"));
             return key;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Interaction& hub = MakeHub();
        const std::function<void()> setOff = c.arrange(hub);
        setOff();
        // Further frames bring out any late use of a destroyed hub or a second run of the action.
        RunFrames(2);
        EXPECT_EQ(journal, c.ran);
        // Only the first case leaves its hub alive; in the others the singleton is already empty.
        // Each case must start without a live hub.
        if (Interaction* live = Interaction::singleton.Get())
            engine::DestroyImmediate(&live->gameObject());
    }
}

TEST_F(InteractionTest, ButtonsShowTheActionAfterTheControlsAndStyle) {
    struct Case {
        const char* name;
        bool touch;
        Style style;
        // Null keeps the format the hub came with, Label (InputKey). Both placeholders are filled
        // without searching the inserted text again, so the label "InputKey or Label" comes out
        // whole, as "InputKey or Label (LMB)".
        const char* format;
        const char* binding;
        const char* label;
        bool icon;
        const char* text;
        // The key slot: its picture (null when hidden) and its text (null when hidden).
        const char* keyPicture;
        const char* keyText;
    };
    // With touch controls the text is the bare label and the slot shows the action's icon or the
    // default, whatever the style. On a keyboard, the Icon style adds the key to the text through
    // the format. The InputKey style keeps the bare label and moves the key into the slot: as a
    // picture if the binding has one, as with LMouse, else as its name, as with F.
    const Case cases[] = {
        {"KeyboardIcon", false, Style::Icon, nullptr, "LMouse", "Throw", true, "Throw (LMB)",
         "Icon_Interact_Throw", nullptr},
        {"KeyboardIconWithoutOne", false, Style::Icon, nullptr, "LMouse", "Throw", false,
         "Throw (LMB)", "Icon_Interact_Default", nullptr},
        {"TouchIcon", true, Style::Icon, nullptr, "LMouse", "Throw", true, "Throw",
         "Icon_Interact_Throw", nullptr},
        {"TouchWithoutOne", true, Style::Icon, nullptr, "LMouse", "Throw", false, "Throw",
         "Icon_Interact_Default", nullptr},
        {"TouchInputKey", true, Style::InputKey, nullptr, "F", "Throw", true, "Throw",
         "Icon_Interact_Throw", nullptr},
        {"KeyboardInputKeyWithAKeyPicture", false, Style::InputKey, nullptr, "LMouse", "Throw",
         true, "Throw", "Icon_Key_LMouse", nullptr},
        {"KeyboardInputKeyNamed", false, Style::InputKey, nullptr, "F", "Throw", true, "Throw",
         nullptr, "F"},
        {"LabelHoldingThePlaceholders", false, Style::Icon, nullptr, "LMouse", "InputKey or Label",
         false, "InputKey or Label (LMB)", "Icon_Interact_Default", nullptr},
        {"OwnFormat", false, Style::Icon, "[InputKey] Label", "RMouse", "Aim", false, "[RMB] Aim",
         "Icon_Interact_Default", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls->mobile = c.touch;
        // Style and format are set before the hub is activated, so no button is made with the
        // earlier values.
        Interaction& hub = MakeHub([&c](Interaction& h) {
            h.ButtonStyle = c.style;
            if (c.format != nullptr) h.LabelFormat = c.format;
        });
        Interaction::Add(Note("go"), c.binding, c.label,
                         c.icon ? Sprite("Icon_Interact_Throw") : nullptr, Owner("Owner"));
        engine::GameObject* button = ShownButton(c.binding);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Shown(c.binding), c.text);
        auto* picture = Part<engine::Image>(*button, {0, 0});
        auto* key = Part<engine::Text>(*button, {0, 1});
        // Picture and text share the key slot, and in each case exactly one of them is active. The
        // objects stay in place and are only switched off, so both can be fetched before the
        // check.
        EXPECT_EQ(picture->gameObject().activeSelf(), c.keyPicture != nullptr);
        if (c.keyPicture != nullptr) {
            EXPECT_EQ(picture->sprite, Sprite(c.keyPicture));
        }
        EXPECT_EQ(key->gameObject().activeSelf(), c.keyText != nullptr);
        if (c.keyText != nullptr) {
            EXPECT_EQ(key->text, c.keyText);
        }
        // Ends this hub before the next case makes one with its own style and controls.
        engine::DestroyImmediate(&hub.gameObject());
    }
}

TEST_F(InteractionTest, UnconfiguredKeysAndIconsAreLoggedAndIgnored) {
    Interaction& hub = MakeHub();
    engine::GameObject& owner = Owner("Owner");
    // From here on the log holds only what the calls below report.
    log.Clear();
    Interaction::Add(Note("z"), "Z", "Zoom", owner);
    EXPECT_FALSE(Interaction::Contains(owner));
    EXPECT_FALSE(Interaction::ContainsBinding("Z"));
    EXPECT_EQ(Interaction::GetButton("Z"), nullptr);
    // Calls the run path directly, since no key is bound to Z that could be pressed.
    hub.Action("Z");
    EXPECT_EQ(Interaction::Icon()["Pickup"], Sprite("Icon_Interact_Pickup"));
    EXPECT_EQ(Interaction::Icon()["Nope"], Sprite("Icon_Interact_Default"));
    // Four errors for seven calls: asking whether an owner or a binding is registered is an
    // ordinary question and logs nothing, and neither does the icon that exists.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Interaction has no binding \"Z\": the action \"Zoom\" is not registered",
                  "Interaction has no binding \"Z\" to give the button of",
                  "Interaction has no binding \"Z\" to run",
                  "The interaction icons hold no \"Nope\"; \"Default\" stands in"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(InteractionTest, WithoutAHubTheFacadeLogsAndDoesNothing) {
    engine::GameObject& owner = Owner("Owner");
    // No hub is made in this test. Each call must return, with false or null where it has a
    // result, and leave one error behind.
    const std::function<void()> calls[] = {
        [&] { Interaction::Add(Note("go"), "Go", owner); },
        [&] { Interaction::Remove(owner); },
        [&] { EXPECT_FALSE(Interaction::Contains(owner)); },
        [&] { EXPECT_FALSE(Interaction::ContainsBinding("F")); },
        [&] { Interaction::Filter("F"); },
        [&] { EXPECT_EQ(Interaction::GetButton("F"), nullptr); },
        [&] { EXPECT_EQ(Interaction::GetButtonFunc("F")(), nullptr); },
    };
    for (const auto& call : calls) call();
    // GetButton appears twice because the function made by GetButtonFunc goes through it when
    // called, and so reports under that name.
    const std::vector<std::string> expected = {
        "Interaction.Add: no interaction hub is live in the scene",
        "Interaction.Remove: no interaction hub is live in the scene",
        "Interaction.Contains: no interaction hub is live in the scene",
        "Interaction.ContainsBinding: no interaction hub is live in the scene",
        "Interaction.Filter: no interaction hub is live in the scene",
        "Interaction.GetButton: no interaction hub is live in the scene",
        "Interaction.GetButton: no interaction hub is live in the scene",
    };
    EXPECT_EQ(log.Messages(LogLevel::Error), expected);
}

TEST_F(InteractionTest, GetButtonFuncLooksTheButtonUpEachTime) {
    MakeHub();
    // Made while R has no action. The same function object is used throughout, so its changing
    // answers show that it keeps no button: null, then the shown button, then null again once the
    // owner is removed.
    const std::function<engine::Button*()> button = Interaction::GetButtonFunc("R");
    EXPECT_EQ(button(), nullptr);
    engine::GameObject& owner = Owner("Owner");
    Interaction::Add(Note("r"), "R", "Repair", owner);
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button(), Interaction::GetButton("R"));
    Interaction::Remove(owner);
    EXPECT_EQ(button(), nullptr);
}

}  // namespace
