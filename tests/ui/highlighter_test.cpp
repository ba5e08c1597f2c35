/*
 * Plays tutorial highlight sequences against a real overlay and checks what the player would see
 * and which callbacks run. A sequence is built as a chain of steps, started, and then driven by
 * simulated frames and clicks, while a shared journal records callbacks and button clicks in the
 * order they happen. The fixture supplies the root, the overlay and one button; the parameterised
 * fixtures below add the ways a step can end, the kinds of target, the refused calls and the two
 * ways the frame moves. Most checks depend on letting the frame arrive first, which Settle does.
 */
#include "ui/highlight/highlighter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "player/ui_virtual_hold_button.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "storage/storage_slot.hpp"
#include "ui/highlight/highlight_ui.hpp"
#include "ui_test.hpp"

namespace {

using engine::LogLevel;
using Ondravex::UI::Highlight::ClickEventRef;
using Ondravex::UI::Highlight::HighlightAction;
using Ondravex::UI::Highlight::Highlighter;
using Ondravex::UI::Highlight::HighlightMessagePosition;
using Ondravex::UI::Highlight::HighlightUI;
using Ondravex::UI::Highlight::TargetedHighlight;
using ui_testing::Journal;

// Seconds the frame takes to reach a target. The fixture writes it into the overlay and Settle
// runs for the same time, so the two stay in step.
constexpr float kLerp = 0.2f;

// Takes null as not shown, and asks for activity in the hierarchy, so a control under a hidden
// parent counts as hidden too.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).Magnitude();
}

// The game's UI root with the tutorial overlay under it and a "Sell" button
// that notes its own clicks.
class HighlighterTest : public ui_testing::UiTest {
protected:
    // The root has to come first, because the overlay and the button are both created beneath it.
    HighlighterTest() : root(MakeGameRoot()) {
        // The overlay is added before the button, so it is not the last child until a sequence
        // moves it there.
        engine::GameObject& copy = engine::Instantiate(
            *engine::Prefabs::Find(Gorlanveil::UIPrefabs::kHighlightUI), &root.transform());
        overlay = copy.GetComponent<HighlightUI>();
        overlay->LerpDuration = kLerp;
        // The width of 300 and height of 120 matter to HighlightFrameTest, which expects a square
        // derived from the longer side.
        sell = &Gorlanveil::UIPrefabs::MakeButton(
            root.gameObject(), "Sell", {.anchoredPosition = {500, -250}, .sizeDelta = {300, 120}},
            "Sell");
        // This is the button's one listener before a step begins. Tests that count listeners take
        // it as the baseline.
        sell->onClick.AddListener([this] { journal.push_back("sell"); });
    }

    // Builds a callback that appends the entry to the journal. The entry is moved into the
    // closure, but the fixture is captured by pointer, so the callback must not run after the test
    // has ended.
    std::function<void()> Note(std::string entry) {
        return [this, entry = std::move(entry)] { journal.push_back(entry); };
    }
    // Reads through the overlay, so it must not be called once a test has destroyed that object.
    engine::RectTransform& Frame() const { return *overlay->Highlighter; }
    bool OverlayShown() const { return overlay->Menu->activeSelf(); }
    // Compares positions with a small tolerance, since a moved frame reaches its target through
    // float arithmetic.
    bool FrameOn(const engine::Component& target) const {
        return Distance(Frame().position(), target.transform().position()) < 0.01f;
    }
    // Until the frame has reached the target and the step waits for its end.
    void Settle() {
        // The time covers the movement; the two further frames let the step notice the arrival and
        // begin waiting for its end.
        RunFor(kLerp);
        RunFrames(2);
    }

    Ondravex::UI::MenuManager& root;
    HighlightUI* overlay = nullptr;
    engine::Button* sell = nullptr;
    Journal journal;
};

