/*
 * Checks how an on-screen prompt shares key bindings with the interaction hub, what it displays
 * and which input fires it. Tests make the hub first and then enable a prompt under the UI root,
 * since enabling is when the prompt claims its binding, drops code-added listeners and composes
 * its texts. Input comes from simulated key presses or from pressing the button component
 * directly. Listening lambdas append to one journal, so a comparison checks both count and order.
 */
#include "player/interaction/interact_button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ondravex_localizer.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "interaction_fixture.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "ui/highlight/highlight_ui.hpp"
#include "ui/highlight/highlighter.hpp"

namespace {

using engine::KeyCode;
using engine::LogLevel;
using interaction_testing::Interaction;
using interaction_testing::Journal;
using Style = Interaction::InteractButtonStyle;

// An authored listener, as a scene wires one.
class ClickCounter : public engine::Behaviour {
public:
    void Count() { ++clicks; }
    int clicks = 0;
};

class InteractButtonTest : public interaction_testing::InteractionTest {
protected:
    struct PromptSetup {
        std::string title = "Open";
        std::string binding = "F";
        bool hideOnStandalone = false;
        bool localize = false;
        engine::Ref<engine::Sprite> icon{};
    };

    // A prompt under the UI root, enabled.
    InteractButton& MakePrompt(const PromptSetup& setup) {
        InteractButton* prompt = Gorlanveil::UIPrefabs::CreateInteractButton(root->transform());
        EXPECT_NE(prompt, nullptr);
        prompt->Title = setup.title;
        prompt->BindingKey = setup.binding;
        prompt->HideOnStandalone = setup.hideOnStandalone;
        prompt->Localize = setup.localize;
        prompt->Icon = setup.icon;
        // Activation comes last because enabling reads the fields above; a title or binding set
        // afterwards would miss the first composing of the texts.
        prompt->gameObject().SetActive(true);
        return *prompt;
    }

    // Call this after the prompt is enabled: enabling drops listeners added from code, so one
    // added earlier would stay silent.
    void HearClicks(InteractButton& prompt) {
        prompt.OnClick.AddListener([this] { journal.push_back("click"); });
    }

    // The tests rely on the prefab's child order: 0 holds the key text, 1 the icon and 2 the
    // title.
    static engine::GameObject& Child(InteractButton& prompt, int index) {
        return prompt.transform().GetChild(index).gameObject();
    }
    static const std::string& Title(InteractButton& prompt) {
        return Child(prompt, 2).GetComponent<engine::Text>()->text;
    }