TEST_F(HighlighterTest, ASequencePlaysEveryKindOfStepInOrder) {
    // The panel is a plain rectangle without a button, so its step has to end by time and not by a
    // click.
    engine::RectTransform& panel = static_cast<engine::RectTransform&>(
        engine::GameObject::CreateUI("Panel", &root.gameObject()).transform());
    panel.SetSizeDelta({600, 200});
    bool caught = false;
    const auto sequence = Highlighter::Show();
    // Callbacks and modifiers apply to the step added last, so their place in the chain matters. A
    // target of 0 gives a dark step without a frame. The doubled backslash puts a backslash and an
    // n into the message as two characters, which the overlay is expected to show as a real line
    // break.
    sequence->Then(sell)
        ->OnStarted(Note("sell started"))
        ->OnEnded(Note("sell ended"))
        ->DisableOnce()
        ->Wait(0.5f)
        ->Then(0, HighlightAction::ClickContinue, "Well\\ndone")
        ->SetMessagePosition(HighlightMessagePosition::Top)
        ->OnEnded(Note("continued"))
        ->Then(&panel, HighlightAction::Wait, 0.4f, "Your panel")
        ->OnEnded(Note("waited"))
        ->WaitUntil([&caught] { return caught; })
        ->OnEnded(Note("caught"))
        ->OnCompleted(Note("completed"));
    sequence->Start();
    // Checked before any frame has run: Start takes the overlay within the call itself.
    EXPECT_TRUE(sequence->Playing);
    EXPECT_EQ(overlay->highlightSequence, sequence);
    // The button and the panel were both added after the overlay, so it can be the last child here
    // only because starting moved it.
    EXPECT_EQ(&root.transform().GetChild(root.transform().childCount() - 1), &overlay->transform());

    // A button step ends on a click of the frame, which runs the button once.
    Settle();
    EXPECT_TRUE(FrameOn(*sell));
    EXPECT_TRUE(Shown(&Frame()));
    // The step was given no message and does not end on the continue button, so both stay hidden.
    EXPECT_FALSE(Shown(overlay->MessageText.Get()));
    EXPECT_FALSE(Shown(overlay->ContinueButton.Get()));
    ClickOn(*overlay->HighlightButton);
    RunFrames(1);
    // A single "sell" between the two callbacks shows that the click on the frame was passed to
    // the button once, before the step's end was reported.
    EXPECT_EQ(journal, (Journal{"sell started", "sell", "sell ended"}));
    EXPECT_FALSE(OverlayShown());

    // The delay keeps the overlay hidden; the dark step shows it again without a frame.
    RunFor(0.5f);
    RunFrames(1);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(Shown(&Frame()));
    EXPECT_TRUE(Shown(overlay->ContinueButton.Get()));
    EXPECT_EQ(overlay->MessageText->text, "Well\ndone");
    EXPECT_EQ(overlay->MessageGroup->childAlignment(), engine::TextAnchor::UpperCenter);
    EXPECT_TRUE(overlay->MessageGroup->reverseArrangement());
    // A dark step has no time limit. Thirty frames pass without a click, and the journal's last
    // entry must still be the old one.
    RunFrames(30);
    EXPECT_EQ(journal.back(), "sell ended");
    ClickOn(*overlay->ContinueButton);
    RunFrames(1);
    EXPECT_EQ(journal.back(), "continued");

    // A wait step frames its target for its seconds.
    Settle();
    EXPECT_TRUE(FrameOn(panel));
    EXPECT_TRUE(Shown(overlay->MessageText.Get()));
    // The top position belonged to the previous step alone; this one is back at the bottom without
    // asking for it.
    EXPECT_EQ(overlay->MessageGroup->childAlignment(), engine::TextAnchor::LowerCenter);
    RunFor(0.4f);
    RunFrames(1);
    EXPECT_EQ(journal.back(), "waited");

    RunFrames(10);
    caught = true;
    RunFrames(1);
    // The whole journal is compared, so a callback that ran twice or out of order anywhere in the
    // sequence would show here.
    EXPECT_EQ(journal, (Journal{"sell started", "sell", "sell ended", "continued", "waited",
                                "caught", "completed"}));
    EXPECT_FALSE(sequence->Playing);
    EXPECT_FALSE(OverlayShown());
    // The overlay lets go of the sequence at the end, which is what allows another one to start.
    EXPECT_EQ(overlay->highlightSequence, nullptr);
}