    Journal journal;
};

TEST_F(InteractButtonTest, APromptHoldsItsBindingAndLaterActionsWaitBehindIt) {
    MakeHub();
    InteractButton& prompt = MakePrompt({});
    HearClicks(prompt);
    EXPECT_TRUE(Interaction::Contains(prompt));
    EXPECT_TRUE(Interaction::Contains(prompt, "F"));
    EXPECT_EQ(Title(prompt), "Open (F)");
    // The prompt stands in for the hub's own button.
    EXPECT_EQ(Shown("F"), "hidden");

    // No binding is named, yet the action lands on F too and queues behind the prompt instead of
    // replacing it.
    Interaction::Add([this] { journal.push_back("later"); }, "Later", Owner("Later"));
    EXPECT_EQ(Shown("F"), "hidden");
    EXPECT_EQ(Title(prompt), "Open (F)");
    // On keyboard the key runs the prompt, which running never withdraws.
    Press(KeyCode::F);
    Press(KeyCode::F);
    EXPECT_EQ(journal, (Journal{"click", "click"}));

    // Disabling releases the binding and the waiting action moves up at once, so the next F adds
    // "later" rather than a third "click".
    prompt.gameObject().SetActive(false);
    EXPECT_FALSE(Interaction::Contains(prompt));
    EXPECT_EQ(Shown("F"), "Later (F)");
    Press(KeyCode::F);
    EXPECT_EQ(journal, (Journal{"click", "click", "later"}));
}

TEST_F(InteractButtonTest, APromptWhoseBindingIsTakenSwitchesItselfOff) {
    MakeHub();
    Interaction::Add([] {}, "Use", Owner("Door"));
    // Cleared once the door's action is in place, so the exact comparison below sees only what
    // enabling the prompt logs.
    log.Clear();
    InteractButton& prompt = MakePrompt({});
    EXPECT_EQ(log.Messages(LogLevel::Info),
              std::vector<std::string>{"Interaction Already Have \"F\" Binding, Disabling Button"});
    EXPECT_FALSE(prompt.gameObject().activeSelf());
    EXPECT_FALSE(Interaction::Contains(prompt));
    EXPECT_EQ(Shown("F"), "Use (F)");
}

TEST_F(InteractButtonTest, ThePlayerFiresAPromptByItsKeyOnKeyboardAndByATapOnTouch) {
    struct Case {
        const char* name;
        bool touch;
        bool hideOnStandalone;
        // The prompt's fader.
        float alpha;
        bool usable;
        // What a press of F, then a tap on the prompt, give.
        Journal clicks;
        Journal sounds;
    };
    // Shown on keyboard, F clicks without a sound and the tap clicks with one, giving two clicks
    // and one "Click"; hidden, the tap does nothing and only the key's click remains. The touch
    // row sets hideOnStandalone yet still expects alpha 1, as hiding applies to keyboard play
    // only.
    const Case cases[] = {
        {"KeyboardHidden", false, true, 0, false, {"click"}, {}},
        {"KeyboardShown", false, false, 1, true, {"click", "click"}, {"Click"}},
        // On touch the key presses the hub's own button, which the prompt hides.
        {"Touch", true, true, 1, true, {"click"}, {"Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede the prompt, whose fader is already settled by the time MakePrompt returns.
        controls->mobile = c.touch;
        Interaction& hub = MakeHub();
        InteractButton& prompt = MakePrompt({.hideOnStandalone = c.hideOnStandalone});
        HearClicks(prompt);
        journal.clear();
        sounds.clear();
        ASSERT_TRUE(prompt.group);
        EXPECT_EQ(prompt.group->alpha(), c.alpha);
        EXPECT_EQ(prompt.group->blocksRaycasts, c.usable);
        EXPECT_EQ(prompt.group->interactable, c.usable);

        Press(KeyCode::F);
        prompt.GetComponent<engine::Button>()->Press();
        EXPECT_EQ(journal, c.clicks);
        EXPECT_EQ(sounds, c.sounds);
        // Destroyed at once rather than at the end of a frame, so F is free and no old hub is left
        // when the next case begins.
        engine::DestroyImmediate(&prompt.gameObject());
        engine::DestroyImmediate(&hub.gameObject());
    }
}

TEST_F(InteractButtonTest, EnablingDropsTheListenersCodeAddedToOnClickOnly) {
    MakeHub();
    // Built by hand instead of through MakePrompt, because both listeners have to be present
    // before the first enabling.
    InteractButton* prompt = Gorlanveil::UIPrefabs::CreateInteractButton(root->transform());
    auto& counter = prompt->gameObject().AddComponent<ClickCounter>();
    prompt->OnClick.AddPersistentListener(counter, &ClickCounter::Count);
    HearClicks(*prompt);
    prompt->gameObject().SetActive(true);
    // The count covers code-added listeners only: it is 0 although the persistent one is still
    // attached and runs on the press below.
    EXPECT_EQ(prompt->OnClick.listenerCount(), 0);
    Press(KeyCode::F);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InteractButtonTest, PromptTextsFollowTheControlsAndStyle) {
    // Any key but Open_Door gets the not-found answer, so a lookup made after the key name was
    // appended, as "Open_Door (F)", would fail the localized rows.
    Ondravex::OndravexLocalizer::KeyValue = [](const std::string& key) {
        return key == "Open_Door" ? std::string("Open the door")
                                  : Ondravex::OndravexLocalizer::NotFound(key);
    };
    struct Case {
        const char* name;
        bool touch;
        Style style;
        const char* binding;
        bool ownIcon;
        bool localize;
        const char* title;
        // The key text shows exactly when the icon does not.
        bool iconShown;
        const char* iconSprite;
    };
    // On keyboard the Icon style adds the key's display name to the title, so LMouse reads "Open
    // (LMB)", and shows the prompt's own icon or else the default. InputKey leaves the title bare,
    // ignores the own icon and shows a picture of the key if there is one, otherwise its text. On
    // touch both styles use an icon and the bare title.
    const Case cases[] = {
        {"KeyboardIcon", false, Style::Icon, "F", false, false, "Open (F)", true,
         "Icon_Interact_Default"},
        {"KeyboardIconOwn", false, Style::Icon, "LMouse", true, false, "Open (LMB)", true,
         "Icon_Interact_Dialogue"},
        {"KeyboardInputKeyNamed", false, Style::InputKey, "F", true, false, "Open", false, nullptr},
        {"KeyboardInputKeyPicture", false, Style::InputKey, "LMouse", true, false, "Open", true,
         "Icon_Key_LMouse"},
        {"TouchInputKey", true, Style::InputKey, "F", false, false, "Open", true,
         "Icon_Interact_Default"},
        {"TouchIconOwn", true, Style::Icon, "F", true, false, "Open", true,
         "Icon_Interact_Dialogue"},
        // Only the title is a localization key; the key's name is put in after.
        {"LocalizedOnKeyboard", false, Style::Icon, "F", false, true, "Open the door (F)", true,
         "Icon_Interact_Default"},
        {"LocalizedOnTouch", true, Style::Icon, "F", false, true, "Open the door", true,
         "Icon_Interact_Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls->mobile = c.touch;
        Interaction& hub = MakeHub([&c](Interaction& h) { h.ButtonStyle = c.style; });
        InteractButton& prompt =
            MakePrompt({.title = c.localize ? "Open_Door" : "Open",
                        .binding = c.binding,
                        .localize = c.localize,
                        .icon = c.ownIcon ? Sprite("Icon_Interact_Dialogue") : nullptr});
        EXPECT_EQ(Title(prompt), c.title);
        engine::GameObject& key = Child(prompt, 0);
        engine::GameObject& icon = Child(prompt, 1);
        EXPECT_EQ(key.activeSelf(), !c.iconShown);
        // The key text keeps the raw binding even while its object is inactive: "LMouse", not the
        // "LMB" of the title.
        EXPECT_EQ(key.GetComponent<engine::Text>()->text, c.binding);
        EXPECT_EQ(icon.activeSelf(), c.iconShown);
        EXPECT_EQ(icon.GetComponent<engine::Image>()->sprite,
                  c.iconSprite != nullptr ? Sprite(c.iconSprite) : nullptr);
        engine::DestroyImmediate(&prompt.gameObject());
        engine::DestroyImmediate(&hub.gameObject());
    }
}

TEST_F(InteractButtonTest, UpdateTextsLocalizesTheWholeTitleWhenAsked) {
    Ondravex::OndravexLocalizer::KeyValue = [](const std::string& key) { return "<" + key + ">"; };
    MakeHub();
    InteractButton& prompt = MakePrompt({.binding = "E"});
    engine::Sprite* picture = Sprite("Icon_Interact_Pickup");
    // The given title replaces the composed one whole, so no "(E)" follows it. The last argument
    // picks icon or key text, but the sprite is assigned even when the icon stays inactive.
    prompt.UpdateTexts("Pick_Up", picture, false);
    EXPECT_EQ(Title(prompt), "Pick_Up");
    EXPECT_TRUE(Child(prompt, 0).activeSelf());
    EXPECT_EQ(Child(prompt, 0).GetComponent<engine::Text>()->text, "E");
    EXPECT_FALSE(Child(prompt, 1).activeSelf());
    EXPECT_EQ(Child(prompt, 1).GetComponent<engine::Image>()->sprite, picture);
    prompt.Localize = true;
    prompt.UpdateTexts("Pick_Up", picture, true);
    EXPECT_EQ(Title(prompt), "<Pick_Up>");
    EXPECT_FALSE(Child(prompt, 0).activeSelf());
    EXPECT_TRUE(Child(prompt, 1).activeSelf());
}

TEST_F(InteractButtonTest, ATutorialStepOnAPromptFramesItAndEndsWithItsKey) {
    using Ondravex::UI::Highlight::HighlightAction;
    using Ondravex::UI::Highlight::Highlighter;
    using Ondravex::UI::Highlight::HighlightUI;
    MakeHub();
    InteractButton& prompt = MakePrompt({});
    auto* overlay = engine::Instantiate(*engine::Prefabs::Find(Gorlanveil::UIPrefabs::kHighlightUI),
                                        &root->transform())
                        .GetComponent<HighlightUI>();
    // Set before the steps start, so the frame's move fits the 0.2 s run below; two more frames
    // let it settle within the tolerance.
    overlay->LerpDuration = 0.2f;
    Highlighter::Show()
        ->Then(&prompt, HighlightAction::ClickOnHighlight)
        ->OnEnded([this] { journal.push_back("ended"); })
        ->Then(0, HighlightAction::ClickContinue)
        ->Start();
    RunFor(0.2f);
    RunFrames(2);
    EXPECT_LT((overlay->Highlighter->position() - prompt.transform().position()).Magnitude(),
              0.01f);
    // Reaching the prompt leaves the step open; pressing F then runs the prompt, which counts as
    // the click the step waits for.
    EXPECT_TRUE(journal.empty());
    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{"ended"});
}

}  // namespace