TEST_F(HighlighterTest, AKeptChainResultHoldsItsSequenceUntilItPlays) {
    // The reference binds to the share the last call hands back, so it keeps
    // the sequence after Show's own share is gone with this statement.
    const auto& tutorial = Highlighter::Show()
                               ->Then(0, HighlightAction::ClickContinue, "Ready?")
                               ->OnEnded(Note("continued"))
                               ->OnCompleted(Note("completed"));
    // Frames pass between building and starting, so the sequence has to survive on the kept
    // reference alone.
    RunFrames(2);
    tutorial->Start();
    RunFrames(1);
    EXPECT_EQ(overlay->MessageText->text, "Ready?");
    ClickOn(*overlay->ContinueButton);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"continued", "completed"}));
    EXPECT_FALSE(tutorial->Playing);
}

TEST_F(HighlighterTest, AnEmptySequenceTakesAndReleasesTheOverlayAtOnce) {
    const auto sequence = Highlighter::Show();
    // With no steps to wait for, Start runs through to completion before it returns, so the checks
    // below need no frame.
    sequence->OnCompleted(Note("completed"))->Start();
    EXPECT_EQ(journal, (Journal{"completed"}));
    EXPECT_FALSE(sequence->Playing);
    EXPECT_EQ(overlay->highlightSequence, nullptr);
    EXPECT_FALSE(OverlayShown());
    // Finished, it can play again.
    sequence->Start();
    // The completion callback stays registered after the first run, so the second run adds a
    // second entry.
    EXPECT_EQ(journal, (Journal{"completed", "completed"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HighlighterTest, AStepWithoutATargetIsPassedOverWithoutCallbacks) {
    // A typed null pointer picks the overload for buttons. A literal 0 would ask for a dark step,
    // which is a different case.
    engine::Button* missing = nullptr;
    Highlighter::Show()
        ->Then(missing)
        ->OnStarted(Note("missing started"))
        ->OnEnded(Note("missing ended"))
        ->Then(0, HighlightAction::ClickContinue)
        ->OnStarted(Note("dark started"))
        ->Start();
    // No frame has run yet: the step without a target is passed over inside Start, and the dark
    // step after it begins in the same call.
    EXPECT_EQ(journal, (Journal{"dark started"}));
    EXPECT_TRUE(OverlayShown());
}

TEST_F(HighlighterTest, AStepWaitsUntilItsTargetIsShown) {
    // Hidden before the sequence starts, so the step has to hold back its started callback instead
    // of framing an invisible button.
    sell->gameObject().SetActive(false);
    Highlighter::Show()->Then(sell)->OnStarted(Note("started"))->Start();
    RunFrames(20);
    EXPECT_TRUE(journal.empty());
    sell->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"started"}));
}

TEST_F(HighlighterTest, ASkipEndsTheStepOnceAndTheNextStartsInTheSameFrame) {
    bool skip = false;
    Highlighter::Show()
        ->Then(sell)
        ->SkipOn([&skip] { return skip; })
        ->OnEnded(Note("sell ended"))
        ->Then(0, HighlightAction::ClickContinue)
        ->OnStarted(Note("next started"))
        ->Start();
    Settle();
    // The condition stays true from here on. The ten later frames show that it neither ends the
    // first step again nor carries over to the dark step, which has no skip of its own.
    skip = true;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"sell ended", "next started"}));
    EXPECT_TRUE(Shown(overlay->ContinueButton.Get()));
    RunFrames(10);
    EXPECT_EQ(journal, (Journal{"sell ended", "next started"}));
}

TEST_F(HighlighterTest, StopEndsTheStepAndItsSkipWatcher) {
    bool skip = false;
    const auto sequence = Highlighter::Show();
    sequence->Then(sell)
        ->SkipOn([&skip] { return skip; })
        ->OnEnded(Note("sell ended"))
        ->Then(0, HighlightAction::ClickContinue)
        ->OnStarted(Note("next started"))
        ->OnCompleted(Note("completed"));
    // Counted after the chain is built but before Start, so a return to this number means that
    // whatever routines the run added are gone.
    const std::size_t idle = engine::RoutineScheduler::Count();
    sequence->Start();
    Settle();
    sequence->Stop();
    // Stopping reports completion of the sequence, but neither the end of the current step nor the
    // start of the next.
    EXPECT_EQ(journal, (Journal{"completed"}));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(engine::RoutineScheduler::Count(), idle);

    // Tries both ways the stopped step could still end. The press must reach just the fixture's
    // own listener, adding "sell" and nothing else.
    skip = true;
    sell->Press();
    RunFrames(10);
    EXPECT_EQ(journal, (Journal{"completed", "sell"}));
    EXPECT_FALSE(OverlayShown());
    // An empty sequence can take the overlay without an error only if Stop has released it.
    Highlighter::Show()->Start();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HighlighterTest, AnOverlayGoneMidStepLeavesItsControlAlone) {
    Highlighter::Show()->Then(sell)->OnEnded(Note("ended"))->Start();
    // Two frames start the step; Settle is left out so that the frame is not given its full
    // movement time.
    RunFrames(2);
    // From here the overlay pointer refers to a destroyed object, so the fixture's helpers that
    // read it must not be used.
    engine::DestroyImmediate(&overlay->gameObject());
    RunFor(kLerp);
    sell->Press();
    RunFrames(2);
    EXPECT_EQ(journal, (Journal{"sell"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Every way a step on the button can be over.
enum class Over { FrameClicked, ButtonClicked, Skipped, Stopped };

// Adds the way of ending to the common fixture, so one test body covers all four.
class HighlighterOverTest : public HighlighterTest, public ::testing::WithParamInterface<Over> {};

TEST_P(HighlighterOverTest, AStepThatIsOverLeavesTheTargetsClickEventAsItFound) {
    bool skip = false;
    const auto sequence = Highlighter::Show();
    sequence->Then(sell, HighlightAction::ClickOnHighlight)
        ->SkipOn([&skip] { return skip; })
        ->Then(0, HighlightAction::ClickContinue)
        ->Start();
    Settle();
    // One listener is the fixture's, the other was added by the step. Asserted first, because a
    // final count of one would prove nothing if the step had never listened.
    ASSERT_EQ(sell->onClick.listenerCount(), 2);
    switch (GetParam()) {
        case Over::FrameClicked:
            ClickOn(*overlay->HighlightButton);
            break;
        case Over::ButtonClicked:
            sell->Press();
            break;
        case Over::Skipped:
            skip = true;
            break;
        case Over::Stopped:
            sequence->Stop();
            break;
    }
    // Gives a click or a skip condition the frame it needs to be acted on.
    RunFrames(1);
    EXPECT_EQ(sell->onClick.listenerCount(), 1);
}

// Uses the enum value as an index, so the names must keep the order of Over: Skipped has the value
// 2 and picks the third name. A new value needs a new entry here.
const char* NameOf(Over over) {
    constexpr const char* kNames[] = {"FrameClicked", "ButtonClicked", "Skipped", "Stopped"};
    return kNames[static_cast<int>(over)];
}

void PrintTo(Over over, std::ostream* out) {
    *out << NameOf(over);
}

INSTANTIATE_TEST_SUITE_P(Ends, HighlighterOverTest,
                         ::testing::Values(Over::FrameClicked, Over::ButtonClicked, Over::Skipped,
                                           Over::Stopped),
                         [](const auto& named) { return std::string(NameOf(named.param)); });

// Each conversion into a step, with what ends a click-on-highlight step on it.
struct ConversionCase {
    const char* name;
    // Receives both controls and returns a step target made from one of them. Keeping it a
    // function delays the conversion until the fixture has created the controls.
    std::function<TargetedHighlight(engine::Button&, Ondravex::Storage::StorageSlot&)> make;
    // True: the control's own click event ends the step; false: only the frame does.
    bool endsOnControlClick;
    // Tells which control the frame should land on: the slot if true, the button otherwise.
    bool onSlot;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class HighlighterConversionTest : public HighlighterTest,
                                  public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(HighlighterConversionTest, EachConversionFramesItsControlAndEndsOnItsClick) {
    const ConversionCase& c = GetParam();
    // The slot is created for each case, even those that target the button, so the listener check
    // at the end can be the same for all.
    auto& slot = Gorlanveil::UIPrefabs::MakeRect(root.gameObject(), "Slot",
                                                 {.anchoredPosition = {-400, 100}})
                     .AddComponent<Ondravex::Storage::StorageSlot>();
    Highlighter::Show()
        ->Then(c.make(*sell, slot), HighlightAction::ClickOnHighlight)
        ->OnEnded(Note("ended"))
        ->Then(0, HighlightAction::ClickContinue)
        ->Start();
    Settle();
    // The cast gives both branches a common type; a slot and a button would not otherwise fit in
    // one conditional expression.
    const engine::Component& target =
        c.onSlot ? static_cast<const engine::Component&>(slot) : *sell;
    EXPECT_TRUE(FrameOn(target));
    if (c.endsOnControlClick) {
        // Fires the control's own event without touching the frame, which shows that the step
        // listens to the control itself.
        c.onSlot ? slot.OnClickEvent.Invoke() : sell->Press();
    } else {
        ClickOn(*overlay->HighlightButton);
    }
    RunFrames(1);
    EXPECT_EQ(journal.back(), "ended");
    // In the slot case this shows that the step's listener was removed; in the others, that none
    // was added.
    EXPECT_EQ(slot.OnClickEvent.listenerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, HighlighterConversionTest,
    ::testing::Values(
        ConversionCase{"Rect",
                       [](engine::Button& button, auto&) -> TargetedHighlight {
                           // A bare rectangle has no click event to listen to, hence the false for
                           // ending on a control click.
                           return static_cast<engine::RectTransform*>(&button.transform());
                       },
                       false, false},
        ConversionCase{"RectGetter",
                       [](engine::Button& button, auto&) -> TargetedHighlight {
                           // A getter hands over the target when asked, and is expected to behave
                           // just like the direct pointer.
                           return [&button] {
                               return static_cast<engine::RectTransform*>(&button.transform());
                           };
                       },
                       false, false},
        ConversionCase{"Button",
                       [](engine::Button& button, auto&) -> TargetedHighlight { return &button; },
                       true, false},
        ConversionCase{"ButtonGetter",
                       [](engine::Button& button, auto&) -> TargetedHighlight {
                           return [&button] { return &button; };
                       },
                       true, false},
        ConversionCase{"ClickAndRectGetters",
                       [](engine::Button& button, auto&) {
                           // Click event and rectangle come from separate getters, so a target can
                           // be described without being a button or a slot.
                           return TargetedHighlight(
                               [&button] { return ClickEventRef(button, button.onClick); },
                               [&button] {
                                   return static_cast<engine::RectTransform*>(&button.transform());
                               });
                       },
                       true, false},
        ConversionCase{"StorageSlot",
                       [](engine::Button&, Ondravex::Storage::StorageSlot& slot)
                           -> TargetedHighlight { return &slot; },
                       true, true},
        ConversionCase{
            "HoldButton",
            [](engine::Button& button, auto&) -> TargetedHighlight {
                // The component is added to the button's own object, so the frame is still
                // expected on the button although the target is another component.
                return &button.gameObject()
                            .AddComponent<Ondravex::PlayerController::UI::UIVirtualHoldButton>();
            },
            false, false}),
    [](const auto& named) { return std::string(named.param.name); });

struct PinnedCase {
    const char* name;
    // Runs the whole misuse, including whatever valid calls must come before it.
    std::function<void()> misuse;
    const char* message;
};

void PrintTo(const PinnedCase& c, std::ostream* out) {
    *out << c.name;
}

class HighlighterPinnedTest : public HighlighterTest,
                              public ::testing::WithParamInterface<PinnedCase> {};

TEST_P(HighlighterPinnedTest, MisuseIsRefusedWithItsMessage) {
    GetParam().misuse();
    // Comparing the full list demands exactly one error with exactly this text.
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{GetParam().message}));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HighlighterPinnedTest,
    ::testing::Values(
        PinnedCase{"StartedTwice",
                   [] {
                       const auto sequence = Highlighter::Show();
                       // The dark step waits for a click, so the sequence is still playing when
                       // Start is called again.
                       sequence->Then(0, HighlightAction::ClickContinue)->Start();
                       sequence->Start();
                   },
                   "Highlight Already Played"},
        PinnedCase{"OverlayInUse",
                   [] {
                       // Two separate sequences: the first holds the overlay, so the second is
                       // refused with the same message as a repeated start.
                       Highlighter::Show()->Then(0, HighlightAction::ClickContinue)->Start();
                       Highlighter::Show()->Then(0, HighlightAction::ClickContinue)->Start();
                   },
                   "Highlight Already Played"},
        PinnedCase{"DisableOnceAfterAWait", [] { Highlighter::Show()->Wait(1)->DisableOnce(); },
                   "Error disable highlight once, the last highlight is a highlight delay"},
        PinnedCase{"PositionAfterAWait",
                   [] {
                       // Waiting on a condition counts as a delay here, just as waiting for
                       // seconds does, so it has no message to position.
                       Highlighter::Show()
                           ->WaitUntil([] { return true; })
                           ->SetMessagePosition(HighlightMessagePosition::Top);
                   },
                   "Error setting target highlight position, the last highlight is a highlight "
                   "delay"}),
    [](const auto& named) { return std::string(named.param.name); });

// The frame's end both ways: jumping (no movement time) and moving.
class HighlightFrameTest : public HighlighterTest, public ::testing::WithParamInterface<float> {};

TEST_P(HighlightFrameTest, TheFrameEndsOnTheTargetAsASquareAroundItsLongerSide) {
    // Replaces the fixture's movement time, so the waiting below uses the parameter and not
    // Settle.
    overlay->LerpDuration = GetParam();
    auto& target = static_cast<engine::RectTransform&>(sell->transform());
    // Off centre, so a jump by the rectangle's centre would land elsewhere.
    target.SetPivot({0, 0});
    bool ready = false;
    // Calls the overlay directly, without a sequence, and learns of the arrival through the
    // callback.
    overlay->SetHighlight(target, [&ready] { ready = true; });
    RunFor(GetParam());
    RunFrames(1);
    ASSERT_TRUE(ready);
    EXPECT_LT(Distance(Frame().position(), target.position()), 0.01f);
    EXPECT_EQ(Frame().pivot(), target.pivot());
    // The button measures 300 by 120. The longer side plus 10 gives 310, and the height must match
    // the width for the frame to be square.
    EXPECT_NEAR(Frame().rect().width, 310, 0.01f);
    EXPECT_NEAR(Frame().rect().height, 310, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ways, HighlightFrameTest, ::testing::Values(0.0f, 0.3f),
                         [](const auto& named) {
                             // Zero seconds becomes "Jumping" and 0.3 becomes "Moving"; a further
                             // positive value would repeat a name, which GoogleTest does not
                             // accept.
                             return named.param > 0 ? std::string("Moving")
                                                    : std::string("Jumping");
                         });

}  // namespace
